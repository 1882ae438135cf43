#pragma once

#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

// The small dialogs of adding and removing a friend.

namespace glimmer {

/// Says that there is no room for another friend.
class FriendsListLimitDialog final : public Dialog<> {
public:
    static Task<> Display();

private:
    void Show() override;

    Element<TextLabel> LimitHeader{this, "limitHeader"};
    Tap _ok{this, "okButton", &FriendsListLimitDialog::Close};
};

struct FriendsListNewFriendDialogParameters {
    /// Null when it could not be fetched.
    PlayerProfilePtr FriendProfile;
    bool CanPlayNow = false;
};

/// Announces a new friend. It answers whether a match with them was started.
class FriendsListNewFriendDialog final : public Dialog<FriendsListNewFriendDialogParameters, bool> {
public:
    static Task<bool> Display(PlayerProfilePtr profile, bool canPlayNow);

private:
    void Show() override;
    Task<> OnPlayNowClicked();

    Element<PlayerProfileWidget> Badge{this, "badge"};
    Element<> PlayNowButton{this, "playNowButton"};
    Tap _play{this, "playNowButton", &FriendsListNewFriendDialog::OnPlayNowClicked};

    bool _isCreatingMatch = false;
};

/// Asks before it removes a friend, and answers whether it did.
class FriendsListRemoveFriendDialog final : public Dialog<PlayerProfilePtr, bool> {
public:
    static Task<bool> Display(PlayerProfilePtr profile);

private:
    void Show() override;
    Task<> OnRemoveClicked();

    Element<PlayerProfileWidget> Badge{this, "badge"};
    Tap _remove{this, "removeButton", &FriendsListRemoveFriendDialog::OnRemoveClicked};
    Tap _cancel{this, "cancelButton", &FriendsListRemoveFriendDialog::Close};

    bool _isRemoving = false;
};

} // namespace glimmer
