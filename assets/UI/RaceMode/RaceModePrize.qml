import Kit

// The tier's first prize, the rest of its rewards under it, and a figure beside it, such as the race's length or the time left.
Row {
    property alias rewardLabel: rewardAmtLabel
    property alias moreLabel: rewardMoreLabel
    property alias timeLabel: timerLabel
    property alias timeKey: timeCaption.key
    property alias showTime: timePanel.visible

    // Both panels as tall as the prize and the line under it need, with a gap above and below.
    readonly property real panelHeight: Math.max(150, prizeColumn.height + 2 * Theme.gap)

    spacing: Theme.gap

    Panel {
        width: Math.max(300, prizeColumn.width + 2 * Theme.gap)
        height: panelHeight

        Column {
            id: prizeColumn

            anchors.centerIn: parent
            spacing: 4

            Label { anchors.horizontalCenter: parent.horizontalCenter; size: Theme.caption; soft: true; key: "General/race_mode_prize" }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 60; source: "UI/Icons/Resource/GemsIcon" }
                Label { id: rewardAmtLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
            }
            Label { id: rewardMoreLabel; anchors.horizontalCenter: parent.horizontalCenter; size: Theme.caption; visible: text !== "" }
        }
    }
    Panel {
        id: timePanel
        width: 340
        height: panelHeight

        Column {
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.gap
            spacing: 4

            Label { id: timeCaption; width: parent.width; horizontalAlignment: Text.AlignHCenter; size: Theme.caption; soft: true }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10

                Glyph { anchors.verticalCenter: parent.verticalCenter; size: 52; text: "timer" }
                Label { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
            }
        }
    }
}
