#pragma once

#include "engine/core/Task.h"
#include "game/achievements/AchievementsManager.h"

#include <cstdint>
#include <string_view>

namespace game {
class MatchCompletionPerformance;
}

namespace glimmer {

class Player;

/// How the game tells achievements what the player did. Without an achievements manager, as before start-up is done,
/// a report is dropped.
namespace AchievementReports {

Task<std::vector<AchievementScoreResult>> Report(game::AchievementScoreActionType action,
                                                 AchievementScoreValues values = std::nullopt, int scoreInc = 1);

/// The values of a word played in a match: `bonusTiles` of its letters on multiplier squares, and `turnPoints` with
/// the Zorbick bonus if the word earned it.
std::vector<AchievementScoreValue> WordValues(std::string_view word, int bonusTiles, int turnPoints,
                                              bool coveredSeasonalTile);

/// The values of a match that has ended: its outcome, the score, the streak and the Zorbick bonus, and the games
/// against this opponent so far (by the id under which wins are counted).
std::vector<AchievementScoreValue>
MatchValues(const Player& player, const game::MatchCompletionPerformance& performance, std::int64_t opponentIdForWins);

/// Reports the match's end, and then the play against a friend when the opponent is one.
Task<> ReportMatchCompleted(game::MatchCompletionPerformance performance, std::int64_t opponentIdForWins,
                            bool isFriend);

} // namespace AchievementReports
} // namespace glimmer
