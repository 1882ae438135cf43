#pragma once

#include "services/social/SocialManager.h"

namespace glimmer::test {

/// Another player's client of the social and match services, online beside the running game.
std::shared_ptr<SocialManager> SignInBeside(const ServiceSession& session);

} // namespace glimmer::test
