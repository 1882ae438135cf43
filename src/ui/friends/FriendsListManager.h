#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <set>
#include <string>

namespace glimmer {

/// The player's friends: those whom their profile follows on the social service. Adding and removing cover the wait
/// and tell the player how it went.
class FriendsListManager final : public Object {
public:
    static int FriendListLimit();
    static bool IsFeatureUnlocked();
    /// False for everyone while the feature is locked.
    static bool IsPlayerFriend(std::int64_t playerId);
    static bool ShouldShowAddFriendButton(std::int64_t playerId) { return !IsPlayerFriend(playerId); }
    static bool ShouldShowConnectFacebookToPlayWithFriends() { return false; }

    /// Those from a social network, and those followed.
    static std::set<std::int64_t> AllFriendIds();
    /// Brings the profiles of all friends into the cache.
    Task<> LoadAllFriendsProfiles();
    /// True only if the player went straight on to a match with the new friend.
    Task<bool> TryAddNewFriend(std::int64_t playerId, std::string source, bool canPlayNow);
    Task<bool> TryRemoveFriend(std::int64_t playerId);
};

} // namespace glimmer
