import Kit
import "../Widgets"

// One row of the leaderboard dialog: a player with their place, or the invitation that ends the friends list.
Item {
    width: parent ? parent.width : 820
    height: 172

    Script { name: "LeaderboardCell" }
    Item {
        id: profileState
        anchors.fill: parent

        Slab { id: normalBackground; anchors.fill: parent; color: Theme.white }
        Slab { id: meBackground; anchors.fill: parent; color: Theme.gold; visible: false }
        Label { id: rankLabel; x: 24; width: 150; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
        Pressable {
            id: profileButton
            anchors { left: rankLabel.right; right: scoreLabel.left; rightMargin: 16; top: parent.top; bottom: parent.bottom }

            PlayerBadge { id: profileWidget; anchors.verticalCenter: parent.verticalCenter; size: 116; nameText: nameLabel }
            Label { id: nameLabel; anchors { left: profileWidget.right; leftMargin: 20; right: parent.right; verticalCenter: parent.verticalCenter } }
        }
        Label { id: scoreLabel; anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter } horizontalAlignment: Text.AlignRight }
    }
    Item {
        id: inviteState
        anchors.fill: parent
        visible: false

        Button { id: rowInviteButton; anchors.centerIn: parent; width: 560; glyph: "share"; key: "General/leaderboard_invite_friends" }
    }
}
