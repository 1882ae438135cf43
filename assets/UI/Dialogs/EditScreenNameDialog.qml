import Kit
import "../Account"

DialogFrame {
    titleKey: "General/edit_name_title"

    Script { name: "EditScreenNameDialog" }
    TextField { id: inputText; width: parent.width; placeholderKey: "General/account_name"; alignment: Text.AlignHCenter }
    FieldError { id: errorText }
    PrimaryButton { id: submitButton; key: "General/account_save" }
}
