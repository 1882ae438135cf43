import Kit

DialogFrame {
    // Each example is spelled out: a Repeater over a list of objects leaked the copy that it made of them.
    component Example: Panel {
        id: shown

        property string word
        property var looks
        property string key

        width: parent.width
        height: example.height + 2 * Theme.gap

        Stack {
            id: example
            y: Theme.gap
            spacing: 12

            QuibboWord { word: shown.word; looks: shown.looks; size: 104 }
            Body { size: 38; key: shown.key }
        }
    }

    titleKey: "General/quibbo_help_title"

    Script { name: "QuibboTutorialDialog" }
    Body { key: "General/quibbo_help_body" }
    Example { word: "FERNS"; looks: [2, 0, 0, 0, 0]; key: "General/quibbo_help_correct" }
    Example { word: "GLINT"; looks: [3, 0, 0, 0, 0]; key: "General/quibbo_help_in_word" }
    Example { word: "PONDS"; looks: [4, 0, 0, 0, 0]; key: "General/quibbo_help_not_used" }
    Body { size: 38; soft: true; key: "General/quibbo_help_powerups" }
    PrimaryButton { id: okButton; key: "General/ok" }
}
