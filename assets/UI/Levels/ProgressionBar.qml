import Kit

Item {
    anchors.fill: parent

    Script {
        name: "ProgressionBar"
        property real levelCompleteTargetY: -190
        property real levelCompleteTargetScale: 0.75
    }
    Item {
        id: container
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 90 }
        height: 520

        Item {
            id: levelCompleteSection
            anchors.fill: parent

            AnimatedLabel { id: levelCompleteLabel; width: parent.width; size: Theme.title; color: Theme.gold; horizontalAlignment: Text.AlignHCenter }
        }
        PrimaryButton { id: playButton; anchors.horizontalCenter: parent.horizontalCenter; y: 170; key: "General/play" }
        ProgressBar { id: previewFillBar; y: 370; width: parent.width - 50; height: 56; fillColor: Theme.mist }
        ProgressBar { id: fillBar; anchors.fill: previewFillBar; color: Theme.clear }
        Icon { anchors { right: parent.right; verticalCenter: fillBar.verticalCenter } size: 120; emoji: "🎁" }
    }
}
