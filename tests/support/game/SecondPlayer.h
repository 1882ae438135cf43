#pragma once

#include "services/social/SocialManager.h"

namespace game {
class MatchGameState;
}

namespace glimmer::test {

/// Another player's client of the social and match services, online beside the running game.
std::shared_ptr<SocialManager> SignInBeside(const ServiceSession& session);

/// `state` with a word of `score` in `slot` as `player`'s next round, with them made a player of it if they are not
/// yet.
game::MatchGameState WithWordOf(game::MatchGameState state, std::int64_t player, int score, int slot = 0);

/// Plays a word of `score` into `slot` as `player` would on their own phone: their next round of `state` (see
/// `WithWordOf`), handed over through their client. Answers whether the service took it.
bool PlayWordBeside(SocialManager& social, game::MatchGameState state, std::int64_t player, int score, int slot = 0);
/// Stores the state on its match through the client without passing the turn, as a game does after the first of two
/// turns in a row. Answers whether the service took it.
bool KeepTurnBeside(SocialManager& social, const game::MatchGameState& state);

} // namespace glimmer::test
