import Kit
import "../../Friends"

DialogFrame {
    titleKey: "General/friends_list_title"

    Script { name: "FriendsListDialog" }
    Item {
        width: parent.width
        height: 1000

        Body { id: partlyUnreached; anchors.top: parent.top; size: Theme.caption; soft: true; visible: false }
        ScrollingListView {
            id: friends
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            anchors.top: partlyUnreached.visible ? partlyUnreached.bottom : parent.top
            anchors.topMargin: partlyUnreached.visible ? Theme.gap : 0
            spacing: 16
            cell: FriendRow {}
        }
        EmptyState { id: emptyList; anchors.centerIn: parent; visible: false; emoji: "🐸"; key: "General/friends_list_empty" }
        EmptyState { id: unreachedList; anchors.centerIn: parent; visible: false; emoji: "📡"; key: "General/friends_list_unreached" }
    }
    Row {
        spacing: Theme.gap

        Button { id: inviteButton; width: 400; glyph: "share"; key: "General/friends_list_invite" }
        PrimaryButton { id: findButton; width: 400; glyph: "search"; key: "General/friends_list_find" }
    }
}
