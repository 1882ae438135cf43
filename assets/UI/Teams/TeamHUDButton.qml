import Kit
import "../FeatureBar"

// The feature bar's team button: my team's emblem, or a default icon without a team, and a count of what waits for
// me in the team. Its script is a `TeamHUDButton`.
FeatureBarButton {
    id: frame

    color: Theme.magic
    caption.key: "General/teamscreens_hud_caption"

    Script {
        name: "TeamHUDButton"

        property Item button: frame.card
        property Item badgeGO: frame.badge
        property Item badgeValue: frame.badge.label
    }
    Icon { id: defaultIcon; parent: frame.card; anchors.centerIn: parent; size: 84; emoji: "👥" }
    Icon { id: emblemContainer; parent: frame.card; anchors.centerIn: parent; size: 92; visible: false; emoji: "🛡️" }
}
