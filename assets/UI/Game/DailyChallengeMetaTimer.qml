import Kit

// The time that a calendar day has been played, and the stars that it still earns. A tap explains the stars.
Panel {
    id: timer

    component Star: Item {
        property alias filled: fill

        width: 62
        height: 62

        Icon { anchors.centerIn: parent; size: 62; emoji: "⭐"; opacity: 0.25 }
        Icon { id: fill; anchors.centerIn: parent; size: 62; emoji: "⭐" }
    }

    width: 300
    height: 150

    Script {
        name: "DailyChallengeMetaTimerView"
        property real starsRestingScale: 1
        property list<Item> starsFilled: [first.filled, second.filled, third.filled]
    }
    Pressable { id: timerButton; anchors.fill: parent; pressedScale: 0.97 }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 }
        spacing: 10

        Glyph { anchors.verticalCenter: parent.verticalCenter; size: 46; text: "timer" }
        Label { id: timerText; anchors.verticalCenter: parent.verticalCenter; size: 52; text: "00:00" }
    }
    Row {
        id: stars
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        spacing: 8

        Star { id: first }
        Star { id: second }
        Star { id: third }
    }
}
