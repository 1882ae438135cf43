import Kit

// Asks for the name and e-mail address that a gift card goes to. Its script is a `RewardedAppCashoutDialog`.
DialogFrame {
    titleKey: "General/rewarded_cashout_dialog_title"
    ribbonColor: Theme.go

    Script { name: "RewardedAppCashoutDialog" }
    Label { id: usdBalance; size: Theme.title; color: Theme.go }
    TextField { id: nameInput; width: parent.width; placeholderKey: "General/rewarded_name_placeholder"; limit: 100 }
    TextField { id: emailInput01; width: parent.width; placeholderKey: "General/rewarded_email_placeholder"; limit: 254; hints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase }
    TextField { id: emailInput02; width: parent.width; placeholderKey: "General/rewarded_email_confirm_placeholder"; limit: 254; hints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase }
    Body { id: errorText; size: Theme.caption + 4; color: Theme.alert; visible: text !== "" }
    PrimaryButton { id: cashoutButton; key: "General/rewarded_cashout_submit" }
}
