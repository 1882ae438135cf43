import Kit
import "../Rewards"
import "../Widgets"

DialogFrame {
    titleKey: "General/keep_streak_title"
    ribbonColor: ({ silver: Theme.magic, gold: Theme.alert })[streakSwitch.current] ?? Theme.warm

    Script { name: "KeepStreakDialog"; property Item videoButton: video.ready; property Item coinCostText: buyButton.costLabel }

    Icon {
        size: 320
        source: "UI/Art/Flame"

        StateSwitch { id: streakSwitch; cases: ({ bronze: [], silver: [], gold: [] }) }
        Label { id: streakText; x: 85; y: 160; width: 150; size: 110; horizontalAlignment: Text.AlignHCenter }
    }

    Body { key: "General/keep_streak_body" }

    KeepStreakButton { id: buyButton; width: 680 }
    RewardedVideoButton { id: video; width: 680 }
    Button { id: declineButton; width: 680; height: Theme.touch; key: "General/start_from_zero" }
}
