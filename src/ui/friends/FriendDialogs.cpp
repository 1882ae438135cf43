/*
 * Fills the three friend dialogs and turns their buttons into results. Starting a match or
 * removing a friend is left to the managers, and a flag held across that wait makes further taps
 * do nothing. The awaited answer then decides how the dialog closes.
 */
#include "ui/friends/FriendDialogs.h"

#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "ui/friends/FriendsListManager.h"

namespace glimmer {

GLIMMER_SCRIPT(FriendsListLimitDialog);
GLIMMER_SCRIPT(FriendsListNewFriendDialog);
GLIMMER_SCRIPT(FriendsListRemoveFriendDialog);

Task<> FriendsListLimitDialog::Display() {
    return Open({"UI/Dialogs/Friends/FriendsListLimitDialog"});
}

void FriendsListLimitDialog::Show() {
    const int limit = FriendsListManager::FriendListLimit();
    LimitHeader->SetText(Loc::Count("friends_list_limit", limit, {{"number", FormatGrouped(limit)}}));
}

Task<bool> FriendsListNewFriendDialog::Display(PlayerProfilePtr profile, bool canPlayNow) {
    return Open({"UI/Dialogs/Friends/FriendsListNewFriendDialog"}, {std::move(profile), canPlayNow});
}

void FriendsListNewFriendDialog::Show() {
    const auto& [profile, canPlayNow] = Parameters();
    Badge->Setup(profile);
    // A profile that could not be fetched also hides the button, since a match needs an opponent
    // to be started with.
    PlayNowButton->SetActive(canPlayNow && profile);
}

Task<> FriendsListNewFriendDialog::OnPlayNowClicked() {
    if (_isCreatingMatch) {
        co_return;
    }
    const ScopeGuard creating = HoldFlag(_isCreatingMatch);
    // If no match comes of it, the dialog stays open and the button can be tapped again.
    if (co_await ServiceLocator::ZorbickGameManager->BeginPlayMatchWithPlayer(Parameters().FriendProfile,
                                                                              "new_friend")) {
        CloseWith(true);
    }
}

Task<bool> FriendsListRemoveFriendDialog::Display(PlayerProfilePtr profile) {
    return Open({"UI/Dialogs/Friends/FriendsListRemoveFriendDialog"}, std::move(profile));
}

void FriendsListRemoveFriendDialog::Show() {
    // Counted when the question is shown, so removals that are then cancelled are included. The
    // profile must not be null here, as it is read without a check.
    Stats::Count(StatsAction::friend_list_remove_friend, StatsProp::type, Parameters()->IsBot ? "bot" : "human");
    Badge->Setup(Parameters());
}

Task<> FriendsListRemoveFriendDialog::OnRemoveClicked() {
    if (_isRemoving) {
        co_return;
    }
    const ScopeGuard removing = HoldFlag(_isRemoving);
    // Closes whatever the outcome, with false when the friend was not removed, unlike the
    // new-friend dialog, which closes here only on success.
    CloseWith(co_await ServiceLocator::FriendsListManager->TryRemoveFriend(Parameters()->PlayerId));
}

} // namespace glimmer
