import Kit

DialogFrame {
    titleKey: "General/freecash_dialog_title"

    Script { name: "FreecashSignUpDialog" }
    Panel {
        width: 260
        height: 260

        Item { id: rewardIcon; anchors.centerIn: parent; width: 160; height: 160 }
    }
    Heading { id: rewardLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Body { key: "General/freecash_dialog_body"; soft: true }
    PrimaryButton { id: signUpButton; key: "General/account_sign_up" }
}
