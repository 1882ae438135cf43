import Kit

// Introduces events, the first time the events tab shows.
DialogFrame {
    titleKey: "General/events_tutorial_title"
    ribbonColor: Theme.magic

    Script { name: "EventsTutorialDialog" }
    Icon { size: 240; source: "UI/Events/ScoreIcons/WeeklyEventScoreIcon" }
    Body { key: "General/events_tutorial_body" }
    PrimaryButton { id: okButton; key: "General/events_tutorial_button" }
}
