#pragma once

#include "engine/ui/TextInput.h"
#include "ui/account/AvatarPicker.h"
#include "ui/account/FieldError.h"
#include "ui/account/ProfilePictureUploadWidget.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// A form that sends a screen name to the social service, and stays open with the reason if it is refused.
class ScreenNameForm : public Dialog<> {
protected:
    void Show() override;
    virtual void OnSubmitClicked() = 0;

    bool HasNameChanged() const { return InputText->Text() != _originalText; }
    /// Sends the trimmed name if `measuredName` has a valid length. An empty avatar keeps the present one.
    Task<> Submit(std::string measuredName, std::string avatar);

    Element<TextInput> InputText{this, "inputText"};

private:
    FieldError ErrorText{this, "errorText"};
    Tap _submit{this, "submitButton", &ScreenNameForm::OnSubmitClicked};

    std::string _originalText;
};

/// Changes the player's screen name and avatar.
class EditPlayerProfileDialog final : public ScreenNameForm {
public:
    static Task<> Display();

private:
    void Show() override;
    void OnSubmitClicked() override;
    void PopulateAvatarOptions();
    Task<> UploadPicture();

    Element<AvatarPicker> Avatars{this, "avatars"};
    Element<ProfilePictureUploadWidget> Upload{this, "upload"};

    bool _isUploading = false;
};

/// Changes the screen name alone.
class EditScreenNameDialog final : public ScreenNameForm {
public:
    static Task<> Display();

private:
    void OnSubmitClicked() override;
};

} // namespace glimmer
