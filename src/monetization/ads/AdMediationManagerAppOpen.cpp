/*
 * Loads and shows the ad that covers the return to the app. `LoadAppOpenAd` requests one,
 * `CanShowAppOpenAd` decides whether it may appear after the given absence, and
 * `ShowAppOpenAdIfReady` shows it. Closing the ad requests the next one, which keeps the cycle
 * going. The view id stored at the show is read again when the SDK reports the impression.
 */
#include "monetization/ads/AdMediationManager.h"

#include "base/GameConstants.h"
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "common/Guid.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/AdTuningComponent.h"
#include "platform/ads/AdMediationSdk.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdMediationManager"};

constexpr int FakeLoadEndMillis = 200;

// Both bounds are inclusive, and a maximum of 0 or less means no upper limit. With a minimum of 30
// and a maximum of 0, 29 seconds fail while 30 and 5000 pass. Without the component, any absence
// will do.
bool IsInSuspendWindow(float suspendDuration) {
    const auto& components = ET::Require(KnownETs::FeatureAppOpenAds).components();
    if (!components.has_app_open_ad()) {
        return true;
    }
    const float longest = components.app_open_ad().max_suspend_duration_seconds();
    return suspendDuration >= components.app_open_ad().min_suspend_duration_seconds() &&
           (longest <= 0 || suspendDuration <= longest);
}

} // namespace

void AdMediationManager::RegisterAppOpenCallbacks() {
    AdCallbacks& callbacks = AdMediationSdk::Current().Callbacks(AdFormat::AppOpen);
    callbacks.Loaded.Subscribe(this, [](const std::string& adUnitId, const AdInfo& adInfo) {
        Log.Info("App open ad ready {}", adUnitId);
        Stats::Count(StatsAction::app_open_ad_load_succeeded, LoadSuccessProperties(adUnitId, adInfo));
    });
    callbacks.LoadFailed.Subscribe(this, [](const std::string& adUnitId, const AdErrorInfo& errorInfo) {
        LogMaxError("Failed to load app open ad", adUnitId, errorInfo);
        Stats::Count(StatsAction::app_open_ad_load_failed, LoadFailureProperties(adUnitId, errorInfo));
    });
    callbacks.DisplayFailed.Subscribe(this,
                                      [](const std::string& adUnitId, const AdErrorInfo& errorInfo, const AdInfo&) {
                                          LogMaxError("Failed to display app open ad", adUnitId, errorInfo);
                                      });
    // The id is looked up when the event arrives, not when it is subscribed, so it belongs to the
    // latest show.
    callbacks.Displayed.Subscribe(this, [this](const std::string& adUnitId, const AdInfo& adInfo) {
        Stats::Count(StatsAction::app_open_ad_impression, {{StatsProp::placement, "loading_screen"},
                                                           {StatsProp::ad_source, adInfo.NetworkName},
                                                           {StatsProp::ad_unit_name, adUnitId},
                                                           {StatsProp::ad_id, _lastViewIds[AdFormat::AppOpen]}});
    });
    callbacks.Hidden.Subscribe(this, &AdMediationManager::OnAppOpenDismissedEvent);
}

void AdMediationManager::LoadAppOpenAd() {
    const auto placement = GetFirstEnabledMappedPlacement(AdPlacementAppOpen);
    // An ad that is already loaded is not requested again, so this may be called after each
    // dismissal and whenever the experiments are handled.
    if (_hasRegisteredCallbacks && placement && !IsReady(AdFormat::AppOpen, placement->PlacementName)) {
        Stats::Count(StatsAction::app_open_ad_load_started, StatsProp::ad_id, placement->PlacementName);
        AdMediationSdk::Current().Load(AdFormat::AppOpen, placement->PlacementName);
    }
}

bool AdMediationManager::CanShowAppOpenAd(float suspendDuration) const {
    const auto placement = GetFirstEnabledMappedPlacement(AdPlacementAppOpen);
    // The placement test must stay first, since later terms dereference it. The player is used
    // unchecked. Requirements and tuning are asked last, once an ad is ready and the absence fits.
    return placement && !IsAdFreeTime() && GameConstants::AreAdsEnabled && !GameState::Player->AreAdsDisabled() &&
           IsReady(AdFormat::AppOpen, placement->PlacementName) && IsInSuspendWindow(suspendDuration) &&
           RequirementManager::CheckFeature(KnownETs::FeatureAppOpenAds) &&
           AdTuningComponent::ShouldShow(KnownETs::FeatureAppOpenAds).ShouldShow;
}

void AdMediationManager::ShowAppOpenAdIfReady(float suspendDuration) {
    if (CanShowAppOpenAd(suspendDuration)) {
        // The new id must be stored before `Show`, because the impression handler reports whatever
        // id is held then.
        _lastViewIds[AdFormat::AppOpen] = NewGuid();
        AdMediationSdk::Current().Show(AdFormat::AppOpen, GetFirstAdUnitId(AdPlacementAppOpen, "app open"));
    }
}

void AdMediationManager::OnAppOpenDismissedEvent() {
    // The game root may be gone by the time the ad closes. The next ad is requested in either
    // case.
    if (GameRoot::Current) {
        WrapErrors(GameRoot::Current->EndFakeLoad(FakeLoadEndMillis));
    }
    LoadAppOpenAd();
}

} // namespace glimmer
