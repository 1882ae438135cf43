/*
 * Keeps the banner and the MRec ad on screen through the mediation SDK's views and turns their
 * load and revenue callbacks into stats. The calls that touch a view first ask GetViewPlacement
 * for the placement, so the SDK is left alone until callbacks are registered and an enabled
 * placement is mapped. A view is created once, on first use, and later calls show or hide that
 * same view. The banner's flags are shared by these calls and the load callbacks: one records that
 * the view exists, one that somebody wants it shown, one that an ad has loaded into it.
 */
#include "monetization/ads/AdMediationManager.h"

#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "common/Guid.h"
#include "common/Parse.h"
#include "engine/core/Logger.h"
#include "engine/scene/Window.h"
#include "engine/ui/HtmlColor.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/HeaderBidding.h"
#include "monetization/ads/MainAdBanner.h"
#include "platform/ads/AdMediationSdk.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdMediationManager"};

// In density-independent pixels, which are screen pixels at this density.
constexpr float PhoneBannerHeight = 50;
constexpr float TabletBannerHeight = 90;
constexpr float BaseDotsPerInch = 160;

/// In the order of `AdViewPosition`.
constexpr std::array PositionNames{"TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
                                   "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};

// Accepts a position by name or by index, so "TopRight" and "2" both give the third entry. The
// cast is right only while PositionNames keeps the order of the enum. An empty setting takes the
// fallback silently, while text that matches nothing, such as "9", is logged first.
AdViewPosition PositionOf(const AdPlacementSettings& placement, std::string_view viewName, AdViewPosition fallback) {
    const std::string& text = placement.PlacementPosition;
    for (int index = 0; const char* const name : PositionNames) {
        if (text == name || TryParseInt(text) == index) {
            return static_cast<AdViewPosition>(index);
        }
        ++index;
    }
    if (!text.empty()) {
        Log.Error("Failed to parse PlacementPosition in {} settings: {}", viewName, text);
    }
    return fallback;
}

// A missing or unreadable colour gives one with zero alpha, so the view gets a transparent
// background. Only the unreadable one is logged.
Color BackgroundOf(const AdPlacementSettings& placement) {
    const std::optional<Color> color = TryParseHtmlColor(placement.PlacementColor);
    if (!color && !placement.PlacementColor.empty()) {
        Log.Error("Failed to parse PlacementColor in banner settings: {}", placement.PlacementColor);
    }
    return color.value_or(Color().WithAlpha(0));
}

} // namespace

void AdMediationManager::RegisterViewCallbacks() {
    // Banner loads go to methods because they also change the banner's flags. The MRec keeps no
    // such state, so lambdas that count or log are enough.
    AdCallbacks& banner = AdMediationSdk::Current().Callbacks(AdFormat::Banner);
    banner.Loaded.Subscribe(this, &AdMediationManager::OnBannerAdLoadedEvent);
    banner.LoadFailed.Subscribe(this, &AdMediationManager::OnBannerAdLoadFailed);

    AdCallbacks& rectangle = AdMediationSdk::Current().Callbacks(AdFormat::MRec);
    rectangle.Loaded.Subscribe(this, [this](const std::string& adUnitId, const AdInfo& adInfo) {
        RecordPresented(AdFormat::MRec, StatsAction::mrec_impression, adUnitId, adInfo);
    });
    rectangle.LoadFailed.Subscribe(this, [](const std::string& adUnitId, const AdErrorInfo& errorInfo) {
        Log.Error("Failed to load MREC ad {} - {}", adUnitId, ToString(errorInfo));
    });
}

/// A view loads ads by itself, so there is none without consent.
std::optional<AdPlacementSettings> AdMediationManager::GetViewPlacement(const char* friendlyName) const {
    return _hasRegisteredCallbacks ? GetFirstEnabledMappedPlacement(friendlyName) : std::nullopt;
}

