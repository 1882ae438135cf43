#pragma once

#include "services/social/ProfileManager.h"

namespace glimmer {

/// The players whom the player knows from a social network.
class FriendManager final : public Object {
public:
    void Init(SocialManager& social, const std::vector<PlayerProfilePtr>& friends);
    void InitDisabled(SocialManager& social);

    /// Also caches the profile. The service is not told.
    void AddFriendLocal(const PlayerProfilePtr& profile);

    bool IsEnabled() const { return _isEnabled; }
    int FriendCount() const { return static_cast<int>(_friends.size()); }
    bool IsFriend(int64_t playerId) const { return _friends.contains(playerId); }
    const ProfileMap& GetAllFriends() const { return _friends; }

private:
    Ref<SocialManager> _socialManager;
    ProfileMap _friends;
    bool _isEnabled = false;
};

} // namespace glimmer
