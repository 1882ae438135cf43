import Kit
import "../FeatureBar"

// The feature bar's button of a daily bonus. Its script is a `DailyBonusHUDButton`, which shows it while the bonus is
// unlocked.
FeatureBarButton {
    id: frame

    // What the caption reads while a reward waits: each bonus's button names its own.
    property string claimKey: "daily_bonus_button"

    // Wide enough for a countdown of two parts under the card.
    width: 184
    source: "UI/Art/Gift"
    color: Theme.warm
    resting: stateSwitch.current === "cooldown"

    Script {
        name: "DailyBonusHUDButton"
        property Item button: frame.card
        property Item collectInLabel: frame.caption
        property Item activeState: frame.badge
        property string claimKey: frame.claimKey
    }
    StateSwitch { id: stateSwitch; cases: ({ free: [], claimable: [], cooldown: [] }) }
}
