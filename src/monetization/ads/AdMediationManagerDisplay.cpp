/*
 * Shows a full-screen ad and turns the SDK's separate events into one awaited result. A request
 * picks an ad that is ready, or loads the default one and waits, then shows it and waits for the
 * close and, with a rewarded video, for the reward. The coroutines and the event handlers meet in
 * promises, which Show creates before it calls the SDK and the close, failure and reward events
 * complete. A request for a rewarded video may be served by an interstitial instead, which then
 * earns the reward by having been shown.
 */
#include "monetization/ads/AdMediationManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/logging/BugSnagManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/AdSupport.h"
#include "platform/ads/AdMediationSdk.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdMediationManager"};

/// Some networks send the reward only after the close.
constexpr Seconds RewardGracePeriod = 500ms;

// Keeps what the caller has filled in so far and adds only the reason, so a video closed early
// still reports ShownSuccessfully along with "closed".
VideoAdDisplayResult Ended(VideoAdDisplayResult result, const char* outcome) {
    result.ErrorMessage = outcome;
    return result;
}

void LeaveBreadCrumb(std::string_view message) {
    if (ServiceLocator::BugSnag) {
        ServiceLocator::BugSnag->LogBreadCrumb(message);
    }
}

// Empties the slot before it sets the result, so code that resumes at once can already put a new
// promise there. A second event for the same show, or one that nobody waits for, finds the slot
// empty and does nothing.
template <class T>
void Complete(std::optional<Promise<T>>& pending, T outcome) {
    if (const auto promise = std::exchange(pending, std::nullopt)) {
        promise->TrySetResult(std::move(outcome));
    }
}

} // namespace

Task<VideoAdDisplayResult> AdMediationManager::DisplayVideoInterstitial(std::string uniqueId, std::string trigger) {
    LeaveBreadCrumb("interstitial-video-start");
    return Display(AdFormat::Interstitial, std::move(trigger), std::move(uniqueId));
}

Task<VideoAdDisplayResult> AdMediationManager::DisplayRewardedVideo(std::string source, std::string uniqueId) {
    // Chosen before the increment below, so the count it reads does not include this video. With a
    // FauxInterstitialCount of 3, the counts 0, 1 and 2 are among the first videos and 3 is not.
    const FauxChoice faux = ChooseFauxInterstitial();
    if (AnalyticsManager* const analytics = ServiceLocator::Analytics.Get()) {
        faux.IsFaux ? analytics->LogInterstitial(source) : analytics->LogRewardedVideo(source);
    }
    WrapErrors(Enqueue(
        SetFlagCommand::CreateIncrement(*GameState::Player, {.FlagName = Player::Flag_WatchedRV, .Amount = 1})));
    LeaveBreadCrumb("rewarded-video-start");
    if (!faux.IsFaux) {
        co_return co_await Display(AdFormat::Rewarded, source, uniqueId);
    }
    // This runs as an interstitial throughout, with that format's IsDisplaying flag, limits and
    // messages. It waits for no reward event, hence the reward rests on ShownSuccessfully.
    VideoAdDisplayResult result = co_await DisplayVideoInterstitial(uniqueId, "ITT_AS_RV" + source);
    result.IsRvFauxItt = true;
    result.IsRvFauxIttHighCPM = faux.IsHighCPM;
    result.ShouldReward = result.ShownSuccessfully;
    co_return result;
}

/// An interstitial stands in for the video when it pays better, and for the player's first few.
AdMediationManager::FauxChoice AdMediationManager::ChooseFauxInterstitial() const {
    FauxChoice choice;
    // A ready high-CPM rewarded ad rules out both reasons here. Otherwise a high-CPM interstitial
    // is enough at any time, a default one only for the first videos.
    if (!IsHighCPMRewardedAdReady()) {
        choice.IsHighCPM = IsHighCPMInterstitialReady();
        choice.IsFaux = choice.IsHighCPM || (IsAmongFirstVideos() && IsInterstitialReady());
    }
    // This can still prefer an interstitial to a ready high-CPM video, if it pays best of all
    // formats. Display then picks the same ad, since the best of all is also the best of its own
    // format.
    if (const auto bestOfAll = GetBestPayingReady(InterstitialKind, std::nullopt)) {
        choice.IsFaux = true;
        choice.IsHighCPM |= IsAdUnitHighcpm(bestOfAll->PlacementName);
    }
    return choice;
}

// The offer of a video and its display count the videos alike: a player who has never watched one has watched none,
// so an interstitial that the display would not show in its place offers no video either.
bool AdMediationManager::IsAmongFirstVideos() const {
    return GameState::Player->GetFlag(Player::Flag_WatchedRV) < _frequency.FauxInterstitialCount();
}

