import Kit

DialogFrame {
    titleKey: "General/quibbo_new_title"

    Script { name: "QuibboNewFeatureDialog" }
    Stack {
        spacing: 14

        QuibboWord { word: "GLINT"; size: 120; looks: [3, 4, 4, 4, 4] }
        QuibboWord { word: "GROWS"; size: 120; looks: [3, 2, 2, 4, 2] }
        QuibboWord { word: "FROGS"; size: 120 }
    }
    Body { key: "General/quibbo_new_body" }
    PrimaryButton { id: playButton; key: "General/play" }
}
