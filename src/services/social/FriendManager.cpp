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
    // The cached profile is the one that is kept up to date, so the list holds that one.
    _socialManager->Profiles()->Add(profile);
    _friends[profile->PlayerId] = _socialManager->Profiles()->GetCachedProfile(profile->PlayerId);
}

} // namespace glimmer
