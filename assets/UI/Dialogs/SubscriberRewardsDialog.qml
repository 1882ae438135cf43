import Kit

// The list of a care package; its script sets the title and the line, and fills the slots.
DialogFrame {
    readonly property Item headerText: titleLabel

    ribbonColor: Theme.magic
    spacing: Theme.gap

    Script { name: "SubscriberRewardsDialog" }
    Body { id: bodyText; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Grid {
        id: rewards
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 3
        spacing: Theme.gap

        Repeater {
            model: 6

            Panel {
                width: 220
                height: 230
                radius: Theme.smallCorner

                Script { name: "SubscriberRewardSlot" }
                Stack {
                    anchors.centerIn: parent
                    spacing: 0

                    Icon { id: image; size: 120 }
                    Label { id: quantity; width: 200; topPadding: 6; size: 44; horizontalAlignment: Text.AlignHCenter }
                }
            }
        }
    }
}
