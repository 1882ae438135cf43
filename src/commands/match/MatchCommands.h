#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

// The two ends of a match.
namespace glimmer {

/// Remembers the match as the running level match or the running duel, whichever it is.
namespace SaveLevelMatchNewMatchStartedCommand {
game::PlayerCommand Create(const std::string& matchId, const game::MatchGameState& matchGameState);
}

/// Books the end of a duel, once for each match id: rewards (which its result lists), statistics and the win streak.
/// It erases the match's turn state, and with it an attached game state.
namespace ResolvedMatchCommand {

/// Day 0 of the score history and of the daily leaderboard.
inline const DateTime DayIndexEpoch = DateTime::Utc(2023, 7, 25, 6);

game::PlayerCommand Create(const std::string& matchId, const game::MatchCompletionPerformance& playerPerformance,
                           std::int64_t opponentId, bool isBotMatch, bool isFtue, bool isSoloFtue,
                           bool isHighScoreEvent, bool isTotalScoreEvent, bool isTeamHighScoreEvent, bool isLevelMatch);

} // namespace ResolvedMatchCommand
} // namespace glimmer
