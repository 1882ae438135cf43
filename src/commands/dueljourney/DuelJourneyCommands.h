#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every change of the saved duel-journey run. A command for an event whose run is not stored works on a fresh run;
// only the end of a match and the choice of a layout store that run in place of the old one.

namespace glimmer {

/// Starts the journey over: no progress and full lives. The best progress and the chosen layout stay.
namespace ResetDuelJourneyStateCommand {
game::PlayerCommand Create(int64_t eventId);
}

/// A win moves the run one level on, and beating the last level of the journey on show counts a defeat of its boss; a
/// loss takes a life and a draw changes nothing. Either way the journey's match is resolved and its turn forgotten.
/// The journey manager's `FinishMatchCommand` fills in the journey on show.
namespace DuelJourneyMatchFinishedCommand {
/// The journey on show: its boss and its number of levels.
struct Journey {
    std::string BossId;
    int LevelCount = 0;
};
struct Args {
    int64_t EventId = 0;
    bool PlayerWon = false;
    bool Draw = false;
    std::optional<Journey> OnShow;
};
game::PlayerCommand Create(const Args& args);
} // namespace DuelJourneyMatchFinishedCommand

/// The end of the match about to be played is to be resolved again.
namespace BeginDuelJourneyMatchCommand {
game::PlayerCommand Create();
}

/// Refills the lives.
namespace DuelJourneyReviveCommand {
game::PlayerCommand Create(int64_t eventId);
}

/// Marks the run's rewards claimed and pays them.
namespace ClaimDuelJourneyRewardsCommand {
struct Args {
    int64_t EventId = 0;
    std::vector<game::Grant> Rewards;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimDuelJourneyRewardsCommand

/// Lists a boss as met, with no defeats yet.
namespace DiscoveredDuelJourneyBossCommand {
game::PlayerCommand Create(const std::string& bossId);
}

/// Keeps the layout that the run's ladder was generated from.
namespace DuelJourneySetConfigIndexCommand {
struct Args {
    int64_t EventId = 0;
    int ConfigIndex = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace DuelJourneySetConfigIndexCommand

} // namespace glimmer
