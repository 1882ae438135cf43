import Kit

// A running or ended solo event: its picture and rules, the time left, and my score against its first prize.
DialogFrame {
    id: frame

    ribbonColor: Theme.calm

    Script {
        name: "SoloEventDetailsDialog"
        property Item headerText: frame.titleLabel
        property Item endingInLabel: endingInTimer.label
    }
    Item { id: splashImageContainer; width: 840; height: 360 }
    Body { id: rulesText; size: 40 }
    Item {
        id: eventActiveState
        width: parent.width
        height: 70

        EventTimer { id: endingInTimer; anchors.centerIn: parent; key: "General/event_ends_in" }
    }
    Item { id: eventOverState; width: parent.width; height: 0 }
    Panel {
        width: parent.width
        height: 250

        Item { id: eventIcon; x: Theme.gap; anchors.verticalCenter: parent.verticalCenter; width: 120; height: 120 }
        Column {
            anchors { left: eventIcon.right; right: prize.left; margins: Theme.gap; verticalCenter: parent.verticalCenter }
            spacing: 16

            Label { id: thresholdProgressAmount; width: parent.width; horizontalAlignment: Text.AlignHCenter }
            ProgressBar { id: thresholdProgressBar; width: parent.width }
        }
        Item {
            id: prize
            anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            width: 150
            height: 200

            Item { id: eventRewardIcon; anchors.horizontalCenter: parent.horizontalCenter; width: 120; height: 120 }
            Label { id: thresholdRewardAmount; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } width: parent.width; horizontalAlignment: Text.AlignHCenter }
            Badge { id: thresholdRewardClaimedState; anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: eventRewardIcon.verticalCenter } color: Theme.go; key: "General/event_reward_claimed" }
        }
    }
}
