import Kit
import "../FeatureBar"

// The feature bar's button of a daily bonus. Its script is a `DailyBonusHUDButton`, which shows it while the bonus is
// unlocked.
FeatureBarButton {
    id: frame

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
    }
    StateSwitch { id: stateSwitch; cases: ({ free: [], claimable: [], cooldown: [] }) }
}
