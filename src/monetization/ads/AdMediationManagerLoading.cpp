/*
 * Loads full-screen ads, takes in the SDK's answers and tells which ad is ready to show. A load
 * goes through Load to the SDK and comes back as OnAdReady or OnAdLoadFailed, which count it,
 * update the inventory or plan a retry, and last of all answer a display that waits in
 * LoadWaiters. The readiness queries combine the placements, the inventory of what loaded ads pay
 * and the SDK's own answer. Until the callbacks are registered, Load asks the SDK for nothing and
 * IsReady says no.
 */
#include "monetization/ads/AdMediationManager.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "commands/account/AdCommands.h"
#include "engine/core/Clock.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/HeaderBidding.h"
#include "platform/ads/AdMediationSdk.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdMediationManager"};

constexpr Seconds LinearBackoffRetryRate = 30s;
constexpr int LinearRetryMax = 6;
constexpr int DefaultRetryMax = 1;
constexpr int MostDoublings = 6;
/// How long a simulated video takes to "load" after the start.
constexpr double SimulatedLoadSeconds = 15;

constexpr std::pair<StatsProp, int> AverageCpmSamples[] = {
    {StatsProp::average_1, 1}, {StatsProp::average_3, 3}, {StatsProp::average_5, 5}, {StatsProp::average_10, 10}};

bool IsNoFillError(int errorCode) {
    return errorCode == AdErrorInfo::NoFill || errorCode == AdErrorInfo::LoadFailed;
}

void EnqueueForPlayer(game::PlayerCommand command) {
    if (GameState::Player) {
        WrapErrors(Enqueue(std::move(command)));
    }
}

// Takes the waiter out of the map before answering, so code resumed by the answer can register or
// erase one for the same ad unit. A preload or retry that no display waits for has no waiter, and
// then nothing happens.
void AnswerWaiter(std::map<std::string, Promise<bool>>& waiters, const std::string& adUnitId, bool isLoaded) {
    if (const auto waiter = waiters.extract(adUnitId)) {
        waiter.mapped().TrySetResult(isLoaded);
    }
}

/// Nothing once there have been too many failures in a row.
std::optional<Seconds> RetryDelay(const FullScreenAdKind& kind, int failures) {
    // The experiment gives up to 6 retries, 30 seconds apart. Otherwise the delay doubles from 2
    // seconds: failure 3 waits 8 seconds, failure 6 and later ones 64, as far as the remote limit
    // allows. With the default limit of 1, failure 2 already gives up.
    if (ActiveVariant(ExperimentNames::AdLinearRetry) >= 1) {
        return failures > LinearRetryMax ? std::nullopt : std::optional(LinearBackoffRetryRate);
    }
    if (failures > RemoteInt(kind.RetryMaxKey, DefaultRetryMax)) {
        return std::nullopt;
    }
    return Seconds(1 << std::min(failures, MostDoublings));
}

} // namespace

void AdMediationManager::LoadInterstitial(const std::string& adUnitId) {
    Load(_interstitials, adUnitId);
}

void AdMediationManager::LoadRewardedAd(const std::string& adUnitId) {
    Load(_rewardedAds, adUnitId);
}

void AdMediationManager::Load(FullScreenAds& ads, const std::string& configuredAdUnitId) {
    if (configuredAdUnitId.empty()) {
        Log.Error("{}", ads.Kind.NoAdUnit);
        return;
    }
    // A waiting display gets its failure at once instead of sitting out the load limit.
    if (!_hasRegisteredCallbacks) {
        AnswerWaiter(ads.LoadWaiters, configuredAdUnitId, false);
        return;
    }
    // The override comes first because it also adds the placement by which IsAdUnitHighcpm judges
    // the new id.
    const std::string adUnitId = ApplyOverride(configuredAdUnitId);
    ads.Kind.LoadStarted.Count(IsAdUnitHighcpm(adUnitId), {{StatsProp::ad_id, adUnitId}});
    WrapErrors(ads.Kind.Format == AdFormat::Rewarded ? _bidding->RequestAmazonAPSRewardedVideoAd(adUnitId)
                                                     : _bidding->RequestAmazonAPSInterstitialAd(adUnitId));
    AdMediationSdk::Current().Load(ads.Kind.Format, adUnitId);
}

void AdMediationManager::OnAdReady(FullScreenAds& ads, const std::string& adUnitId, const AdInfo& adInfo) {
    const FullScreenAdKind& kind = ads.Kind;
    Log.Info("{} {}", kind.Ready, adUnitId);
    // One entry per ad unit, with the revenue of its latest load. This is the plain revenue, not
    // scaled like estimated_ecpm below, which is enough to rank the ads against each other.
    _loadedInventory.insert_or_assign(adUnitId, AvailableVideoInventory{kind.Format, adUnitId, adInfo.Revenue});

    const bool isHighCpm = IsAdUnitHighcpm(adUnitId);
    StatsProperties properties = LoadSuccessProperties(adUnitId, adInfo);
    properties[StatsProp::estimated_ecpm] = adInfo.Revenue * ImpressionsPerCpm;
    if (GameState::Player) {
        const std::string category = fmt::format("{}_{}", kind.RevenueCategory, isHighCpm ? "high" : "default");
        for (const auto& [property, samples] : AverageCpmSamples) {
            properties[property] = GameState::Player->GetAverageCPM(category, samples);
        }
    }
    kind.LoadSucceeded.Count(isHighCpm, properties);

    if (isHighCpm) {
        const bool isRewarded = kind.Format == AdFormat::Rewarded;
        if (!isRewarded) {
            EnqueueForPlayer(LogIttQualityCommand::Create({.LoadSuccess = true}));
        }
        EnqueueForPlayer(LogHighCPMCommand::Create({.IsRv = isRewarded}));
    }
    // The waiter is answered last because the display may resume within the call and should find
    // the inventory and the retry count up to date.
    ads.RetryAttempts[adUnitId] = 0;
    AnswerWaiter(ads.LoadWaiters, adUnitId, true);
}

