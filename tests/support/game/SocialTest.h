#pragma once

#include "services/social/SocialManager.h"
#include "support/game/ServiceTest.h"

namespace glimmer::test {

/// What start-up tells the social root of the device's player.
SocialInitArgs SocialArgsFor(const SignedInDevice& device);

/// Starts a root, and waits until its chat is connected and its push token is registered. It fills no slot, so a test
/// can hold one for each of several players.
std::shared_ptr<SocialManager> StartSocial(const SignedInDevice& device);

/// The signed-in guest's social root has started, as `_social` and in the registry.
class SocialTest : public SignedInTest {
protected:
    explicit SocialTest(backend::BackendOptions options = {});

    std::shared_ptr<SocialManager> _social;
};

} // namespace glimmer::test
