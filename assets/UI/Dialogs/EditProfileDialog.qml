import Kit
import "../Account"

DialogFrame {
    titleKey: "General/edit_profile_title"

    Script { name: "EditPlayerProfileDialog" }
    TextField { id: inputText; width: parent.width; placeholderKey: "General/account_name"; alignment: Text.AlignHCenter }
    FieldError { id: errorText }
    AvatarPicker { id: avatars }
    PrimaryButton { id: submitButton; key: "General/account_save" }
    Item { id: upload; Script { name: "ProfilePictureUploadWidget" } }
}
