import Kit
import "../Help"

DialogFrame {
    titleKey: "General/game_times_up"
    ribbonColor: Theme.alert

    Script { name: "TurnTimerRanOutDialog"; property int diamondCost: 5 }
    Medallion { emoji: "⏰" }
    Title { id: bonusText }
    Body { key: "General/turn_timer_body" }
    Row {
        spacing: Theme.gap

        Button { id: videoButton; width: 400; color: Theme.magic; glyph: "smart_display"; key: "General/free" }
        PrimaryButton { id: gemsButton; width: 400; emoji: "💎" }
    }
    Button { id: skipButton; height: Theme.touch; key: "General/game_settings_skip" }
}
