#pragma once

#include "schema/player_command.pb.h"

#include <string>

// The pacing record of what the game shows unasked: interstitial ads, and prompts that are paced like them.

namespace glimmer {

namespace RecordForcedInterstitialViewedCommand {
game::PlayerCommand Create(const std::string& placementId, int entityTemplateId);
}

namespace RecordForcedInterstitialResultCommand {
/// `result` is whether the player accepted.
game::PlayerCommand Create(int entityTemplateId, bool result);
} // namespace RecordForcedInterstitialResultCommand

} // namespace glimmer
