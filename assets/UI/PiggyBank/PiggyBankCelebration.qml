import Kit
import "../Rewards"

// What the match end shows once a win has dropped gems into the bank.
Item {
    id: celebration

    width: 600
    height: 420

    Script { name: "PiggyBankCelebrationAnimation" }

    Item {
        id: pigAnimator

        anchors.fill: parent

        Animator {
            id: animator

            Clip {
                name: "PiggyBankFill"

                SequentialAnimation {
                    ParallelAnimation {
                        NumberAnimation { target: amount; property: "y"; from: -40; to: 160; duration: 650; easing.type: Easing.InQuad }
                        NumberAnimation { target: amount; property: "opacity"; from: 1; to: 0; duration: 650; easing.type: Easing.InQuint }
                    }
                    NumberAnimation { target: pig; property: "scale"; from: 1; to: 1.15; duration: 160; easing.type: Easing.OutQuad }
                    NumberAnimation { target: pig; property: "scale"; to: 1; duration: 260; easing.type: Easing.OutBack }
                    ScriptAction { script: animator.raise("finished") }
                }
            }
            Clip {
                name: "PiggyBankFull"

                SequentialAnimation {
                    ParallelAnimation {
                        NumberAnimation { target: amount; property: "y"; from: -40; to: 160; duration: 650; easing.type: Easing.InQuad }
                        NumberAnimation { target: amount; property: "opacity"; from: 1; to: 0; duration: 650; easing.type: Easing.InQuint }
                    }
                    NumberAnimation { target: pig; property: "rotation"; from: 0; to: -8; duration: 120 }
                    NumberAnimation { target: pig; property: "rotation"; to: 8; duration: 160 }
                    NumberAnimation { target: pig; property: "rotation"; to: 0; duration: 120 }
                    ScriptAction { script: animator.raise("finished") }
                }
            }
        }

        PiggyBankTier { id: pig; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } size: 260 }
        Panel {
            id: amount

            anchors.horizontalCenter: parent.horizontalCenter
            width: amountRow.width + 2 * Theme.gap
            height: 96
            radius: height / 2

            Row {
                id: amountRow
                anchors.centerIn: parent
                spacing: 10

                Label { id: amountLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.gold }
                Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; source: "UI/Icons/Resource/GemsIcon" }
            }
        }
    }
}
