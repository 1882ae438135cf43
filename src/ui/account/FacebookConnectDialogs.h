#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Asks the player to attach their social-network account to their profile. It answers whether they did.
class FacebookConnectPromptDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    void Show() override;
    Task<> OnOkClicked();

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Elements<> ProfilePictures{this, "profilePictures"};
    Tap _ok{this, "okButton", &FacebookConnectPromptDialog::OnOkClicked};

    bool _isConnecting = false;
};

/// Offers to sign in with the social network. It stays until the player closes it, and always answers false.
class FacebookConnectPlayWithFriendsDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    Task<> OnConnectButtonClick();

    Tap _connect{this, "connectButton", &FacebookConnectPlayWithFriendsDialog::OnConnectButtonClick};
};

} // namespace glimmer
