import Kit

// The lobby's pill of the progressive offer, with the time left in its window.
Pressable {
    id: button

    width: pill.width
    height: 104
    visible: false

    Script { name: "ProgressiveIAPHudButton"; property Item button: button }
    Panel {
        id: pill
        y: 10
        width: row.width + 2 * Theme.gap
        height: 84
        radius: height / 2
        color: Theme.magic

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 12

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 60; emoji: "🗝️" }
            Label { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
        }
    }
}
