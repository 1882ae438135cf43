#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>
#include <vector>

// Every change of the saved duel-journey run. A command for an event whose run is not stored works on a fresh run;
// only the end of a match and the choice of a layout store that run in place of the old one.

namespace glimmer {

/// Starts the journey over: no progress and full lives. The best progress and the chosen layout stay.
namespace ResetDuelJourneyStateCommand {
game::PlayerCommand Create(int64_t eventId);
}

/// A win moves the run one level on, and beating the last level counts a defeat of the event's boss; a loss takes a
/// life and a draw changes nothing. Either way the journey's match is resolved and its turn forgotten.
namespace DuelJourneyMatchFinishedCommand {
struct Args {
    int64_t EventId = 0;
    bool PlayerWon = false;
    bool Draw = false;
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
game::PlayerCommand Create(int64_t eventId, const std::vector<game::Grant>& rewards);
}

/// Lists a boss as met, with no defeats yet.
namespace DiscoveredDuelJourneyBossCommand {
game::PlayerCommand Create(const std::string& bossId);
}

/// Keeps the layout that the run's ladder was generated from.
namespace DuelJourneySetConfigIndexCommand {
game::PlayerCommand Create(int64_t eventId, int configIndex);
}

} // namespace glimmer
