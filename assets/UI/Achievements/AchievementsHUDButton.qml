import Kit
import "../FeatureBar"

// The feature bar's button of the achievements, with a count of the tiers to claim. Its script is an
// `AchievementsHUDButton`, which shows it once the achievements are ready.
FeatureBarButton {
    id: frame

    source: "UI/Art/Trophy"
    color: Theme.magic

    Script {
        name: "AchievementsHUDButton"
        property Item button: frame.card
        property Item badge: frame.badge
        property Item badgeText: frame.badge.label
    }
    caption.key: "General/tab_achievements"
}
