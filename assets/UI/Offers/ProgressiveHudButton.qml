import Kit

// The lobby's pill of the progressive offer: whether its next step is free, and the time left in its window.
Pressable {
    id: button

    width: pill.width
    height: pill.height + 20
    visible: false

    Script { name: "ProgressiveHUDButton"; property Item button: button }
    Panel {
        id: pill
        y: 10
        width: row.width + 2 * Theme.gap
        height: Math.max(84, column.height + 16)
        radius: Math.min(height / 2, 42)
        color: Theme.magic

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 12

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 60; emoji: "🗝️" }
            Column {
                id: column
                anchors.verticalCenter: parent.verticalCenter

                Label { id: label; size: Theme.caption }
                Label { id: timerLabel; size: Theme.caption; opacity: 0.85 }
            }
        }
    }
}
