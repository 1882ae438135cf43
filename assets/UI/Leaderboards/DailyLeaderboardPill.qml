import Kit

// The home tab's leaderboard pill, with a count of the ended boards whose rewards wait. Its script is a
// `DailyLeaderboardHudView`. It keeps to the size of the offer's button beside it, so that the row fits.
Pressable {
    id: button

    width: Theme.touch
    height: 96

    Script { name: "DailyLeaderboardHudView" }
    Slab {
        anchors.fill: parent
        radius: height / 2
        color: Theme.magic

        Icon { anchors.centerIn: parent; anchors.verticalCenterOffset: -Theme.lip / 2; size: 60; emoji: "🥇" }
    }
    Badge {
        id: badgeContainer
        anchors { right: parent.right; top: parent.top; topMargin: -14; rightMargin: -10 }
        visible: false
        width: Math.max(height, badgeLabel.width + 28)

        Label { id: badgeLabel; anchors.centerIn: parent; size: Theme.caption }
    }
}
