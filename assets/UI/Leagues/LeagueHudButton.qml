import Kit
import "../FeatureBar"

// The feature bar's league button: my league's name, my place on its board and the season's time left. Its script
// is a `LeagueHudButton`.
FeatureBarButton {
    id: frame

    // Wide enough for the longest league's name under the card.
    width: 200
    emoji: "🏆"
    color: Theme.gold
    caption.text: leagueLabel.text

    Script {
        name: "LeagueHudButton"

        property Item button: frame.card
        property Item leagueLabel: leagueLabel
        property Item position: position
        property Item remainingTime: remainingTime
    }
    Label { id: leagueLabel; visible: false }
    Label { id: position; visible: false }
    Badge { anchors { left: parent.left; top: parent.top; topMargin: -8 } visible: position.text !== ""; color: Theme.calm; text: position.text }
    Label { id: remainingTime; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 84 } size: 24; visible: false }
}
