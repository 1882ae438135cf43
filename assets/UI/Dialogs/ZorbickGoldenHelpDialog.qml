import Kit
import "../Help"

DialogFrame {
    titleKey: dayStateSwitch.current === "friday" ? "General/zorbick_golden_friday" : "General/zorbick_golden_sunday"
    ribbonColor: Theme.gold

    Script { name: "ZorbickGoldenHelpDialog" }
    StateSwitch { id: dayStateSwitch; cases: ({ friday: [], sunday: [] }) }
    StateSwitch { id: variantStateSwitch; cases: ({ plain: [], morePoints: morePoints, withGems: withGems }) }
    ZorbickHowTo { id: howTo; accent: Theme.gold }
    Body { key: "General/zorbick_help_body" }
    Body { id: morePoints; color: Theme.warm; key: "General/zorbick_golden_points" }
    Body { id: withGems; color: Theme.warm; key: "General/zorbick_golden_gems" }
    Row {
        spacing: 14

        Glyph { size: 56; text: "timer" }
        Label { id: timerLabel; soft: true }
    }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
