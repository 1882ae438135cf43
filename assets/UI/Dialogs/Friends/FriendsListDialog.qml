import Kit
import "../../Friends"

DialogFrame {
    titleKey: "General/friends_list_title"

    Script { name: "FriendsListDialog" }
    Item {
        width: parent.width
        height: 1000

        ScrollingListView { id: friends; anchors.fill: parent; spacing: 16; cell: FriendRow {} }
        EmptyState { id: emptyList; anchors.centerIn: parent; visible: false; emoji: "🐸"; key: "General/friends_list_empty" }
        EmptyState { id: unreachedList; anchors.centerIn: parent; visible: false; emoji: "📡"; key: "General/friends_list_unreached" }
    }
    Row {
        spacing: Theme.gap

        Button { id: inviteButton; width: 400; glyph: "share"; key: "General/friends_list_invite" }
        PrimaryButton { id: findButton; width: 400; glyph: "search"; key: "General/friends_list_find" }
    }
}
