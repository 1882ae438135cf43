#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <string>
#include <vector>

// The daily challenge has two forms. The plain one keeps today's game in the state's own fields; the calendar form
// (the experiment "daily_challenge_meta") keeps a game for each day of the month.

namespace glimmer {

/// In place of a day index: the plain form's one game.
inline constexpr int CurrentChallenge = -1;

namespace StartDailyChallengeCommand {

/// Day 0, in local time.
inline const DateTime START_DATE(2023, 1, 1, DateTimeKind::Local);

game::PlayerCommand Create(int dayIndex, const std::string& letters, const std::vector<std::string>& words,
                           bool paidKeepStreak, int keepStreakCost, const std::string& locale);

} // namespace StartDailyChallengeCommand

namespace SubmitTurnDailyChallengeCommand {
game::PlayerCommand Create(int slotIndex, const std::string& word, int dayIndex);
}

/// Reveals the next letter of an answer. A hint without a cost counts as one paid with a video.
namespace HintDailyChallengeCommand {
game::PlayerCommand Create(int costEtid, int costAmount, int dayIndex, bool isFreeFtue);
}

namespace DailyChallengeBeginTimerCommand {
game::PlayerCommand Create(int dayIndex);
}

namespace DailyChallengeEndTimerCommand {

game::PlayerCommand Create(int dayIndex);

/// Books the stretch of play up to now, and begins the next.
void EndGameTimer(game::DailyChallengeGameState& gameState, DateTime commandTime);

} // namespace DailyChallengeEndTimerCommand

namespace CompleteDailyChallengeCommand {
game::PlayerCommand Create(int dayIndex);
}

/// Pays every chest of the month that its stars have reached.
namespace RewardDailyMetaCommand {
game::PlayerCommand Create(const game::Date& month);
}

} // namespace glimmer
