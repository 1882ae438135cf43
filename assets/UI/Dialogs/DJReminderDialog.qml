import Kit

// A running journey, with its boss and the way in.
DialogFrame {
    titleKey: "General/dj_reminder_title"

    Script { name: "DuelJourneyReminderDialog" }
    Item { id: bossContainer; width: 300; height: 300 }
    Body { id: bodyText }
    PrimaryButton { id: goButton; key: "General/dj_go" }
}