Task<VideoAdDisplayResult> AdMediationManager::Display(AdFormat format, std::string trigger, std::string uniqueId) {
    FullScreenAds& ads = AdsOf(format);
    const FullScreenAdKind& kind = ads.Kind;
    VideoAdDisplayResult result{.ViewId = uniqueId};
    // One show per format at a time: Viewed has room for a single promise, and a second show would
    // replace the one that the first still waits on.
    if (ads.IsDisplaying) {
        Log.Error("Can't show an ad for {} while another is being shown", trigger);
        co_return Ended(result, "already_displaying");
    }
    const ScopeGuard displaying = HoldFlag(ads.IsDisplaying);
    _lastViewIds[format] = uniqueId;

    const std::optional<AdPlacementSettings> ready = GetReady(kind);
    // With no ad ready, only the first enabled default placement is loaded on demand; the high-CPM
    // placement is not tried.
    const auto placement = ready ? ready : GetFirstEnabledMappedPlacement(kind.DefaultPlacement);
    if (!placement) {
        Log.Error("{}", kind.NoPlacements);
        co_return Ended(result, "no_placements");
    }
    const std::string& adUnitId = placement->PlacementName;
    result.StatsPlacementName = GetStatsPlacementName(*placement);

    switch (ready ? LoadOutcome::Loaded : co_await LoadAndWait(format, adUnitId)) {
    case LoadOutcome::Cancelled:
        Log.Error("Task cancelled loading ad for {}", adUnitId);
        co_return Ended(result, kind.LoadCancelled);
    case LoadOutcome::Failed:
        Log.Error("Failed loading ad for {}", adUnitId);
        result.DidTimeOut = format == AdFormat::Rewarded;
        co_return Ended(result, kind.LoadRefused);
    case LoadOutcome::TimedOut:
        Log.Error("Timed out while loading ad for {}", adUnitId);
        result.DidTimeOut = true;
        co_return Ended(result, kind.LoadTimedOut);
    case LoadOutcome::Loaded:
        break;
    }
    co_return co_await Show(format, {adUnitId, trigger, uniqueId}, result);
}

Task<AdMediationManager::LoadOutcome> AdMediationManager::LoadAndWait(AdFormat format, std::string adUnitId) {
    FullScreenAds& ads = AdsOf(format);
    // The task is taken before Load, which may answer the waiter and remove it within the call
    // when the callbacks are not registered.
    const Task<bool> loaded = ads.LoadWaiters[adUnitId].GetTask();
    const ScopeGuard waiting([&] { ads.LoadWaiters.erase(adUnitId); });
    Load(ads, adUnitId);
    co_await WhenAny({loaded, Delay(ads.Kind.LoadLimit)});
    // The task is asked rather than the delay, so a load that ends just as the limit runs out
    // still counts.
    if (!loaded.IsCompleted()) {
        co_return LoadOutcome::TimedOut;
    }
    if (loaded.IsCancelled()) {
        co_return LoadOutcome::Cancelled;
    }
    co_return loaded.Result() ? LoadOutcome::Loaded : LoadOutcome::Failed;
}

/// Only a view that succeeds stays in the map, for the revenue event to take.
Task<VideoAdDisplayResult> AdMediationManager::Show(AdFormat format, AdViewInfo view, VideoAdDisplayResult result) {
    FullScreenAds& ads = AdsOf(format);
    const bool isRewarded = format == AdFormat::Rewarded;
    // Both promises must exist before the SDK is called, or an early event would find no slot to
    // complete.
    const Task<AdTaskResult> viewed = ads.Viewed.emplace().GetTask();
    const Task<AdTaskResult> reward =
        isRewarded ? _rewardedVideoGrantPromise.emplace().GetTask() : Task<AdTaskResult>();
    // Queued before the show because revenue can be paid while the ad is still open. The guard
    // takes the view out again on each exit but a successful one.
    _adUnitIdToAdViewInfoMap[view.AdUnitId].push_back(view);
    ScopeGuard unsuccessful([&] { RemoveFromViewInfoMap(view); });

    AdMediationSdk::Current().Show(format, view.AdUnitId);
    co_await WhenAny({viewed});
    if (viewed.IsCancelled()) {
        Log.Error("Task cancelled displaying ad for {}", view.AdUnitId);
        co_return Ended(result, ads.Kind.DisplayCancelled);
    }
    // Fetches the next ad for this unit once the view has ended, even if the display failed; a
    // cancelled view skips it.
    Load(ads, view.AdUnitId);

    const AdTaskResult outcome = viewed.Result();
    result.AdInfo = outcome.AdInfo;
    // A reward that has already arrived outweighs a report that the display failed: the video then
    // counts as shown.
    if (!outcome.DidShow && !reward.IsCompleted()) {
        if (!isRewarded) {
            Log.Error("Failed displaying ad for {}", view.AdUnitId);
        }
        result.ErrorInfo = outcome.ErrorInfo;
        co_return Ended(result, "failed_to_display");
    }
    result.ShownSuccessfully = true;
    if (isRewarded) {
        result = co_await AwaitReward(reward, view.AdUnitId, result);
    } else {
        result.FinishedSuccessfully = true;
        result.ErrorMessage = "succeeded";
    }
    if (result.FinishedSuccessfully) {
        unsuccessful.Dismiss();
    }
    co_return result;
}

