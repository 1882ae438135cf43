/*
 * Runs the dialogs that change a player's screen name, one of them together with the avatar. Both
 * build on a shared form: opening it records the present name, and the submit button compares the
 * field with that record. A changed form is checked, sent and closed on success, while an
 * unchanged one closes without a request. The profile dialog also fills the avatar picker, when it
 * opens and again after a picture was picked.
 */
#include "ui/account/EditProfileDialogs.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/account/AccountRules.h"
#include "ui/framework/LoadingScreen.h"

namespace glimmer {
namespace {

using Choices = std::vector<AvatarPicker::Choice>;

/// The upload button and the pictures that only this player has.
Choices OwnPictures() {
    using enum AvatarOptionType;
    const PlayerProfile& me = *ServiceLocator::Social->Profiles()->Me();
    Choices choices;
    if (Feature::IsUnlocked(KnownETs::FeatureCustomProfilePic)) {
        choices.push_back({{}, CustomSet});
    }
    if (me.CanUseUploadedProfilePicture()) {
        choices.push_back({PlayerProfile::UploadedProfilePictureAvatarUrl, Custom});
    }
    if (!me.CustomAvatarUrl.empty()) {
        choices.push_back({me.CustomAvatarUrl, Url});
    }
    return choices;
}

std::vector<std::string> CannedAvatars() {
    const Player& player = *GameState::Player;
    std::vector<std::string> names = ServiceLocator::Social->Profiles()->AvailableProfileImages();
    // Subscribers and gratis accounts get the VIP avatars ahead of the general ones; for others
    // the list stays as the profile service gave it.
    if (player.IsSubscriptionActive() || player.Record().gratis_account()) {
        const auto& vipAvatars = player.Tuning().vip_avatars();
        names.insert(names.begin(), vipAvatars.begin(), vipAvatars.end());
    }
    return names;
}

} // namespace

GLIMMER_SCRIPT(EditPlayerProfileDialog);
GLIMMER_SCRIPT(EditScreenNameDialog);

void ScreenNameForm::Show() {
    // Recorded without the suffix, just as the field shows it, so that an untouched field compares
    // equal and submitting it sends nothing.
    _originalText = ServiceLocator::Social->Profiles()->Me()->ScreenNameWithoutSuffix();
    InputText->SetText(_originalText);
    ErrorText.Clear();
}

Task<> ScreenNameForm::Submit(std::string measuredName, std::string avatar) {
    ErrorText.Clear();
    // The length is checked before the overlay appears, so a name that fails costs no request and
    // the player can correct it at once.
    if (const auto problem = AccountRules::ScreenNameProblem(measuredName)) {
        ErrorText.Show(*problem);
        co_return;
    }
    const std::string name = Trim(measuredName);
    const LoadingOverlay overlay(Loc::alize("screen_name_loading_title"), Loc::alize("screen_name_loading_body"));
    co_await overlay.Shown();
    const UpdateScreenNameResult result = co_await ServiceLocator::Social->UpdateScreenName(name, std::move(avatar));
    if (!result.Successful) {
        ErrorText.Show(AccountRules::ScreenNameRefusal(result.ErrorCode));
        co_return;
    }
    ServiceLocator::Sound->PlayClip("LevelComplete");
    // The overlay object lives until this method returns, so the loading screen is taken down by
    // hand first and does not outlast the dialog that closes next.
    LoadingScreen::HideImmediate();
    Close();
}

Task<> EditPlayerProfileDialog::Display() {
    return Open({"UI/Dialogs/EditProfileDialog"});
}

void EditPlayerProfileDialog::Show() {
    ScreenNameForm::Show();
    // The picker merely raises the request. The dialog runs the upload through its own widget and
    // then refills the picker.
    Avatars->UploadRequested.Subscribe(this, &EditPlayerProfileDialog::UploadPicture);
    PopulateAvatarOptions();
}

void EditPlayerProfileDialog::PopulateAvatarOptions() {
    const std::string current = AvatarPicker::CurrentAvatar().Option;
    std::vector<std::string> canned = CannedAvatars();
    // Moves the avatar in use to the front and keeps the others in order: with "c" in use, a, b,
    // c, d becomes c, a, b, d. If the present avatar is not a canned one, nothing moves.
    std::ranges::stable_partition(canned, [&current](const std::string& name) { return name == current; });

    // The player's own pictures go in first, so they stand before the canned avatars, even the one
    // in use.
    Choices choices = OwnPictures();
    for (std::string& name : canned) {
        choices.push_back({std::move(name)});
    }
    Avatars->Populate(choices, current);
}

Task<> EditPlayerProfileDialog::UploadPicture() {
    // A second request during an upload is dropped. The guard holds the flag across the wait and
    // releases it on any way out.
    if (_isUploading) {
        co_return;
    }
    const ScopeGuard uploading = HoldFlag(_isUploading);
    // The player may close the dialog while the picker or cropper is open, and then there is no
    // list left to refill. The answer is also true when the upload failed, and refilling then does
    // no harm to the list.
    if (co_await Upload->PickAndUploadImage() && !IsClosed()) {
        PopulateAvatarOptions();
    }
}

void EditPlayerProfileDialog::OnSubmitClicked() {
    // A new avatar is reason enough to submit; the name goes along with it even if it is the same.
    if (HasNameChanged() || Avatars->HasChanged()) {
        WrapErrors(Submit(Trim(InputText->Text()), Avatars->AvatarToSend()));
    } else {
        Close();
    }
}

Task<> EditScreenNameDialog::Display() {
    return Open({"UI/Dialogs/EditScreenNameDialog"});
}

void EditScreenNameDialog::OnSubmitClicked() {
    if (HasNameChanged()) {
        WrapErrors(Submit(InputText->Text(), {}));
    } else {
        Close();
    }
}

} // namespace glimmer
