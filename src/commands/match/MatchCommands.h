#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

// The two ends of a match.
namespace glimmer {

/// Remembers the match as the running level match or the running duel, whichever it is.
namespace SaveLevelMatchNewMatchStartedCommand {
struct Args {
    std::string MatchId;
    game::MatchGameState MatchGameState;
};
game::PlayerCommand Create(const Args& args);
} // namespace SaveLevelMatchNewMatchStartedCommand

/// Books the end of a duel, once for each match id: rewards (which its result lists), statistics and the win streak.
/// It erases the match's turn state, and with it an attached game state.
namespace ResolvedMatchCommand {

/// Day 0 of the score history and of the daily leaderboard.
inline const DateTime DayIndexEpoch = DateTime::Utc(2023, 7, 25, 6);

struct Args {
    std::string MatchId;
    game::MatchCompletionPerformance PlayerPerformance;
    /// -1 in a first-time match.
    std::int64_t OpponentId = 0;
    bool IsBotMatch = false;
    bool IsFtue = false;
    bool IsSoloFtue = false;
    bool IsHighScoreEvent = false;
    bool IsTotalScoreEvent = false;
    bool IsTeamHighScoreEvent = false;
    bool IsLevelMatch = false;
};
game::PlayerCommand Create(const Args& args);

/// Whether the end of the match counts in the player's statistics: the games played, won and lost, the win streak and
/// the wins against the opponent. A duel journey's match, an event's and the solo lesson count in none of them.
bool CountsInStatistics(const Args& args);

} // namespace ResolvedMatchCommand

/// Forgets what the end of the match paid, which its booking kept for the end screen: the screen has shown it.
namespace MatchEndShownCommand {
game::PlayerCommand Create(const std::string& matchId);
} // namespace MatchEndShownCommand

/// Forgets the match's turn state and the bot's letters, and lists the match among the resolved ones, once, keeping the
/// latest 500. The fixed ids of the games played on the device are listed this way as well.
void MarkMatchResolved(game::Player& record, const std::string& matchId);

/// Takes the match off the resolved ones, so that the next game under its fixed id is booked anew.
void ForgetMatchResolved(game::Player& record, const std::string& matchId);

} // namespace glimmer
