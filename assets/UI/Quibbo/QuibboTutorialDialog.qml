import Kit

DialogFrame {
    titleKey: "General/quibbo_help_title"

    Script { name: "QuibboTutorialDialog" }
    Body { key: "General/quibbo_help_body" }
    Repeater {
        model: [
            { word: "FERNS", looks: [2, 0, 0, 0, 0], key: "General/quibbo_help_correct" },
            { word: "GLINT", looks: [3, 0, 0, 0, 0], key: "General/quibbo_help_in_word" },
            { word: "PONDS", looks: [4, 0, 0, 0, 0], key: "General/quibbo_help_not_used" }
        ]

        Panel {
            required property var modelData

            width: parent.width
            height: example.height + 2 * Theme.gap

            Stack {
                id: example
                y: Theme.gap
                spacing: 12

                QuibboWord { word: modelData.word; looks: modelData.looks; size: 104 }
                Body { size: 38; key: modelData.key }
            }
        }
    }
    Body { size: 38; soft: true; key: "General/quibbo_help_powerups" }
    PrimaryButton { id: okButton; key: "General/ok" }
}
