import Kit

// How achievements work.
DialogFrame {
    titleKey: "General/achievements_tutorial_title"
    ribbonColor: Theme.magic

    component HelpRow: Row {
        property string emoji
        property string key

        width: parent.width
        spacing: Theme.gap

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 110; emoji: parent.emoji }
        Body { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 134; horizontalAlignment: Text.AlignLeft; key: parent.key }
    }

    Script { name: "AchievementsTutorialDialog" }

    HelpRow { emoji: "🎯"; key: "General/achievements_tutorial_play" }
    HelpRow { emoji: "🎁"; key: "General/achievements_tutorial_claim" }
    HelpRow { emoji: "🗓️"; key: "General/achievements_tutorial_daily" }

    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/achievements_tutorial_button" }
}
