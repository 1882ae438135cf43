import Kit

// The home tab's leaderboard pill, with a count of the ended boards whose rewards wait. Its script is a
// `DailyLeaderboardHudView`.
Pressable {
    id: button

    width: Math.max(240, pillLabel.implicitWidth + 120)
    height: 96

    Script { name: "DailyLeaderboardHudView" }
    Slab {
        anchors.fill: parent
        radius: height / 2
        color: Theme.magic

        Row {
            anchors.centerIn: parent
            spacing: 12

            Icon { size: 56; emoji: "🏆" }
            Caption { id: pillLabel; anchors.verticalCenter: parent.verticalCenter; key: "General/daily_leaderboard_pill" }
        }
    }
    Badge {
        id: badgeContainer
        anchors { right: parent.right; top: parent.top; topMargin: -14 }
        visible: false
        width: Math.max(height, badgeLabel.width + 28)

        Label { id: badgeLabel; anchors.centerIn: parent; size: Theme.caption }
    }
}
