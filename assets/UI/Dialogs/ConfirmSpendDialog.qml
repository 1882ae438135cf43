import Kit

DialogFrame {
    closable: false

    Script { name: "ConfirmSpendDialog" }
    Body { id: bodyText }
    Row {
        spacing: Theme.gap

        Button { id: cancelButton; width: 400 }
        PrimaryButton {
            id: confirmButton
            width: 400

            Row {
                anchors.centerIn: parent
                spacing: 14

                Icon { size: 68; emoji: "💎" }
                Heading { id: costText }
            }
        }
    }
}
