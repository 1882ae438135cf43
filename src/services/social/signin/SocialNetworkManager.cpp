/*
 * Creates the Facebook and Apple bindings one after the other, hands them out and passes the frame
 * update on to Apple.
 */
#include "services/social/signin/SocialNetworkManager.h"

#include "services/social/SocialManager.h"
#include "services/social/signin/AppleBindings.h"
#include "services/social/signin/FacebookBindings.h"

namespace glimmer {

Task<bool> SocialNetworkManager::Init(SocialManager& social, std::shared_ptr<UserAccountManager> accountManager,
                                      bool isSimulatorBuild) {
    _facebook = std::make_shared<FacebookBindings>();
    // On failure _facebook stays set, while _appleBindings stays null.
    if (!co_await _facebook->Init(accountManager, social, isSimulatorBuild)) {
        co_return false;
    }
    _appleBindings = std::make_shared<AppleBindings>();
    co_return co_await _appleBindings->Init(accountManager);
}

// Needs Init to have created the Facebook binding, which it dereferences. A network other than
// Facebook gives false.
bool SocialNetworkManager::IsConnected(SocialNetwork network) const {
    return network == SocialNetwork::Facebook && (Facebook()->IsConnected() || Facebook()->IsLoggedIn());
}

// The Apple binding is null until Facebook has started, so frames before that do nothing.
void SocialNetworkManager::Update() {
    if (_appleBindings) {
        _appleBindings->Update();
    }
}

Ref<FacebookBindings> SocialNetworkManager::Facebook() const {
    return _facebook;
}

Ref<AppleBindings> SocialNetworkManager::Apple() const {
    return _appleBindings;
}

} // namespace glimmer
