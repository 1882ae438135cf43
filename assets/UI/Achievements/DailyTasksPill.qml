import Kit

// The home tab's pill of the daily tasks: the time until new ones, and a badge for what can be claimed. Its script
// is a `DailyTasksPill`.
Item {
    id: pill

    // Wider where the time left reads longer than in English, so that it keeps its size.
    implicitWidth: Math.max(280, Math.ceil(timerMetrics.advanceWidth) + pill.height * 1.1 + 28)
    implicitHeight: 96
    visible: false

    Script { name: "DailyTasksPill"; property Item badgeLabel: badgeContainer.label }
    Pressable {
        id: pillButton

        anchors.fill: parent

        Panel {
            anchors { left: parent.left; right: parent.right; leftMargin: pill.height * 0.6; verticalCenter: parent.verticalCenter }
            height: pill.height * 0.7
            radius: height / 2

            Label { id: timerLabel; anchors { fill: parent; leftMargin: pill.height * 0.5; rightMargin: 20 } size: Theme.caption; horizontalAlignment: Text.AlignHCenter }
        }
        Icon { anchors.verticalCenter: parent.verticalCenter; size: pill.height; emoji: "📋" }
    }
    TextMetrics { id: timerMetrics; font: timerLabel.font; text: timerLabel.text }
    Badge { id: badgeContainer; anchors { right: parent.right; rightMargin: -12; top: parent.top; topMargin: -12 } visible: false }
}
