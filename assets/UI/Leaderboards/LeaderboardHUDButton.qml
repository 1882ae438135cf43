import Kit
import "../FeatureBar"

// The feature bar's button of the global leaderboard. Its script is a `LeaderboardHUDButton`.
FeatureBarButton {
    id: frame

    emoji: "🏆"
    color: Theme.magic
    caption.key: "General/leaderboard_button"
    // As wide as the daily bonus's, for the longer names of the board.
    width: 204

    Script { name: "LeaderboardHUDButton"; property Item button: frame.card }
}
