import Kit
import "../FeatureBar"

// The feature bar's button of the rewarded-play programme, which opens its tab. Its script is a `RewardedAppHUDButton`.
FeatureBarButton {
    id: frame

    emoji: "💵"
    color: Theme.go

    Script { name: "RewardedAppHUDButton"; property Item button: frame.card }
    caption.key: "General/rewarded_bar_caption"
}
