#pragma once

#include "schema/commands_match.pb.h"
#include "schema/match_state.pb.h"

#include <string>

namespace glimmer {

struct BotTurn;
struct Match;

/// What analytics is told of a duel.
namespace MatchStats {

void CountStart(const Match& match, const game::MatchGameState& state, const std::string& source);

/// `state` already holds the turn.
void CountBotTurn(const Match& match, const game::MatchGameState& state, const BotTurn& turn);

/// For a match that has been resolved, and so is part of the player's statistics.
void CountEnd(const Match& match, const game::MatchGameState& state,
              const game::MatchCompletionPerformance& performance);

/// "win", "draw" or "lose".
const char* ResultText(const game::MatchCompletionPerformance& performance);

} // namespace MatchStats
} // namespace glimmer