void AdMediationManager::RenderBannerAd() {
    const auto placement = GetViewPlacement(AdPlacementMainAdBar);
    // The placement is tested first, so a call that comes too early leaves the flag false and a
    // later call can still succeed. Once the flag is set, repeated calls stop here until the
    // banner is hidden or destroyed.
    if (!placement || std::exchange(_isBannerAttemptingToShow, true)) {
        return;
    }
    AdMediationSdk& sdk = AdMediationSdk::Current();
    const std::string adUnitId = ApplyOverride(placement->PlacementName);
    // Runs once for each life of the view. The bid request is started before CreateView because a
    // view begins to load by itself once it exists. After a mere hide this block is skipped and
    // only ShowView runs.
    if (!std::exchange(_isBannerInitted, true)) {
        WrapErrors(_bidding->RequestAmazonAPSBannerAd(adUnitId));
        sdk.CreateView(AdFormat::Banner, adUnitId, GetBannerPosition());
        sdk.SetViewBackground(adUnitId, BackgroundOf(*placement));
    }
    sdk.ShowView(adUnitId);
}

// Asks for the placement without the callback check of GetViewPlacement, so callers get a position
// even before callbacks are registered, and TopCenter where no placement is mapped.
AdViewPosition AdMediationManager::GetBannerPosition() const {
    const auto placement = GetFirstEnabledMappedPlacement(AdPlacementMainAdBar);
    return placement ? PositionOf(*placement, "banner", AdViewPosition::TopCenter) : AdViewPosition::TopCenter;
}

void AdMediationManager::HideBannerAd() {
    if (_isBannerAttemptingToShow) {
        ForceHideBannerAd();
    }
}

void AdMediationManager::ForceHideBannerAd() {
    // The flags are cleared before the placement is looked up, so the next RenderBannerAd can go
    // ahead even if there was no view to hide. _isBannerInitted stays as it is, since the view
    // still exists and is to be reused.
    _isBannerAttemptingToShow = _isBannerRendered = false;
    if (const auto placement = GetViewPlacement(AdPlacementMainAdBar)) {
        AdMediationSdk::Current().HideView(placement->PlacementName);
    }
}

void AdMediationManager::DestroyBannerAd() {
    if (const auto placement = GetViewPlacement(AdPlacementMainAdBar); placement && _isBannerInitted) {
        // Clearing _isBannerInitted makes the next RenderBannerAd request a bid and create a view
        // again. With no placement, or no view created, nothing changes here.
        _isBannerInitted = _isBannerAttemptingToShow = _isBannerRendered = false;
        AdMediationSdk::Current().DestroyView(placement->PlacementName);
    }
}

float AdMediationManager::GetBannerHeight() {
    if (!GetFirstEnabledMappedPlacement(AdPlacementMainAdBar)) {
        return 0;
    }
    // Zero means not yet computed; afterwards the first result is kept, so a later change of
    // density has no effect. At 320 dots per inch a phone banner is 50 * 320 / 160 = 100 pixels
    // high and a tablet banner 180.
    if (_bannerHeight == 0) {
        const float height = AdMediationSdk::Current().IsTablet() ? TabletBannerHeight : PhoneBannerHeight;
        _bannerHeight = height * Window::DotsPerInch() / BaseDotsPerInch;
    }
    return _bannerHeight;
}

/// Each refresh comes as a new load, and counts as a new impression.
void AdMediationManager::OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    _isBannerRendered = true;
    // The load can arrive while no banner object or analytics service exists, so both are tested
    // before use. The impression stat below is counted either way.
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->OnBannerAdLoaded();
    }
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->LogBannerImpression(AdPlacementMainAdBar);
    }
    RecordPresented(AdFormat::Banner, StatsAction::banner_impression, adUnitId, adInfo);
}

void AdMediationManager::OnBannerAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& errorInfo) {
    Log.Error("Failed to load banner ad {} - {}", adUnitId, ToString(errorInfo));
    // Only the rendered flag is cleared. The banner is still wanted, so HideBannerAd keeps working
    // and RenderBannerAd does not start a second attempt.
    _isBannerRendered = false;
}

