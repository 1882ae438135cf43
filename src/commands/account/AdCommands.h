#pragma once

#include "schema/player_command.pb.h"

#include <cstdint>
#include <string>

// What advertising, attribution and cross-promotions learn about the player.

namespace glimmer {

/// Moves the player's high-CPM interstitial tier once the latest loads show enough successes or failures, and raises a
/// `HighCpmIttTierMovedModelEvent` for the ad mediation manager.
namespace RecordHighITTLoadResultCommand {
struct Args {
    std::string Tier;
    bool Success = false;
    bool CanRatchetDown = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordHighITTLoadResultCommand

namespace LogHighCPMCommand {
struct Args {
    bool IsRv = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace LogHighCPMCommand

namespace LogIttQualityCommand {
struct Args {
    bool LoadSuccess = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace LogIttQualityCommand

namespace LogAdRevenueCommand {
struct Args {
    std::string CategoryName;
    bool IsHighCpm = false;
    /// Revenue per thousand impressions.
    float ObservedCpm = 0;
};
game::PlayerCommand Create(const Args& args);
/// Keeps the sample with the player; dropped while no player is loaded or the game runs no commands.
void Record(const Args& args);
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

/// Adds an impression's revenue to the player's lifetime ad revenue and reports the half dollars that it crosses once
/// the player is saved with them.
namespace TrackAdsRevenueCommand {
struct Args {
    /// In `Currency`, for one impression.
    double Revenue = 0;
    std::string Currency;
};
game::PlayerCommand Create(const Args& args);
/// Dropped while no player is loaded or the game runs no commands.
void Record(const Args& args);
} // namespace TrackAdsRevenueCommand

/// Starts the promotion's cool-down.
namespace RecordXPromoImpressionCommand {
struct Args {
    std::int64_t XpromoId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordXPromoImpressionCommand

} // namespace glimmer
