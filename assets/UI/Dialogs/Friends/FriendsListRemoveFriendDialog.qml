import Kit
import "../../Widgets"

DialogFrame {
    titleKey: "General/friends_list_remove_title"
    ribbonColor: Theme.warm
    closable: false

    Script { name: "FriendsListRemoveFriendDialog" }
    PlayerBadge { id: badge; size: 220; nameText: nameLabel }
    Heading { id: nameLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Body { soft: true; key: "General/friends_list_remove_body" }
    Row {
        spacing: Theme.gap

        Button { id: cancelButton; width: 400; key: "General/cancel" }
        Button { id: removeButton; width: 400; color: Theme.alert; key: "General/friends_list_remove" }
    }
}
