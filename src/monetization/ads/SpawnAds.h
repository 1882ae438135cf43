#pragma once

#include "engine/core/Task.h"
#include "monetization/ads/AdTuningComponent.h"
#include "monetization/ads/VideoAdDisplayResult.h"
#include "schema/player_command.pb.h"

#include <vector>

// How features show a full-screen ad. While it plays, the screen is covered and the game is silent; where ads are
// simulated, a confirmation dialog stands in for it. An ad that goes wrong in any way gives a result, not an error.

namespace glimmer {

/// Offer it only while `ServiceLocator::Ads->IsRewardedVideoAvailable()`, and pay what it earned through `Pay`:
///
///     const auto video = co_await SpawnRewardedVideo::Spawn({true, "Free swap"}, "swap", "swaps", 1, true);
///     if (video.ShouldReward) {
///         co_await SpawnRewardedVideo::Pay(GrantResourceCommand::Create({...}));
///     }
namespace SpawnRewardedVideo {

inline constexpr int NoAmount = -1;

/// `source` names the feature in reports. With `tryUseSkipIts`, an ad-skip ticket may be spent in place of the video.
Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                 std::optional<std::string> currencyRewarded = std::nullopt,
                                 int amountRewarded = NoAmount, bool tryUseSkipIts = false);

/// Pays what a watched video earned, and has the player saved as soon as the payment has run: the player has watched
/// it, so a crash a moment later must neither take the reward back nor leave it to be earned again. A payment in
/// several commands goes in one call, so that a save holds all of them or none. The results are in their order.
Task<game::PlayerCommandResult> Pay(game::PlayerCommand payment);
Task<std::vector<game::PlayerCommandResult>> Pay(std::vector<game::PlayerCommand> payment);

} // namespace SpawnRewardedVideo

namespace SpawnInterstitial {

/// Reports and records nothing: that is for the caller.
Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string uniqueId, std::string trigger);

} // namespace SpawnInterstitial
} // namespace glimmer
