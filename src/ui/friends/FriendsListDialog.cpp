/*
 * Shows the player's friends in a scrolling list and lets each row start a match, open a
 * comparison or remove the friend. Render is the one path that fills the list: it loads the
 * profiles into the cache, reads them back through SortedFriends, and picks which message, if any,
 * goes with the rows. Showing the dialog, news of a friend's profile, a finished search and a
 * removal lead back to it. Rows pass play and remove to the dialog, because its busy flag has to
 * hold for the whole list.
 */
#include "ui/friends/FriendsListDialog.h"

#include "base/GameState.h"
#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/friends/FindPlayerDialog.h"
#include "ui/friends/FriendDialogs.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/social/InviteOptions.h"

namespace glimmer {
namespace {

// Reads the local player's own record, so a player must be loaded. A friend without an entry there
// gives nullopt.
std::optional<DateTime> LastInteractionWith(const PlayerProfile& profile) {
    const auto& interactions = GameState::Player->Record().friends_list_state().friend_interactions();
    const auto* const time = FindOrNull(interactions, profile.PlayerId);
    return time ? std::optional(ToDateTime(*time)) : std::nullopt;
}

/// The most recent interaction first, then those without one, in the alphabetical order of the player's language.
bool SortFriendsByInteractionTime(const PlayerProfile& a, const PlayerProfile& b, const Culture& culture) {
    const auto timeOfA = LastInteractionWith(a);
    const auto timeOfB = LastInteractionWith(b);
    // An empty optional compares less than any time, so the greater-than test puts friends without
    // an interaction last. Names decide only between equal times, which includes two friends who
    // both have none.
    return timeOfA != timeOfB ? timeOfA > timeOfB : culture.Compare(a.ScreenName, b.ScreenName) < 0;
}

} // namespace

GLIMMER_SCRIPT(FriendsListDialog);
GLIMMER_SCRIPT(FriendsListCellView);

Task<> FriendsListDialog::Display(std::string source) {
    return Open({"UI/Dialogs/Friends/FriendsListDialog"}, {std::move(source)});
}

// Works from the cache alone: an id without a cached profile is left out without a word, which is
// why Render loads the profiles first and counts the missing ones itself.
std::vector<PlayerProfilePtr> FriendsListDialog::SortedFriends() {
    std::vector<PlayerProfilePtr> friends;
    for (const std::int64_t id : FriendsListManager::AllFriendIds()) {
        if (PlayerProfilePtr profile = ServiceLocator::Social->Profiles()->GetCachedProfile(id)) {
            friends.push_back(std::move(profile));
        }
    }
    const Culture culture = PreferredCulture();
    std::ranges::sort(friends, [&culture](const PlayerProfilePtr& a, const PlayerProfilePtr& b) {
        return SortFriendsByInteractionTime(*a, *b, culture);
    });
    return friends;
}

void FriendsListDialog::Show() {
    Stats::Count(StatsAction::friend_list_view_ui, StatsProp::source, Parameters().Source);
    ServiceLocator::Social->Profiles()->OnProfilesUpdated.Subscribe(this, &FriendsListDialog::OnProfilesUpdated);
    WrapErrors(Render());
}

// A friend's new name or picture shows while the list is open.
void FriendsListDialog::OnProfilesUpdated(const std::vector<std::int64_t>& playerIds) {
    const std::set<std::int64_t> friends = FriendsListManager::AllFriendIds();
    // Updates that arrive during Render's own load, a removal or the start of a match are dropped,
    // so they cannot start a second Render inside the first.
    if (!_isBusy && std::ranges::any_of(playerIds, [&](std::int64_t id) { return friends.contains(id); })) {
        WrapErrors(Render());
    }
}

Task<> FriendsListDialog::Render() {
    const ScopeGuard busy = HoldFlag(_isBusy);
    // Hidden before the wait, so that a message from the previous rendering does not stand while
    // the answer is still open.
    EmptyListContainer->SetActive(false);
    UnreachedContainer->SetActive(false);
    PartlyUnreachedLabel->SetActive(false);
    co_await ServiceLocator::FriendsListManager->LoadAllFriendsProfiles();
    // The player may have closed the list during the load; nothing below may touch its elements
    // then.
    if (IsClosed()) {
        co_return;
    }

    std::vector<std::shared_ptr<FriendsListCellData>> rows;
    for (PlayerProfilePtr& profile : SortedFriends()) {
        rows.emplace_back(std::make_shared<FriendsListCellData>())->Profile = std::move(profile);
    }
    // Friends whose profiles the service could not be asked for are friends still, not none, and a list that shows
    // only some of them says how many it lacks.
    const ProfileManager& profiles = *ServiceLocator::Social->Profiles();
    const auto missing = std::ranges::count_if(FriendsListManager::AllFriendIds(), [&profiles](std::int64_t id) {
        return !profiles.GetCachedProfile(id) && profiles.WasLeftUnanswered(id);
    });
    // At most one of the three shows. With 5 friends, of whom 3 are cached, 1 was left unanswered
    // and 1 was answered without a profile, there are 3 rows and missing is 1, so only the partial
    // label shows.
    EmptyListContainer->SetActive(rows.empty() && missing == 0);
    UnreachedContainer->SetActive(rows.empty() && missing > 0);
    PartlyUnreachedLabel->SetActive(!rows.empty() && missing > 0);
    if (!rows.empty() && missing > 0) {
        PartlyUnreachedLabel->SetText(
            Loc::Count("friends_list_partly_unreached", missing, {{"number", FormatGrouped(missing)}}));
    }
    Friends->Populate(rows);
}

Task<> FriendsListDialog::OnFindPlayerClicked() {
    if (co_await FindPlayerDialog::Display()) {
        Close();
    } else {
        co_await Render();
    }
}

void FriendsListDialog::OnInviteClicked() {
    InviteOptions::DoShareOption();
}

Task<> FriendsListDialog::Play(PlayerProfilePtr profile) {
    if (_isBusy) {
        co_return;
    }
    // Held until the match has begun or failed to, so a second tap on any row's play or remove
    // button does nothing.
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (co_await ServiceLocator::ZorbickGameManager->BeginPlayMatchWithPlayer(profile, "friends_list_ui")) {
        Close();
    }
}

Task<> FriendsListDialog::Remove(PlayerProfilePtr profile) {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // The flag stays held while the question is open, and the list is rendered again only if the
    // answer is true.
    if (co_await FriendsListRemoveFriendDialog::Display(profile)) {
        co_await Render();
    }
}

void FriendsListCellView::OnNewDataReceived() {
    Badge->Setup(Profile());
    PlayerSuffixLabel->SetText(Profile()->ScreenNameSuffix());
}

Task<> FriendsListCellView::OnPlayClicked() {
    return GetComponentInParent<FriendsListDialog>()->Play(Profile());
}

Task<> FriendsListCellView::OnRemoveClicked() {
    return GetComponentInParent<FriendsListDialog>()->Remove(Profile());
}

void FriendsListCellView::OnStatsAgainstClicked() {
    WrapErrors(PlayerVsStatsDialog::Display(Profile()));
}

} // namespace glimmer
