import Kit

// A notice that slides in at the top when the cash bar moves on, and out again. Its script is a
// `RewardedProgressiveLtvNotificationDialog`.
Item {
    anchors.fill: parent

    Script {
        name: "RewardedProgressiveLtvNotificationDialog"
        property real notifStartY: 0
        property real notifOffsetY: 60
        property real notifAnimDuration: 0.3
        property real notifStayDuration: 2
    }
    Card {
        id: notifContainer
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 300 }
        width: 900
        height: 240
        color: Theme.white

        Column {
            anchors { fill: parent; margins: Theme.gap; bottomMargin: Theme.gap + Theme.lip }
            spacing: Theme.gap / 2

            Label { width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/rewarded_progress_notif" }
            Item {
                width: parent.width
                height: 64

                ProgressBar { id: progressFill; anchors { left: parent.left; right: finalRewardText.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } height: 44; fillColor: Theme.go }
                Label { id: finalRewardText; anchors { right: parent.right; verticalCenter: parent.verticalCenter } size: 50; color: Theme.go }
            }
        }
    }
}
