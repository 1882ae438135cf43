import Kit

// The feature bar's button of the ladder of video rewards: the daily bonus's button in its own colours.
DailyBonusHUDButton {
    source: ""
    emoji: "🎬"
    color: Theme.magic
    claimKey: "daily_bonus_ladder_button"
}
