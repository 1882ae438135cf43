import Kit
import "../FeatureBar"
import "../Widgets"

// The feature bar's button of the decoration tab. Its script is a `DecorationHudButton`.
FeatureBarButton {
    id: frame

    emoji: "🪷"
    color: Theme.go

    Script { name: "DecorationHudButton"; property Item button: frame.card }
    caption.key: "General/decoration_hud"
    Tooltip { id: tooltip; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } }
}
