#include "ui/friends/ProfilePictures.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/helpers/PlayerPictures.h"

namespace glimmer {

GLIMMER_SCRIPT(AvatarOptionCell);
GLIMMER_SCRIPT(SetCustomProfilePictureDialog);

void AvatarOptionCell::OnNewDataReceived() {
    using enum AvatarOptionType;
    const AvatarOptionCellData& option = Option();
    SelectedState->SetActive(option.Handler->IsSelected(*this));
    SetCustomState->SetActive(option.Type == CustomSet);

    // Each entry has a holder of its own, so that a picture which arrives late cannot land in a recycled cell.
    if (_picture) {
        _picture->DestroyImmediate();
    }
    _picture = GameObject::Create("holder", Picture);
    _picture->StretchOverParent();
    WrapErrors(UIUtils::LoadAvatarOption(option.Option, option.Type, _picture));
}

Task<bool> SetCustomProfilePictureDialog::Display() {
    return Open({.AssetName = "UI/Dialogs/SetCustomProfilePictureDialog", .IsSystemDialog = true});
}

Task<> SetCustomProfilePictureDialog::SaveProfilePicture(Texture texture) {
    LoadingOverlay overlay(Loc::alize("updating_profile_picture"));
    co_await overlay.Shown();
    const bool didUpload = co_await ServiceLocator::Social->UploadCustomProfilePicture(std::move(texture));
    co_await overlay.Hide();
    if (didUpload) {
        CloseWith(true);
    } else if (!IsClosed()) {
        // The dialog stays for another try, and says why it is still there.
        WrapErrors(
            AlertDialog::Display(Loc::alize("alert_generic_error_header"), Loc::alize("custom_picture_upload_failed")));
    }
}

} // namespace glimmer
