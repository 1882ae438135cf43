#pragma once

#include "base/analytics/Stats.h"
#include "engine/core/Waits.h"
#include "platform/ads/AdInfo.h"

// What the files of the ad manager and the ad wrappers share.

namespace glimmer {

/// A stat, and the one that is counted as well for a high-CPM ad unit.
struct AdStat {
    StatsAction Plain;
    StatsAction HighCpm;

    void Count(bool isHighCpm, const StatsProperties& properties) const;
};

/// Interstitials and rewarded ads are loaded, retried and shown alike, but for these names and limits.
struct FullScreenAdKind {
    AdFormat Format;
    const char* DefaultPlacement;
    const char* HighCpmPlacement;
    std::string_view RevenueCategory;
    std::string_view RetryMaxKey;
    Seconds LoadLimit;
    AdStat LoadStarted;
    AdStat LoadSucceeded;
    AdStat LoadFailed;

    // Log lines
    std::string_view NoAdUnit;
    std::string_view Ready;
    std::string_view FailedToLoad;
    std::string_view NoPlacements;
    std::string_view FailedToDisplay;

    // Values of `VideoAdDisplayResult::ErrorMessage`
    const char* LoadCancelled;
    const char* LoadRefused;
    const char* LoadTimedOut;
    const char* DisplayCancelled;
};

extern const FullScreenAdKind InterstitialKind;
extern const FullScreenAdKind RewardedKind;

inline constexpr double ImpressionsPerCpm = 1000;

/// The active player's; 0 without one.
int ActiveVariant(std::string_view experiment);

/// Whether the active player's ad-free time is running.
bool IsAdFreeTime();

void LogMaxError(std::string_view errorDescription, const std::string& adUnitId, const AdErrorInfo& errorInfo);
StatsProperties LoadSuccessProperties(const std::string& adUnitId, const AdInfo& adInfo);
StatsProperties LoadFailureProperties(const std::string& adUnitId, const AdErrorInfo& errorInfo);
void AddWaterfallProperties(StatsProperties& properties, const AdInfo& adInfo);

} // namespace glimmer
