#pragma once

#include "services/social/SocialManager.h"

namespace game {
class MatchGameState;
}

namespace glimmer::test {

/// Another player's client of the social and match services, online beside the running game.
std::shared_ptr<SocialManager> SignInBeside(const ServiceSession& session);

/// Plays a word of `score` into `slot` as `player` would on their own phone: their next round of `state`, with them
/// made a player of it if they are not yet, handed over through their client. Answers whether the service took it.
bool PlayWordBeside(SocialManager& social, game::MatchGameState state, std::int64_t player, int score, int slot = 0);

} // namespace glimmer::test
