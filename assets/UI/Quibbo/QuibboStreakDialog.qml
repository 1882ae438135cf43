import Kit

DialogFrame {
    titleKey: "General/quibbo_streak_title"
    ribbonColor: Theme.warm
    closable: false

    Script { name: "QuibboStreakDialog" }
    StateSwitch { id: buttonSwitch; cases: ({ coin: [], w2e: videoButton }) }
    Icon { size: 240; source: "UI/Art/Flame" }
    Title { id: streakAmountLabel; color: Theme.warm }
    Body { id: keepStreakLabel }
    Button { id: videoButton; color: Theme.magic; glyph: "smart_display"; key: "General/quibbo_streak_video" }
    PrimaryButton { id: coinsButton; emoji: "💎" }
    Button { id: rejectButton; key: "General/quibbo_streak_reject" }
}
