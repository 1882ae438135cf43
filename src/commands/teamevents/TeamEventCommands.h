#pragma once

#include "schema/player_command.pb.h"

#include <string>
#include <vector>

// The player's side of team events: one `TeamEventState` for each event the player has played or been paid in. The
// scores themselves live on the event service; these commands only count tries, keep the best game and book the
// rewards that the team's result earns.

namespace glimmer {

inline constexpr char TeamEventNotEnoughTicketsError[] = "not enough tickets";
inline constexpr char TeamTreasureNotEnoughScoreError[] = "not enough score for reward team treasure threshold ";
inline constexpr char TeamTreasureAlreadyRewardedError[] = "already rewarded team treasure threshold ";
inline constexpr char TeamHighScoreAlreadyRewardedError[] = "already rewarded team high score event";

/// Makes sure the event has a state. With a match id it also enters a new game on that local match: the first game
/// of an event is free, a later one costs a ticket, and one paid for by a video is free and counted as such.
namespace TeamEventBeginCommand {
struct Args {
    int64_t EventId = 0;
    int EventConfigEtid = 0;
    bool IsRv = false;
    std::string MatchId;
};
game::PlayerCommand Create(const Args& args);
} // namespace TeamEventBeginCommand

/// Ends a team high-score game, also one the player left (score 0): keeps the best score and resolves the match.
namespace TeamEventHighScoreFinishCommand {
struct Args {
    int64_t EventId = 0;
    int Score = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace TeamEventHighScoreFinishCommand

/// Pays the player's share of what the team earned: the rank tier of a best-score event, or the reached treasure
/// milestones of a treasure event. Answers a `TeamEventRewardCommandResult`.
namespace TeamEventRewardCommand {
struct HighScoreArgs {
    int64_t EventId = 0;
    int ConfigEtid = 0;
    int NumTeamMembers = 0;
    /// From 1.
    int TeamFinalRank = 0;
};
game::PlayerCommand CreateTeamHighScore(const HighScoreArgs& args);

/// Every reached milestone that is not paid yet.
inline constexpr int AllReachedMilestones = -1;

struct TreasureArgs {
    int64_t EventId = 0;
    int ConfigEtid = 0;
    int NumTeamMembers = 0;
    int TeamTotalScore = 0;
    /// A milestone's index in the template's rewards, or `AllReachedMilestones`.
    int SpecificRewardMilestone = AllReachedMilestones;
};
game::PlayerCommand CreateTeamTreasure(const TreasureArgs& args);
} // namespace TeamEventRewardCommand

/// Forgets the states of the given events, in that order; ids without a state are passed over.
namespace TeamEventCleanupCommand {
game::PlayerCommand Create(const std::vector<int64_t>& eventIds);
game::PlayerCommand Create(int64_t eventId);
} // namespace TeamEventCleanupCommand

} // namespace glimmer
