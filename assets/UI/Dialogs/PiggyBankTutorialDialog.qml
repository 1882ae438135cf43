import Kit

DialogFrame {
    titleKey: "General/piggy_bank_help_title"
    ribbonColor: Theme.warm

    component HelpRow: Row {
        property string emoji
        property string key

        width: parent.width
        spacing: Theme.gap

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 110; emoji: parent.emoji }
        Body { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 134; horizontalAlignment: Text.AlignLeft; key: parent.key }
    }

    Script { name: "PiggyBankTutorialDialog" }

    HelpRow { emoji: "🏆"; key: "General/piggy_bank_help_win" }
    HelpRow { emoji: "🐷"; key: "General/piggy_bank_help_open" }
    HelpRow { emoji: "💎"; key: "General/piggy_bank_help_keep" }

    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/ok" }
}
