import Kit
import "../../Widgets"

DialogFrame {
    titleKey: "General/friends_list_new_friend_title"

    Script { name: "FriendsListNewFriendDialog" }
    PlayerBadge {
        id: badge
        size: 280
        ringColor: Theme.gold
        nameText: nameLabel

        Icon { x: -130; y: 20; emoji: "✨" }
        Icon { x: 310; y: 150; emoji: "🎉" }
    }
    Stack {
        spacing: 0

        Title { id: nameLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
        Body { soft: true; key: "General/friends_list_new_friend_body" }
    }
    PrimaryButton { id: playNowButton; key: "General/friends_list_play_now" }
}
