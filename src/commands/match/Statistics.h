#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

// What turns and matches leave in the player's lifetime statistics, and in the recent history by which the daily
// leaderboard's bots are measured.
namespace glimmer {

void RecordTurn(game::Player& record, const game::MatchPlayerTurnEndCommand& turn, int roundIndex);

void UpdateStats(game::PlayerStatistics& stats, const game::ResolvedMatchCommand& match);
void UpdateDailyLeaderboardStats(game::DailyLeaderboardState& history, int totalScore, DateTime commandTime);

/// Counts a turn toward the day's and the lifetime total.
void CountTurn(game::Player& record);

} // namespace glimmer
