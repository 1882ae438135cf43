#pragma once

#include "engine/core/Task.h"
#include "monetization/ads/AdTuningComponent.h"
#include "monetization/ads/VideoAdDisplayResult.h"

// How features show a full-screen ad. While it plays, the screen is covered and the game is silent; where ads are
// simulated, a confirmation dialog stands in for it. An ad that goes wrong in any way gives a result, not an error.

namespace glimmer {

/// Offer it only while `ServiceLocator::Ads->IsRewardedVideoAvailable()`:
///
///     const auto video = co_await SpawnRewardedVideo::Spawn({true, "Free swap"}, "swap", "swaps", 1, true);
///     if (video.ShouldReward) { ... }
namespace SpawnRewardedVideo {

inline constexpr int NoAmount = -1;

/// `source` names the feature in reports. With `tryUseSkipIts`, an ad-skip ticket may be spent in place of the video.
Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string source,
                                 std::optional<std::string> currencyRewarded = std::nullopt,
                                 int amountRewarded = NoAmount, bool tryUseSkipIts = false);

} // namespace SpawnRewardedVideo

namespace SpawnInterstitial {

/// Reports and records nothing: that is for the caller.
Task<VideoAdDisplayResult> Spawn(AdPromptResult promptResult, std::string uniqueId, std::string trigger);

} // namespace SpawnInterstitial
} // namespace glimmer
