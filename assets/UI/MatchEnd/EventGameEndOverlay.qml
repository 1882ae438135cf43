import Kit
import "../Rewards"
import "../Widgets"

// Over the board once a game of a score event has ended: my score of the game, my best and my total in the event
// (or the team's best), the game's rewards with a collect button, then the button back to the event.
Item {
    id: overlay

    anchors.fill: parent
    visible: false

    Script {
        name: "EventGameEndOverlay"
        property list<Item> buttonsContainer: [continueButton]
    }
    StateSwitch { id: eventSwitch; cases: ({ high_score: [soloTotals, highScoreIcon], total_score: [soloTotals, totalScoreIcon], team_high_score: [teamTotals, highScoreIcon] }) }

    NumberAnimation on opacity { running: overlay.visible; from: 0; to: 1; duration: 250 }

    Sky { property bool solid: true }

    PlayerBadge { id: myProfile; x: Theme.margin; y: Theme.margin; showLevel: true }
    ResourceWidget { id: coinWidget; anchors { right: parent.right; top: parent.top; margins: Theme.margin } }

    Stack {
        anchors.centerIn: parent
        width: 1080 - 2 * Theme.margin
        spacing: Theme.margin

        Item {
            width: 320
            height: 320

            NumberAnimation on scale { running: overlay.visible; from: 0; to: 1; duration: 700; easing { type: Easing.OutBack; overshoot: 2.5 } }
            Rays { anchors.centerIn: parent; size: 520 }
            Icon { id: highScoreIcon; anchors.centerIn: parent; size: 280; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon" }
            Icon { id: totalScoreIcon; anchors.centerIn: parent; size: 280; source: "UI/Events/ScoreIcons/TotalScoreEventScoreIcon" }
        }
        Caption { key: "General/event_game_this_game"; color: Theme.mist }
        Row {
            spacing: Theme.gap

            Title { id: myScoreLabel; anchors.verticalCenter: parent.verticalCenter; size: 110; color: Theme.gold }
            Icon { id: myZorbickContainer; anchors.verticalCenter: parent.verticalCenter; size: 90; emoji: "⚡" }
        }
        Row {
            id: soloTotals
            spacing: Theme.gap

            Panel {
                width: 440
                height: 150

                Caption { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 } key: "General/event_game_best"; color: Theme.mist }
                Heading { id: bestScoreLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 } width: 400; horizontalAlignment: Text.AlignHCenter }
            }
            Panel {
                width: 440
                height: 150

                Caption { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 } key: "General/event_game_total"; color: Theme.mist }
                Heading { id: totalScoreLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 } width: 400; horizontalAlignment: Text.AlignHCenter }
            }
        }
        Row {
            id: teamTotals
            spacing: Theme.gap

            Panel {
                width: 440
                height: 150

                Caption { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 } key: "General/event_game_best"; color: Theme.mist }
                Heading { id: teamMyBestScoreLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 } width: 400; horizontalAlignment: Text.AlignHCenter }
            }
            Panel {
                width: 440
                height: 150

                Caption { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 } key: "General/event_game_team_best"; color: Theme.mist }
                Heading { id: teamBestScoreLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 } width: 400; horizontalAlignment: Text.AlignHCenter }
            }
        }
        Item {
            width: parent.width
            height: 360

            Slab {
                id: rewardsContainer

                width: parent.width
                height: 360
                radius: Theme.largeCorner
                lip: 18
                visible: false

                Stack {
                    y: 30

                    Row {
                        id: rewardItems
                        spacing: 20

                        RewardItem { size: 190 }
                        RewardItem { size: 190 }
                        RewardItem { size: 190 }
                        RewardItem { size: 190 }
                    }
                    PrimaryButton { id: collectButton; key: "General/collect" }
                }
            }
            Stack {
                id: buttonsCanvasGroup
                anchors.verticalCenter: parent.verticalCenter

                PrimaryButton { id: continueButton; width: 560; key: "General/event_game_to_event" }
            }
        }
    }
}