void AdMediationManager::OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
    const Vector2 banner = AdMediationSdk::Current().ViewSize(adUnitId);
    const Vector2 screen = Window::Size();
    // The ratios are width over height: a 320 by 50 banner gives 6.4, and a screen in portrait
    // gives a value below 1.
    OnAdRevenuePaidEvent(AdFormat::Banner, adUnitId, adInfo,
                         {{StatsProp::banner_width, banner.X},
                          {StatsProp::banner_height, banner.Y},
                          {StatsProp::banner_aspect_ratio, banner.X / banner.Y},
                          {StatsProp::screen_width, static_cast<int>(screen.X)},
                          {StatsProp::screen_height, static_cast<int>(screen.Y)},
                          {StatsProp::screen_aspect_ratio, screen.X / screen.Y}});

    // RenderBannerAd requests a bid only when it creates the view. In variant 1 another is
    // requested after each paid impression, under the same overridden ad unit id.
    const auto placement = GetViewPlacement(AdPlacementMainAdBar);
    if (placement && ActiveVariant(ExperimentNames::ApsRequestBanner) == 1) {
        WrapErrors(_bidding->RequestAmazonAPSBannerAd(ApplyOverride(placement->PlacementName)));
    }
}

void AdMediationManager::RecordPresented(AdFormat format, StatsAction impression, const std::string& adUnitId,
                                         const AdInfo& adInfo) {
    // Each impression gets a fresh id, which replaces the previous one of the same format. The
    // stat below therefore carries the very id that _lastViewIds holds afterwards.
    const std::string& viewId = _lastViewIds[format] = NewGuid();
    Stats::Count(impression, {{StatsProp::placement, adInfo.Placement},
                              {StatsProp::ad_source, adInfo.NetworkName},
                              {StatsProp::ad_unit_name, adUnitId},
                              {StatsProp::ad_id, viewId}});
}

void AdMediationManager::InitializeMRecAdIfNotInitialized() {
    const auto placement = GetViewPlacement(AdPlacementMRec);
    // The placement is tested before the flag is set, so a call without one does not use up the
    // single creation.
    if (placement && !std::exchange(_isMRecInitted, true)) {
        AdMediationSdk::Current().CreateView(AdFormat::MRec, placement->PlacementName,
                                             PositionOf(*placement, "MRec", AdViewPosition::BottomCenter));
    }
}

void AdMediationManager::RenderMRecAd() {
    if (const auto placement = GetViewPlacement(AdPlacementMRec)) {
        // Creation has to come before ShowView; on later calls it does nothing.
        InitializeMRecAdIfNotInitialized();
        AdMediationSdk::Current().ShowView(placement->PlacementName);
    }
}

void AdMediationManager::HideMRecAd() {
    // _isMRecInitted stays set, so the next RenderMRecAd shows this same view again.
    if (const auto placement = GetViewPlacement(AdPlacementMRec)) {
        AdMediationSdk::Current().HideView(placement->PlacementName);
    }
}

void AdMediationManager::DestroyMrecAd() {
    if (const auto placement = GetViewPlacement(AdPlacementMRec)) {
        AdMediationSdk::Current().DestroyView(placement->PlacementName);
    }
}

void AdMediationManager::PauseMRECRefresh() {
    const auto placement = GetViewPlacement(AdPlacementMRec);
    // Only the first call gets through. It creates the view if nobody has yet, so that there is
    // something whose refresh can be stopped.
    if (placement && !std::exchange(_isMrecPaused, true)) {
        InitializeMRecAdIfNotInitialized();
        AdMediationSdk::Current().StopAutoRefresh(placement->PlacementName);
    }
}

void AdMediationManager::TriggerMrecReload() {
    // Loads by hand only while automatic refresh is stopped. The paused flag is left set, so each
    // further call loads once more.
    if (const auto placement = GetViewPlacement(AdPlacementMRec); placement && _isMrecPaused) {
        AdMediationSdk::Current().Load(AdFormat::MRec, placement->PlacementName);
    }
}

} // namespace glimmer
