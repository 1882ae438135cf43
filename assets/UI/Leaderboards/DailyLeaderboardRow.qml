import Kit
import "../Widgets"

// A ranked row of a leaderboard: medal and place, player, score and the reward of the place.
Item {
    width: parent ? parent.width : 820
    height: 156

    Script { name: "DailyLeaderboardCellView" }
    StateSwitch { id: badgeSwitch; cases: ({ gold: [], silver: [], bronze: [], normal: [] }) }
    Slab { anchors.fill: parent; color: Theme.white }
    Slab { id: meBackground; anchors.fill: parent; color: Theme.gold; visible: false }
    Item {
        id: medal
        x: 16
        width: 104
        height: parent.height - Theme.lip
        Icon {
            anchors.centerIn: parent
            visible: badgeSwitch.current !== "normal"
            size: 76
            emoji: ({ gold: "🥇", silver: "🥈", bronze: "🥉" })[badgeSwitch.current] ?? ""
        }
        Label { id: rankLabel; anchors.centerIn: parent; visible: badgeSwitch.current === "normal"; size: Theme.body }
    }
    PlayerBadge {
        id: profile
        anchors { left: medal.right; leftMargin: 8; verticalCenter: medal.verticalCenter }
        size: 100
        nameText: nameLabel
    }
    Column {
        anchors { left: profile.right; leftMargin: 16; right: reward.left; rightMargin: 12; verticalCenter: medal.verticalCenter }

        Label { id: nameLabel; width: parent.width; size: Theme.caption + 4 }
        Caption { id: scoreLabel; width: parent.width; soft: true }
    }
    RewardLineItem { id: reward; anchors { right: parent.right; rightMargin: 20; verticalCenter: medal.verticalCenter } size: 64 }
}
