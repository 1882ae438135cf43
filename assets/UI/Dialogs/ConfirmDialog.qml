import Kit

DialogFrame {
    id: frame

    property bool warning: false

    closable: false
    ribbonColor: warning ? Theme.warm : Theme.magic

    Script { name: "ConfirmDialog" }
    Body { id: bodyText }
    Row {
        spacing: Theme.gap

        Button { id: cancelButton; width: 400 }
        Button { id: confirmButton; width: 400; color: frame.warning ? Theme.alert : Theme.go }
    }
}
