import Kit
import "../FeatureBar"

// The feature bar's button of the pond's news, marked while a message has not been read. Its script is a
// `MOTDHUDButton`.
FeatureBarButton {
    id: frame

    emoji: "📰"
    color: Theme.warm
    caption.key: "General/motd_button"
    badge.text: "!"

    Script {
        name: "MOTDHUDButton"

        property Item button: frame.card
        property Item unreadBadge: frame.badge
    }
}
