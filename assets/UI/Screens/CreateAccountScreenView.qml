import Kit
import "../Account"
import "../Widgets"

Item {
    anchors.fill: parent

    component EmailField: TextField { width: parent.width; placeholderKey: "General/account_email"; hints: Qt.ImhEmailCharactersOnly }
    component PasswordField: TextField { width: parent.width; secret: true }

    Script { name: "CreateAccountScreenView"; property real containerFadeDuration: 0.25 }
    Sky {}
    Item {
        id: containers
        anchors.fill: parent

        Item {
            id: createAccountContainer
            anchors.fill: parent

            Stack {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 32

                Icon { width: 790; height: 460; source: "UI/Art/Logo" }
                Icon { size: 360; source: "UI/Art/Mascot" }
                Body { key: "General/account_welcome"; width: 900; bottomPadding: Theme.gap }
                PrimaryButton { id: signUpButton; key: "General/account_sign_up"; width: 700; height: 156 }
                Button { id: guestButton; key: "General/account_guest"; width: 700 }
                TextButton { id: signInButton; key: "General/account_have_one"; color: Theme.white }
            }
        }
        AccountPanel {
            id: signUpContainer
            titleKey: "General/account_sign_up_title"

            Body { key: "General/account_sign_up_body"; soft: true }
            PrimaryButton { id: createWithEmailButton; key: "General/account_with_email"; glyph: "mail"; width: 700 }
            Button { id: connectFacebookButton; key: "General/account_with_facebook"; width: 700 }
            Button { id: connectAppleButton; key: "General/account_with_apple"; width: 700; color: Theme.ink }
            Button { id: connectGoogleButton; key: "General/account_with_google"; width: 700; color: Theme.white }
            TextButton { id: signInInsteadButton; key: "General/account_have_one" }
        }
        AccountPanel {
            id: createProfileContainer
            titleKey: "General/account_profile_title"

            Body { key: "General/account_profile_body"; soft: true }
            Pressable {
                id: editAvatarButton
                width: 280
                height: 280

                PlayerBadge { id: avatarProfile; size: 280 }
                Slab {
                    anchors { right: parent.right; bottom: parent.bottom; margins: -8 }
                    width: 96
                    height: 104
                    lip: 8
                    radius: 48
                    color: Theme.calm

                    Glyph { anchors.centerIn: parent; size: 56; text: "edit" }
                }
            }
            TextField { id: screenNameInputField; width: parent.width; placeholderKey: "General/account_name"; alignment: Text.AlignHCenter }
            FieldError { id: submitErrorText }
            PrimaryButton { id: submitButton; key: "General/account_profile_submit"; width: 600 }
        }
        AccountPanel {
            id: createEmailContainer
            titleKey: "General/account_email_title"

            Body { key: "General/account_email_body"; soft: true }
            EmailField { id: createEmailInputField }
            FieldError { id: createEmailErrorText }
            PrimaryButton { id: createEmailSubmitButton; key: "General/continue"; width: 600 }
        }
        AccountPanel {
            id: signInContainer
            titleKey: "General/account_sign_in_title"

            EmailField { id: signInEmailInputField }
            FieldError { id: signInErrorText }
            PasswordField { id: signInPasswordInputField; placeholderKey: "General/account_password" }
            FieldError { id: signInPassErrorText }
            PrimaryButton { id: signInSubmitButton; key: "General/account_sign_in"; width: 600 }
            TextButton { id: forgotPasswordButton; key: "General/account_forgot" }
        }
        AccountPanel {
            id: forgotPasswordContainer
            titleKey: "General/account_forgot_title"

            Body { key: "General/account_forgot_body"; soft: true }
            EmailField { id: forgotPasswordEmailInputField }
            FieldError { id: forgotPasswordErrorText }
            PrimaryButton { id: forgotPasswordSubmitButton; key: "General/account_forgot_send"; width: 600 }
        }
        AccountPanel {
            id: changePasswordContainer
            titleKey: "General/account_new_password_title"

            PasswordField { id: changePasswordNewInputField; placeholderKey: "General/account_new_password" }
            PasswordField { id: changePasswordConfirmInputField; placeholderKey: "General/account_repeat_password" }
            FieldError { id: changePasswordErrorText }
            PrimaryButton { id: changePasswordSubmitButton; key: "General/account_save"; width: 600 }
        }
    }
    GlyphButton { id: backButton; x: 16; y: 30; glyph: "arrow_back_ios_new" }
    GlyphButton { id: debugSettingsButton; x: 150; y: 30; glyph: "settings" }
    Dropdown { id: languageDropdown; x: parent.width - width - Theme.margin; y: 30; glyph: "language" }

    DialogFrame {
        id: avatarPopup
        visible: false
        closable: false
        titleKey: "General/account_avatar_title"

        AvatarPicker { id: avatars }
        PrimaryButton { id: saveAvatarButton; key: "General/account_save" }
    }
    DialogFrame {
        id: forgotPasswordEmailSentPrompt
        visible: false
        closable: false
        titleKey: "General/account_mail_sent_title"

        Icon { size: 160; emoji: "💌" }
        Body { key: "General/account_mail_sent_body" }
        PrimaryButton { id: emailSentOkButton; key: "General/ok" }
    }
}
