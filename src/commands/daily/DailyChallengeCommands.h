#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <optional>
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

struct Args {
    int DayIndex = 0;
    std::string Letters;
    /// The answers, in slot order.
    std::vector<std::string> ChallengeWords;
    bool PaidKeepStreak = false;
    int KeepStreakCost = 0;
    std::string Locale;
};
game::PlayerCommand Create(const Args& args);

} // namespace StartDailyChallengeCommand

namespace SubmitTurnDailyChallengeCommand {
struct Args {
    int WordSlotIndex = 0;
    std::string Word;
    int DayIndex = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace SubmitTurnDailyChallengeCommand

/// Reveals the next letter of an answer. A hint without a cost counts as one paid with a video.
namespace HintDailyChallengeCommand {
struct Args {
    /// A template id.
    int CostCurrency = 0;
    int CostAmount = 0;
    int DayIndex = 0;
    bool IsFreeFtue = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace HintDailyChallengeCommand

namespace DailyChallengeBeginTimerCommand {
struct Args {
    int DayIndex = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace DailyChallengeBeginTimerCommand

namespace DailyChallengeEndTimerCommand {

struct Args {
    int DayIndex = 0;
};
game::PlayerCommand Create(const Args& args);

/// Books the stretch of play up to now, and begins the next.
void EndGameTimer(game::DailyChallengeGameState& gameState, DateTime commandTime);

} // namespace DailyChallengeEndTimerCommand

namespace CompleteDailyChallengeCommand {
struct Args {
    int DayIndex = 0;
    /// The day that was today when the game was opened: a calendar day opened on its own date and finished after
    /// midnight counts for the streak. Without it, the day of the command.
    std::optional<int> TodayIndex = std::nullopt;
};
game::PlayerCommand Create(const Args& args);
} // namespace CompleteDailyChallengeCommand

/// Pays every chest of the month that its stars have reached.
namespace RewardDailyMetaCommand {
game::PlayerCommand Create(const game::Date& month);
}

} // namespace glimmer
