import Kit
import "../Widgets"

// A reward tier of a leaderboard: its places and what they win.
Item {
    width: parent ? parent.width : 820
    height: 128

    Script { name: "DailyLeaderboardHeaderCellView" }
    Slab { anchors.fill: parent; color: Theme.sand }
    Label { id: ranksLabel; anchors { left: parent.left; leftMargin: 32; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } size: Theme.heading }
    RewardLineItem { id: reward; anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } size: 72 }
}
