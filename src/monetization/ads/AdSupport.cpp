/*
 * Defines the two constant tables that tell interstitials from rewarded ads, and small helpers
 * that read the active player or turn SDK results into log lines and stats. Code that handles
 * full-screen ads can take a FullScreenAdKind and stay the same for both formats. The property
 * builders gather what the SDK reported, and AdStat::Count sends such properties under one or two
 * actions. Nothing here keeps state of its own.
 */
#include "monetization/ads/AdSupport.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

// Bears the manager's name, so these lines appear under the same tag as the manager's own.
constexpr Logger Log{"AdMediationManager"};

constexpr float MillisecondsPerSecond = 1000;

} // namespace

// Kept out of the unnamed namespace, and visible to other files only because the header declares
// it extern; a constexpr variable is otherwise local to its file. The initializers must follow the
// order of the struct's fields, and each stat pair is the plain action and then the high-CPM one.
constexpr FullScreenAdKind InterstitialKind{
    .Format = AdFormat::Interstitial,
    .DefaultPlacement = AdMediationManager::AdPlacementOtherInterstitial,
    .HighCpmPlacement = AdMediationManager::AdPlacementHighCPMInterstitial,
    .RevenueCategory = "itt",
    .RetryMaxKey = "ITTRetryMax",
    .LoadLimit = 10s,
    .LoadStarted = {StatsAction::interstitial_load_started, StatsAction::interstitial_load_started_highcpm},
    .LoadSucceeded = {StatsAction::interstitial_load_succeeded, StatsAction::interstitial_load_succeeded_highcpm},
    .LoadFailed = {StatsAction::interstitial_load_failed, StatsAction::interstitial_load_failed_highcpm},
    .NoAdUnit = "Can't load interstitial without ad unit id: ",
    .Ready = "Interstitial ad ready",
    .FailedToLoad = "Failed to load interstitial ad",
    .NoPlacements = "Can't show an interstitial, no ad placements exist",
    .FailedToDisplay = "Failed to display interstitial ad",
    .LoadCancelled = "cancelled_loading_interstitial",
    .LoadRefused = "ad_failed_to_start",
    .LoadTimedOut = "timed_out_loading_interstitial",
    .DisplayCancelled = "cancelled_displaying_interstitial",
};

// Loading may take 15 seconds here against 10 for an interstitial. The error texts do not follow
// the interstitial's wording, so one set cannot be derived from the other.
constexpr FullScreenAdKind RewardedKind{
    .Format = AdFormat::Rewarded,
    .DefaultPlacement = AdMediationManager::AdPlacementRewardedVideo,
    .HighCpmPlacement = AdMediationManager::AdPlacementHighCPMRewardedVideo,
    .RevenueCategory = "rv",
    .RetryMaxKey = "RVRetryMax",
    .LoadLimit = 15s,
    .LoadStarted = {StatsAction::rewarded_load_started, StatsAction::rewarded_load_started_highcpm},
    .LoadSucceeded = {StatsAction::rewarded_load_succeeded, StatsAction::rewarded_load_succeeded_highcpm},
    .LoadFailed = {StatsAction::rewarded_load_failed, StatsAction::rewarded_load_failed_highcpm},
    .NoAdUnit = "Can't load rewarded video without ad unit id: ",
    .Ready = "Rewarded ad ready",
    .FailedToLoad = "Failed to load rewarded ad",
    .NoPlacements = "Can't show an rv, no ad placements exist",
    .FailedToDisplay = "Rewarded video failed to display",
    .LoadCancelled = "cancelled_loading_rv",
    .LoadRefused = "failed_to_load_ad",
    .LoadTimedOut = "timed_out",
    .DisplayCancelled = "cancelled_displaying_rv",
};

// The plain stat covers all ad units and the second only the high-CPM ones: three ordinary loads
// and two high-CPM loads count as 5 and 2. Adding the two together would count some loads twice.
void AdStat::Count(bool isHighCpm, const StatsProperties& properties) const {
    Stats::Count(Plain, properties);
    if (isHighCpm) {
        Stats::Count(HighCpm, properties);
    }
}

int ActiveVariant(std::string_view experiment) {
    return GameState::Player ? GameState::Player->GetExperimentVariant(experiment) : 0;
}

bool IsAdFreeTime() {
    // Needs an active player, unlike ActiveVariant. A record without a date is not ad-free, and
    // the time is over at the very moment the date is reached.
    const game::Player& record = GameState::Player->Record();
    return record.has_ad_free_date() && ToDateTime(record.ad_free_date()) > GameTime::Now();
}

void LogMaxError(std::string_view errorDescription, const std::string& adUnitId, const AdErrorInfo& errorInfo) {
    Log.Error("{} adUnitId: {} errorCode: {} errorInfo: {} adLoadFailureInfo {}", errorDescription, adUnitId,
              errorInfo.Code, ToString(errorInfo), errorInfo.AdLoadFailureInfo);
}

StatsProperties LoadSuccessProperties(const std::string& adUnitId, const AdInfo& adInfo) {
    // Here ad_id is the ad unit's id, while AdMediationManager::RecordPresented puts a new id per
    // impression under the same property.
    return {{StatsProp::ad_id, adUnitId},
            {StatsProp::ad_source, adInfo.NetworkName},
            {StatsProp::ad_unit_name, adInfo.AdUnitIdentifier}};
}

StatsProperties LoadFailureProperties(const std::string& adUnitId, const AdErrorInfo& errorInfo) {
    // Keeps the mediation SDK's own error apart from the one that the mediated network reported,
    // as the two have separate codes and messages.
    return {{StatsProp::ad_id, adUnitId},
            {StatsProp::error, errorInfo.Code},
            {StatsProp::message, errorInfo.Message},
            {StatsProp::error_details, errorInfo.AdLoadFailureInfo},
            {StatsProp::ad_mediated_error, errorInfo.MediatedNetworkErrorMessage},
            {StatsProp::ad_mediated_error_code, errorInfo.MediatedNetworkErrorCode}};
}

void AddWaterfallProperties(StatsProperties& properties, const AdInfo& adInfo) {
    // Adds to properties the caller has already filled. Without a waterfall its three properties
    // are left out, and only the DSP name is set. Latency is turned into seconds, so 1500
    // milliseconds become 1.5.
    if (const auto& waterfall = adInfo.Waterfall) {
        properties[StatsProp::applovin_waterfall_name] = waterfall->Name;
        properties[StatsProp::applovin_test_name] = waterfall->TestName;
        properties[StatsProp::applovin_latency] = static_cast<float>(waterfall->LatencyMillis) / MillisecondsPerSecond;
    }
    properties[StatsProp::applovin_dsp_name] = adInfo.DspName;
}

} // namespace glimmer
