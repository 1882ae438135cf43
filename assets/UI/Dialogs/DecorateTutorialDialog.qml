import Kit

DialogFrame {
    component Lesson: Panel {
        property alias emoji: picture.emoji
        property alias key: words.key

        width: parent.width
        height: 190

        Icon { id: picture; x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; size: 120 }
        Body { id: words; x: 190; width: parent.width - x - Theme.gap; height: parent.height; horizontalAlignment: Text.AlignLeft }
    }

    titleKey: "General/decorate_tutorial_title"
    spacing: Theme.gap

    Script { name: "DecorateTutorialDialog" }
    Lesson { emoji: "🎲"; key: "General/decorate_tutorial_play" }
    Lesson { emoji: "🪷"; key: "General/decorate_tutorial_build" }
    Lesson { emoji: "🎁"; key: "General/decorate_tutorial_reward" }
    PrimaryButton { id: okButton; key: "General/feature_prompt_ok" }
}
