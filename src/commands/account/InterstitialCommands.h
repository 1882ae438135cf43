#pragma once

#include "schema/player_command.pb.h"

#include <string>

// The pacing record of what the game shows unasked: interstitial ads, and prompts that are paced like them.

namespace glimmer {

namespace RecordForcedInterstitialViewedCommand {
struct Args {
    std::string PlacementId;
    int EntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordForcedInterstitialViewedCommand

namespace RecordForcedInterstitialResultCommand {
/// `result` is whether the player accepted.
struct Args {
    int EntityTemplateId = 0;
    /// Whether the player accepted.
    bool Result = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordForcedInterstitialResultCommand

namespace TrackForcedPresentationCommand {
/// Starts the template's pacing record, with its counters at 0, when it has none; one that exists stays as it is.
game::PlayerCommand Create(int entityTemplateId);
} // namespace TrackForcedPresentationCommand

} // namespace glimmer
