import Kit

DialogFrame {
    // Each example is spelled out: a Repeater over a list of objects leaked the copy that it made of them.
    component Example: Panel {
        id: shown

        property string wordKey
        property var looks
        property string key

        width: parent.width
        height: example.height + 2 * Theme.gap

        Stack {
            id: example
            y: Theme.gap
            spacing: 12

            QuibboWord { word: Texts.revision ? Texts.find(shown.wordKey) : ""; looks: shown.looks; size: 104 }
            Body { size: 38; key: shown.key }
        }
    }

    titleKey: "General/quibbo_help_title"

    Script { name: "QuibboTutorialDialog" }
    Body { key: "General/quibbo_help_body" }
    Example { wordKey: "General/quibbo_help_example_correct"; looks: [2, 0, 0, 0, 0]; key: "General/quibbo_help_correct" }
    Example { wordKey: "General/quibbo_help_example_in_word"; looks: [3, 0, 0, 0, 0]; key: "General/quibbo_help_in_word" }
    Example { wordKey: "General/quibbo_help_example_not_used"; looks: [4, 0, 0, 0, 0]; key: "General/quibbo_help_not_used" }
    Body { size: 38; soft: true; key: "General/quibbo_help_powerups" }
    PrimaryButton { id: okButton; key: "General/ok" }
}
