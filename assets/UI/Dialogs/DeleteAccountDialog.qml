import Kit
import "../Account"

DialogFrame {
    titleKey: "Embedded/deleteaccountdialog_title"
    ribbonColor: Theme.alert
    closable: false

    Script { name: "DeleteAccountDialog" }
    Body { key: "Embedded/deleteaccountdialog_body" }
    TextField { id: inputText; width: parent.width; alignment: Text.AlignHCenter }
    FieldError { id: errorText }
    Row {
        spacing: Theme.gap

        Button { id: cancelButton; width: 400; key: "General/cancel" }
        Button { id: deleteAccountButton; width: 400; key: "Embedded/deleteaccountdialog_deletebuttontext"; color: Theme.alert }
    }
}
