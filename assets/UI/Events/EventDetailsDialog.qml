import Kit

// A running or ended event with a board: its picture and rules, the time left, and the board of its players.
DialogFrame {
    id: frame

    ribbonColor: Theme.calm

    Script {
        name: "EventDetailsDialog"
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
    Item {
        width: parent.width
        height: 760

        Item {
            id: loadedState
            anchors.fill: parent

            ScrollingListView { id: leaderboardContents; anchors.fill: parent; spacing: 12; cell: EventLeaderboardCell {} }
        }
        EmptyState { id: eventLeaderboardFailedState; anchors.centerIn: parent; emoji: "🐸"; key: "General/event_board_empty" }
        RoundedRectangle {
            id: loadingScreen
            anchors.fill: parent
            radius: Theme.corner
            color: Qt.alpha(Theme.cream, 0.8)

            Spinner { anchors.centerIn: parent }
        }
    }
}
