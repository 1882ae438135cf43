import Kit

// A run is waiting.
DialogFrame {
    titleKey: "General/pick_prize_reminder_title"
    ribbonColor: Theme.magic

    Script { name: "PickPrizeReminderDialog" }
    Glyph { anchors.horizontalCenter: parent.horizontalCenter; text: "style"; size: 160; color: Theme.magic }
    Body { key: "General/pick_prize_reminder_body" }
    PrimaryButton { id: goButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/pick_prize_go" }
}
