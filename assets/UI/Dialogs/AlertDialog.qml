import Kit

DialogFrame {
    closable: false

    Script { name: "AlertDialog" }
    Body { id: bodyText }
    PrimaryButton { id: okButton }
}
