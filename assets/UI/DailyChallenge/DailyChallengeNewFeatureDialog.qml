import "../Dialogs"

FeatureUnlockedFrame { emoji: "🗓️"; nameKey: "Ftue/feature_daily_name"; bodyKey: "Ftue/feature_daily_body"; buttonKey: "General/help_got_it" }
