import Kit
import "../Rewards"

Item {
    anchors.fill: parent

    Script {
        property list<Item> winStreakLevels: [first, second, third, fourth, fifth]
        property Item keepStreakCostText: keepStreakButton.costLabel

        name: "WinStreakLadderDialog"
    }

    Curtain {}
    StateSwitch { id: buttonsStateSwitch; cases: ({ empty: [], "continue": continueButton, lost: offer }) }

    Stack {
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.margin

        Ribbon { color: Theme.warm; key: "General/win_streak_title" }
        Body { width: 900; height: 120; key: offer.visible ? "General/keep_streak_body" : "General/win_streak_body" }

        Item {
            id: ladder

            width: parent.width
            height: 1040

            Repeater {
                model: [230, 820]

                RoundedRectangle { required property int modelData; x: modelData; width: 30; height: ladder.height; radius: 15; color: Theme.frost }
            }

            Item {
                x: 90
                width: 900

                Rung { id: fifth; y: 10 }
                Rung { id: fourth; y: 210 }
                Rung { id: third; y: 410 }
                Rung { id: second; y: 610 }
                Rung { id: first; y: 810 }
            }
        }

        Item {
            width: parent.width
            height: 280

            PrimaryButton { id: continueButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/continue" }

            Stack {
                id: offer

                KeepStreakButton { id: keepStreakButton }
                Button { id: startFromZeroButton; width: 560; height: Theme.touch; key: "General/start_from_zero" }
            }
        }
    }

    // The mascot, on the rung that the player has reached.
    Item {
        id: bird

        readonly property string mood: birdAnimationsSwitch.current

        StateSwitch { id: birdAnimationsSwitch; cases: ({ empty: [], won: mascot, claim: mascot, lost: mascot, jump: mascot }) }

        Icon {
            id: mascot

            y: -24
            size: 190
            source: "UI/Art/Mascot"
            rotation: bird.mood === "lost" ? -14 : 0

            Icon { x: 150; y: 10; visible: bird.mood === "lost"; size: 56; emoji: "💧" }

            SequentialAnimation on y {
                running: ["won", "claim", "jump"].includes(bird.mood)
                loops: 3

                NumberAnimation { to: -100; duration: 260; easing.type: Easing.OutQuad }
                NumberAnimation { to: -24; duration: 260; easing.type: Easing.InQuad }
            }
        }
    }
}
