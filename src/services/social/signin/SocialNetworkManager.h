#pragma once

#include "engine/core/Task.h"

namespace glimmer {

class AppleBindings;
class FacebookBindings;
class SocialManager;
class UserAccountManager;

enum class SocialNetwork { Facebook = 0 };

/// Owns the bindings through which a player signs in with an outside account.
class SocialNetworkManager final : public Object {
public:
    /// False when the social network's SDK does not start; there is no Apple binding then.
    Task<bool> Init(SocialManager& social, std::shared_ptr<UserAccountManager> accountManager, bool isSimulatorBuild);

    /// Through the social profile or through the account's credentials.
    bool IsConnected(SocialNetwork network) const;

    /// Once a frame.
    void Update();

    Ref<FacebookBindings> Facebook() const;
    Ref<AppleBindings> Apple() const;

private:
    std::shared_ptr<FacebookBindings> _facebook;
    std::shared_ptr<AppleBindings> _appleBindings;
};

} // namespace glimmer
