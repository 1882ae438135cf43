#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <vector>

namespace glimmer {

/// Starts a race in the record's configuration and tier: now until the configuration's length has passed, against up
/// to four of the candidate bots, and with the draw that says whether the bots may let the player win.
namespace RaceModeStartRoundCommand {
struct Args {
    /// The bots that the social service knows, in its order.
    std::vector<std::int64_t> CandidateBotIds;
};
game::PlayerCommand Create(const Args& args = {});
} // namespace RaceModeStartRoundCommand

/// Pays the race's tier and leaves a race not yet started on the next tier, the first after the last.
namespace RaceModeClaimRewardsCommand {
game::PlayerCommand Create();
} // namespace RaceModeClaimRewardsCommand

/// Marks the decided race's popup as shown, so that the header shows once more after a race is decided, and only
/// once, on every copy of the player and after a restart.
namespace RaceModeFinishedPopupShownCommand {
game::PlayerCommand Create();
} // namespace RaceModeFinishedPopupShownCommand

/// Adds a submitted turn and its namesake bonus to the race that runs; the bots answer the turn's score alone.
namespace RaceModeTurnScoredCommand {
struct Args {
    int PlayerTurnScore = 0;
    int ZorbickScore = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace RaceModeTurnScoredCommand

/// Settles the bots' end of a race that the clock has decided and, unless `EndOnly`, lets time move the bots, as at
/// the command's time. A race not started has no bots to move.
namespace RaceModeTimePassedCommand {
struct Args {
    bool EndOnly = false;
};
game::PlayerCommand Create(const Args& args = {});
} // namespace RaceModeTimePassedCommand

/// Marks the race as logged.
namespace RaceModeLoggedFinishCommand {
game::PlayerCommand Create();
} // namespace RaceModeLoggedFinishCommand

/// Carries the bots' and the player's scores, and applies neither: it only makes sure that the record fits.
namespace RaceModeSaveBotScoresCommand {
struct Args {
    std::vector<int> BotScores;
    int PlayerScore = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace RaceModeSaveBotScoresCommand

/// Carries an amount and changes nothing: the race's score grows as the turns are submitted.
namespace RaceModeScoreCommand {
struct Args {
    int Amt = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace RaceModeScoreCommand

} // namespace glimmer
