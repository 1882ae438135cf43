import Kit
import "../Rewards"

Item {
    id: banner

    anchors.fill: parent
    visible: false

    Script { name: "GameBanner" }
    Item {
        id: body
        anchors.fill: parent

        Animator {
            Clip {
                ParallelAnimation {
                    NumberAnimation { target: body; property: "opacity"; from: 0; to: 1; duration: 200 }
                    NumberAnimation { target: cheer; property: "scale"; from: 0.1; to: 1; duration: 800; easing.type: Easing.OutElastic }
                }
                PauseAnimation { duration: 1700 }
                NumberAnimation { target: body; property: "opacity"; to: 0; duration: 250 }
            }
        }
        Scrim { color: Theme.deepScrim }
        Rays { anchors { centerIn: parent; verticalCenterOffset: -160 } }
        Stack {
            id: cheer
            anchors { centerIn: parent; verticalCenterOffset: -80 }

            Icon { size: 420; source: "UI/Art/Mascot" }
            Label { size: 170; color: Theme.gold; key: "General/game_zorbick" }
            Heading { key: "General/game_zorbick_body" }
        }
        Confetti { anchors { centerIn: parent; verticalCenterOffset: -260 } }
    }
}
