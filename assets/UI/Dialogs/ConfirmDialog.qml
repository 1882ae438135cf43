import Kit

DialogFrame {
    id: frame

    property bool warning: false

    closable: false
    ribbonColor: warning ? Theme.warm : Theme.magic

    Script { name: "ConfirmDialog" }
    Body { id: bodyText }
    ButtonPair {
        room: frame.contentWidth - spacing
        first: cancelButton
        second: confirmButton

        Button { id: cancelButton; width: parent.firstWidth; lines: 2 }
        Button { id: confirmButton; width: parent.secondWidth; lines: 2; color: frame.warning ? Theme.alert : Theme.go }
    }
}
