#pragma once

#include "schema/match_state.pb.h"

#include <cstdint>
#include <string>

// What the match list and push notifications say of a move.
namespace glimmer {

class PlayerProfile;

struct TurnSummary {
    int TurnScore = 0;
    bool IsMatchComplete = false;
};

/// Of the local player's first turn that `latestState` has and `matchState` lacks.
TurnSummary GetPnDataForTurn(const game::MatchGameState& matchState, const game::MatchGameState& latestState);

std::string GenerateTurnDescription(int64_t playerId, int score);

// These name the mover: the opponent with `asOpponent`, else the local player. The profile may be null.
std::string GeneratePushNotifText(int turnCount, int score, const PlayerProfile* opponent, bool gameOver,
                                  bool asOpponent);
std::string GeneratePushNotifTitle(int turnCount, const PlayerProfile* opponent, bool asOpponent);

} // namespace glimmer
