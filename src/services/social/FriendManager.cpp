#include "services/social/FriendManager.h"

#include "services/social/SocialManager.h"

namespace glimmer {

void FriendManager::Init(SocialManager& social, const std::vector<PlayerProfilePtr>& friends) {
    _socialManager = &social;
    _isEnabled = true;
    for (const PlayerProfilePtr& profile : friends) {
        AddFriendLocal(profile);
    }
}

void FriendManager::InitDisabled(SocialManager& social) {
    _socialManager = &social;
    _isEnabled = false;
}

void FriendManager::AddFriendLocal(const PlayerProfilePtr& profile) {
    _friends[profile->PlayerId] = profile;
    _socialManager->Profiles()->Add(profile);
}

} // namespace glimmer