void AdMediationManager::OnAdLoadFailed(FullScreenAds& ads, const std::string& adUnitId, const AdErrorInfo& errorInfo) {
    LogMaxError(ads.Kind.FailedToLoad, adUnitId, errorInfo);
    const bool isHighCpm = IsAdUnitHighcpm(adUnitId);
    ads.Kind.LoadFailed.Count(isHighCpm, LoadFailureProperties(adUnitId, errorInfo));
    // Only the two codes of IsNoFillError are recorded as a failed load here; other errors leave
    // the player's record alone.
    if (isHighCpm && ads.Kind.Format == AdFormat::Interstitial && IsNoFillError(errorInfo.Code)) {
        EnqueueForPlayer(LogIttQualityCommand::Create({.LoadSuccess = false}));
    }
    ScheduleRetry(ads, adUnitId);
    AnswerWaiter(ads.LoadWaiters, adUnitId, false);
}

void AdMediationManager::ScheduleRetry(FullScreenAds& ads, const std::string& adUnitId) {
    // The count starts at 0, so the first failure passes 1. Once the retries are used up it keeps
    // growing with later failed loads, and no retry is planned until OnAdReady sets it back.
    if (const std::optional<Seconds> delay = RetryDelay(ads.Kind, ++ads.RetryAttempts[adUnitId])) {
        Delay(*delay).OnCompleted(Guarded(this, [this, &ads, adUnitId] { Load(ads, adUnitId); }));
    }
}

/// The SDK outlives a restart, and may still hold an ad from before the player withdrew consent.
bool AdMediationManager::IsReady(AdFormat format, const std::string& adUnitId) const {
    return _hasRegisteredCallbacks && AdMediationSdk::Current().IsReady(format, adUnitId);
}

/// An ad that is loaded may be shown even if its placement has been disabled since.
std::optional<AdPlacementSettings> AdMediationManager::GetFirstReady(const FullScreenAdKind& kind,
                                                                     const char* friendlyName) const {
    for (const AdPlacementSettings& placement : GetMappedPlacements(friendlyName, false)) {
        if (IsReady(kind.Format, placement.PlacementName)) {
            return placement;
        }
    }
    return std::nullopt;
}

/// Under its experiment: the placement of the best-paying ad `among` a format or all, if that is a ready one of `kind`.
std::optional<AdPlacementSettings> AdMediationManager::GetBestPayingReady(const FullScreenAdKind& kind,
                                                                          std::optional<AdFormat> among) const {
    const AvailableVideoInventory* const best = GetBestInventory(among);
    // The best ad must itself be of this kind: if a rewarded ad at 4 leads an interstitial at 3,
    // asking for interstitials among all formats gives nothing. The SDK is asked too, since an
    // inventory entry only tells that the ad was loaded at some time.
    if (ActiveVariant(ExperimentNames::OptimizeVideoAdsCPM) <= 0 || !best || best->Format != kind.Format ||
        !IsReady(kind.Format, best->AdUnitId)) {
        return std::nullopt;
    }
    // Turns the ad unit back into a placement. One that stands in both lists is reported under the
    // high-CPM name, and one in neither gives nothing.
    for (const char* const friendlyName : {kind.HighCpmPlacement, kind.DefaultPlacement}) {
        for (const AdPlacementSettings& placement : GetMappedPlacements(friendlyName, false)) {
            if (placement.PlacementName == best->AdUnitId) {
                return placement;
            }
        }
    }
    return std::nullopt;
}

std::optional<AdPlacementSettings> AdMediationManager::GetReady(const FullScreenAdKind& kind) const {
    // Without the experiment this gives nothing, and the high-CPM placement is tried before the
    // default one, each in list order.
    if (auto bestPaying = GetBestPayingReady(kind, kind.Format)) {
        return bestPaying;
    }
    if (auto highCpm = GetFirstReady(kind, kind.HighCpmPlacement)) {
        return highCpm;
    }
    return GetFirstReady(kind, kind.DefaultPlacement);
}

bool AdMediationManager::IsRewardedVideoAvailable() const {
    if (Environment::Current->DoSimulatedAds()) {
        return Clock::Realtime() > SimulatedLoadSeconds;
    }
    // With no rewarded ad ready, any ready interstitial makes an offer among the first videos, and
    // later only a high-CPM one does.
    return IsRewardedAdReady() || (IsAmongFirstVideos() ? IsInterstitialReady() : IsHighCPMInterstitialReady());
}

bool AdMediationManager::IsRewardedAdReady() const {
    return !DebugDisableHighCpmRewardedAd() && GetReady(RewardedKind);
}

bool AdMediationManager::IsHighCPMRewardedAdReady() const {
    return GetFirstReady(RewardedKind, AdPlacementHighCPMRewardedVideo).has_value();
}

bool AdMediationManager::IsInterstitialReady() const {
    return GetReady(InterstitialKind).has_value();
}

bool AdMediationManager::IsHighCPMInterstitialReady() const {
    return GetFirstReady(InterstitialKind, AdPlacementHighCPMInterstitial).has_value();
}

} // namespace glimmer
