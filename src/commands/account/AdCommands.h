#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

// What advertising, attribution and cross-promotions learn about the player.

namespace glimmer {

/// Moves the player's high-CPM interstitial tier once the latest loads show enough successes or failures.
namespace RecordHighITTLoadResultCommand {
game::PlayerCommand Create(bool success, const std::string& tier, bool canLeverDown);
}

namespace LogHighCPMCommand {
game::PlayerCommand Create(bool isRV);
}

namespace LogIttQualityCommand {
game::PlayerCommand Create(bool successful);
}

namespace LogAdRevenueCommand {
game::PlayerCommand Create(const std::string& categoryName, float observedCPM, bool isHighCPM);
/// Enqueues it, if there is a player.
void Record(const std::string& categoryName, float observedCPM, bool isHighCPM);
} // namespace LogAdRevenueCommand

namespace LogRewardedVideoSeenCommand {
game::PlayerCommand Create(const std::string& source);
}

namespace MarkAdIdRecordedCommand {
inline constexpr char Counter[] = "ADID_Logged";
game::PlayerCommand Create();
} // namespace MarkAdIdRecordedCommand

namespace UpdateAdjustLabelCommand {
game::PlayerCommand Create(const std::string& adjustLabel);
}

/// Starts the promotion's cool-down.
namespace RecordXPromoImpressionCommand {
game::PlayerCommand Create(std::int64_t xpromoId);
}

} // namespace glimmer
