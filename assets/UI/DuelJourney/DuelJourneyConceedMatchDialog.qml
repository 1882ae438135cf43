import Kit

// Leaving a journey match loses it: the beating heart is the one that breaks.
DialogFrame {
    titleKey: "General/dj_concede_title"

    Script { name: "DuelJourneyConceedMatchDialog" }
    Component { id: heartPrefab; DJHeart { size: 110 } }
    Row {
        spacing: Theme.gap

        DJHeart { id: lifeHeartTemplate; size: 110 }
    }
    Body { key: "General/dj_concede_body" }
    PrimaryButton { id: resumeButton; key: "General/dj_resume_button" }
    Button { id: conceedButton; width: 480; height: 116; color: Theme.alert; key: "General/dj_concede_button" }
}
