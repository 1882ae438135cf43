/*
 * Adds, removes and lists friends on top of the social service, which holds the friendships
 * themselves. Two sources count as friends: those the service's friend manager lists, and the ids
 * that the local player's profile follows. Adding and removing both go through SetFollowing under
 * a loading overlay, and so change only the followed ids. Adding also reports an achievement and
 * saves an interaction, by which the friends list later sorts.
 */
#include "ui/friends/FriendsListManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/social/SocialCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "game/achievements/AchievementReports.h"
#include "player/Player.h"
#include "services/social/FriendManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/friends/FriendDialogs.h"

namespace glimmer {
namespace {

/// Null until the social service has answered.
PlayerProfilePtr MyProfile() {
    return ServiceLocator::Social && ServiceLocator::Social->Profiles() ? ServiceLocator::Social->Profiles()->Me()
                                                                        : nullptr;
}

// Counts followed ids only, so friends from the other source use up no places. With a limit of 50,
// the 50th friend can be added and the 51st cannot. Without a profile the answer is false, and the
// service is left to decide.
bool IsAtLimit() {
    const PlayerProfilePtr me = MyProfile();
    return me && std::ssize(me->FollowingPlayerIds) >= FriendsListManager::FriendListLimit();
}

// The push notification is asked for only when following; a removal is made without one.
Task<bool> SetFollowing(std::int64_t playerId, bool isFollowing) {
    const UpdateFollowingResult result =
        co_await ServiceLocator::Social->UpdateFollowingStatus(isFollowing, playerId, /*sendPushNotif=*/isFollowing);
    co_return result.Successful;
}

} // namespace

int FriendsListManager::FriendListLimit() {
    return GameState::Player->Tuning().friends_list_limit();
}

bool FriendsListManager::IsFeatureUnlocked() {
    return Feature::IsUnlocked(KnownETs::FeatureFriendsList);
}

// Looks at followed ids only, so an id from AllFriendIds can still answer false here.
bool FriendsListManager::IsPlayerFriend(std::int64_t playerId) {
    const PlayerProfilePtr me = MyProfile();
    return IsFeatureUnlocked() && me && Contains(me->FollowingPlayerIds, playerId);
}

// The set keeps a friend found in both sources from appearing twice. The social service must exist
// by now, though the local profile may still be null, in which case only the first source counts.
std::set<std::int64_t> FriendsListManager::AllFriendIds() {
    std::set<std::int64_t> ids;
    for (const auto& [id, profile] : ServiceLocator::Social->Friends()->GetAllFriends()) {
        if (profile && !profile->IsDeleted) {
            ids.insert(id);
        }
    }
    if (const PlayerProfilePtr me = MyProfile()) {
        ids.insert(me->FollowingPlayerIds.begin(), me->FollowingPlayerIds.end());
    }
    return ids;
}

Task<> FriendsListManager::LoadAllFriendsProfiles() {
    const std::set<std::int64_t> ids = AllFriendIds();
    co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles({ids.begin(), ids.end()});
}

// False does not mean that the friend was not added: it also comes back when the friendship was
// made but no match followed. Callers that need to know must ask IsPlayerFriend.
Task<bool> FriendsListManager::TryAddNewFriend(std::int64_t playerId, std::string source, bool canPlayNow) {
    if (IsAtLimit()) {
        WrapErrors(FriendsListLimitDialog::Display());
        co_return false;
    }

    LoadingOverlay overlay;
    co_await overlay.Shown();
    if (!co_await SetFollowing(playerId, true)) {
        WrapErrors(AlertDialog::Display(Loc::alize(LocalizationSheet::Embedded, "oops"),
                                        Loc::alize(LocalizationSheet::Embedded, "friends_list_add_friend_fail")));
        co_await overlay.Hide();
        co_return false;
    }

    Stats::Count(StatsAction::friend_list_add_friend, StatsProp::source, source);
    // Awaited before the save below, so that the save carries the achievement's progress too.
    co_await AchievementReports::Report(game::AddFriend);
    const ProfileMap profiles = co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles({playerId});
    // Saved at once, with the achievement's point: the service has made the friendship, and what the game counts of it
    // must not be lost to a crash a moment later while the friend stays.
    WrapErrors(EnqueueAndSave(FriendsListInteractionCommand::Create({.FriendId = playerId})));
    // The overlay has to go before the next dialog, which waits for the player's own answer.
    co_await overlay.Hide();
    co_return co_await FriendsListNewFriendDialog::Display(ValueOr(profiles, playerId), canPlayNow);
}

Task<bool> FriendsListManager::TryRemoveFriend(std::int64_t playerId) {
    LoadingOverlay overlay;
    co_await overlay.Shown();
    const bool didRemove = co_await SetFollowing(playerId, false);
    if (!didRemove) {
        WrapErrors(AlertDialog::Display(Loc::alize("oops"), Loc::alize("friends_list_remove_fail")));
    }
    co_await overlay.Hide();
    co_return didRemove;
}

} // namespace glimmer
