import Kit

DialogFrame {
    titleKey: "General/piggy_bank_help_title"
    ribbonColor: Theme.warm

    Script { name: "PiggyBankTutorialDialog" }

    Repeater {
        model: [["🏆", "General/piggy_bank_help_win"], ["🐷", "General/piggy_bank_help_open"], ["💎", "General/piggy_bank_help_keep"]]

        Row {
            required property var modelData

            width: parent.width
            spacing: Theme.gap

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 110; emoji: parent.modelData[0] }
            Body { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 134; horizontalAlignment: Text.AlignLeft; key: parent.modelData[1] }
        }
    }

    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/ok" }
}