Task<VideoAdDisplayResult> AdMediationManager::AwaitReward(Task<AdTaskResult> reward, std::string adUnitId,
                                                           VideoAdDisplayResult result) {
    // The view has ended by now. A reward that came first ends the wait at once; otherwise it has
    // 500 ms to arrive before the video counts as closed early.
    co_await WhenAny({reward, Delay(RewardGracePeriod)});
    if (reward.IsCancelled()) {
        Log.Error("Task cancelled granting ad for {}", adUnitId);
        co_return Ended(result, "cancelled_granting_rv");
    }
    if (!reward.IsCompleted()) {
        Log.Error("Failed to complete ad - likely user closed out");
        co_return Ended(result, "closed");
    }
    result.FinishedSuccessfully = result.ShouldReward = true;
    result.AdInfo = reward.Result().AdInfo;
    co_return result;
}

// The end of a rewarded video is logged at the level that reaches the log service.
void AdMediationManager::OnAdClosed(FullScreenAds& ads, const std::string& adUnitId, const AdInfo& adInfo) {
    if (ads.Kind.Format == AdFormat::Rewarded) {
        Log.Error("Rewarded video closed {}", adUnitId);
    } else {
        Log.Info("Finished showing interstitial ad {}", adUnitId);
    }
    Complete(ads.Viewed, {true, adInfo});
}

void AdMediationManager::RewardVideoRewardedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    Log.Error("Rewarded video completed {}", adUnitId);
    Complete(_rewardedVideoGrantPromise, {true, adInfo});
}

void AdMediationManager::OnAdFailedToDisplay(FullScreenAds& ads, const std::string& adUnitId,
                                             const AdErrorInfo& errorInfo, const AdInfo& adInfo) {
    LogMaxError(ads.Kind.FailedToDisplay, adUnitId, errorInfo);
    Complete(ads.Viewed, {false, adInfo, errorInfo});
}

/// The view is gone already if its revenue was paid before the player closed it.
// The newest of equal views goes: one added twice is removed once per failed show.
void AdMediationManager::RemoveFromViewInfoMap(const AdViewInfo& view) {
    const std::string wanted =
        fmt::format("adUnitId: {} trigger: {} viewId: {}", view.AdUnitId, view.Trigger, view.ViewId);
    const auto list = _adUnitIdToAdViewInfoMap.find(view.AdUnitId);
    if (list == _adUnitIdToAdViewInfoMap.end()) {
        Log.Error("Attempted to remove from adViewInfo map for an ad unit that isn't there, {}", wanted);
        return;
    }
    std::vector<AdViewInfo>& views = list->second;
    // The search runs from the back, and base() points one past the element found. For the views
    // a, b, a and a wanted a, base() is at index 3 and index 2 is erased. With no match base()
    // equals begin().
    if (const auto found = std::ranges::find(views | std::views::reverse, view); found.base() != views.begin()) {
        views.erase(std::prev(found.base()));
        return;
    }
    // AddOldestView leaves an empty list behind when it takes the last view, which is a different
    // case from an ad unit without a list.
    if (views.empty()) {
        Log.Error("Attempted to remove from adViewInfo map from an empty trigger map, {}", wanted);
        return;
    }
    std::vector<std::string> others;
    for (const AdViewInfo& other : views) {
        others.push_back(
            fmt::format("{{AdUnitId: {} Trigger: {} ViewId: {}}}", other.AdUnitId, other.Trigger, other.ViewId));
    }
    Log.Error("Attempted to remove from adViewInfo map an adViewInfo that is missing, {} adViewInfos: {}", wanted,
              Join(others, ", "));
}

} // namespace glimmer
