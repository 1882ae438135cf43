#pragma once

#include "base/analytics/Stats.h"
#include "engine/core/Task.h"
#include "monetization/ads/AdFrequency.h"
#include "monetization/ads/AdSettings.h"
#include "monetization/ads/VideoAdDisplayResult.h"
#include "platform/ads/AdMediationSdk.h"

#include <set>

namespace glimmer {

class HeaderBidding;
struct FullScreenAdKind;

/// Loads and shows the game's ads through the mediation SDK, and reports what they earn. Features ask it what is
/// ready, and show full-screen ads through SpawnAds.h. Until `Init` has found ads enabled and consented to, nothing is
/// ready and nothing loads. Each section below is implemented in the file it names.
class AdMediationManager final : public Object {
public:
    // The friendly names under which the configuration lists ad units.
    static constexpr char AdPlacementRewardedVideo[] = "RewardedVideo";
    static constexpr char AdPlacementHighCPMRewardedVideo[] = "HighCPMRewardedVideo";
    static constexpr char AdPlacementOtherInterstitial[] = "OtherInterstitial";
    static constexpr char AdPlacementHighCPMInterstitial[] = "HighCPMInterstitial";
    static constexpr char AdPlacementMainAdBar[] = "MainAdBar";
    static constexpr char AdPlacementAppOpen[] = "AppOpen";
    static constexpr char AdPlacementMRec[] = "MRec";

    static constexpr char HighCpmITTTierLow[] = "Low";
    static constexpr char HighCpmITTTierMedium[] = "Medium";
    static constexpr char HighCpmRTTTierHigh[] = "High";
    static constexpr char HighCpmITTTierHighest[] = "Highest";

    // Life cycle (AdMediationManager.cpp)

    AdMediationManager();

    /// Waits for the player's consent. False only when there is no configuration.
    Task<bool> Init();
    void OnPlayerExperimentsLoaded();
    /// Takes the pacing of the discovery answer now held in place of the one that `Init` read.
    void ReadFrequencyAgain();
    /// Ends the manager: displays under way finish as cancelled, and no retry or callback follows.
    void TearDown();

    const RuntimeAdFrequency& Frequency() const { return _frequency; }

    void OnHighCPMITTLeveredUp() { _canHighITTRVLeverDown = true; }
    void OnHighCPMITTLeveredDown() { _canHighITTRVLeverDown = false; }
    bool CanHighITTRVLeverDown() const { return _canHighITTRVLeverDown; }

    /// Also sets them as user properties of the product analytics.
    static std::vector<std::string> MaxTargettingKeywords();
    /// Whether the player consented to the social network's ads; nothing while it is unknown.
    static std::optional<bool> GetMetaAdditionalConsentStatus();
    /// Follows the player's answer to the question whether apps may track them.
    static void SetAdvertiserTracking(bool enabled);

    // For developers. The debuggers open once the SDK has started.
    bool DebugDisableHighCpmRewardedAd() const;
    void SetDebugDisableHighCpmRewardedAd(bool disable) { _debugDisableHighCpmRewardedAd = disable; }
    void ShowMediationDebugger();
    void ShowCreativeDebugger();
    /// Logs the best-paying of four made-up loaded ads, among the interstitials and among all, on an inventory of its
    /// own: both lines name "B". The live inventory is left alone.
    void TestAdInventory() const;

    // Placements (AdMediationManagerPlacements.cpp)

    AdPlacements GetMappedPlacements(const std::string& friendlyPlacementName, bool excludeDisabledPlacements) const;
    std::optional<AdPlacementSettings> GetFirstEnabledMappedPlacement(const std::string& friendlyPlacementName) const;
    AdPlacements GetPlacementsFromAdUnitId(const std::string& adUnitId) const;
    static std::string GetStatsPlacementName(const AdPlacementSettings& placement);
    std::optional<std::string> GetStatsPlacementNameFromAdUnitId(const std::string& adUnitId) const;
    bool IsAdUnitHighcpm(const std::string& adUnitId) const;

    // Empty, with an error logged, where no placement is enabled.
    std::string GetDefaultRewardedAdId() const;
    std::string GetDefaultInterstitialAdId() const;
    std::string GetHighCPMRewardedAdId() const;
    std::string GetHighCPMInterstitialAdId() const;

    // Loading full-screen ads (AdMediationManagerLoading.cpp)

    void LoadInterstitial(const std::string& adUnitId);
    void LoadRewardedAd(const std::string& adUnitId);

    /// Whether a feature may offer a video now, be it a rewarded ad or an interstitial in its place.
    bool IsRewardedVideoAvailable() const;
    bool IsRewardedAdReady() const;
    bool IsHighCPMRewardedAdReady() const;
    bool IsHighCPMRewardedAdSlotReady() const { return IsHighCPMRewardedAdReady() || IsHighCPMInterstitialReady(); }
    bool IsInterstitialReady() const;
    bool IsHighCPMInterstitialReady() const;

    // Showing them (AdMediationManagerDisplay.cpp). A second display of a kind is refused while the first lasts.

    Task<VideoAdDisplayResult> DisplayVideoInterstitial(std::string uniqueId, std::string trigger);
    Task<VideoAdDisplayResult> DisplayRewardedVideo(std::string source, std::string uniqueId);
    /// From the ask to the close or the failure, loading included.
    bool IsDisplayingFullScreenAd() const { return _interstitials.IsDisplaying || _rewardedAds.IsDisplaying; }

    // App-open ads (AdMediationManagerAppOpen.cpp). The duration is the seconds that the app was away.

    bool CanShowAppOpenAd(float suspendDuration) const;
    void ShowAppOpenAdIfReady(float suspendDuration);
    void LoadAppOpenAd();

    // The banner, which `MainAdBanner` steers, and the medium rectangle (AdMediationManagerViews.cpp)

    void RenderBannerAd();
    void HideBannerAd();
    void ForceHideBannerAd();
    void DestroyBannerAd();
    /// Where its placement puts it; an unreadable position is logged each time it is read.
    AdViewPosition GetBannerPosition() const;
    /// In screen pixels; 0 without an enabled placement.
    float GetBannerHeight();
    bool IsBannerAttemptingToShow() const { return _isBannerAttemptingToShow; }
    bool IsBannerRendered() const { return _isBannerRendered; }

    void InitializeMRecAdIfNotInitialized();
    void RenderMRecAd();
    void HideMRecAd();
    void DestroyMrecAd();
    void PauseMRECRefresh();
    /// Only while the refresh is paused.
    void TriggerMrecReload();

private:
    /// What the SDK reported about one shown ad.
    struct AdTaskResult {
        bool DidShow = false;
        glimmer::AdInfo AdInfo;
        std::optional<AdErrorInfo> ErrorInfo = {};
    };

    /// Pairs the impression that the SDK will report with what asked for the ad.
    struct AdViewInfo {
        std::string AdUnitId;
        std::string Trigger;
        std::string ViewId;

        bool operator==(const AdViewInfo&) const = default;
    };

    struct AvailableVideoInventory {
        AdFormat Format;
        std::string AdUnitId;
        double CPM = 0;
    };

    /// The state of either the interstitials or the rewarded ads.
    struct FullScreenAds {
        const FullScreenAdKind& Kind;
        /// Displays that wait for a load, and failed loads in a row, by ad unit.
        std::map<std::string, Promise<bool>> LoadWaiters = {};
        std::map<std::string, int> RetryAttempts = {};
        /// The close or the failure of the ad on screen.
        std::optional<Promise<AdTaskResult>> Viewed = {};
        bool IsDisplaying = false;
    };

    enum class LoadOutcome { Loaded, Failed, TimedOut, Cancelled };

    struct FauxChoice {
        bool IsFaux = false;
        bool IsHighCPM = false;
    };

    // AdMediationManager.cpp
    void StartSdks();
    void RegisterCallbacks();
    void RegisterFullScreenCallbacks(FullScreenAds& ads);
    void InitMuteState();
    void InitIronSourceAdQuality() const;
    void OnSdkInitialized();
    void OnExperimentsLoadedAndSdkInitialized();
    void WhenSdkInitialized(std::function<void()> action);

    // AdMediationManagerPlacements.cpp
    std::string GetFirstAdUnitId(const std::string& friendlyPlacementName, std::string_view description) const;
    std::string ApplyOverride(const std::string& adUnitId);
    void AssertOverrideExists(const std::string& adUnitId, const std::string& overrideAdId);
    const AvailableVideoInventory* GetBestInventory(std::optional<AdFormat> format) const;
    static const AvailableVideoInventory* GetBestInventory(const std::map<std::string, AvailableVideoInventory>& among,
                                                           std::optional<AdFormat> format);

    // AdMediationManagerLoading.cpp
    void Load(FullScreenAds& ads, const std::string& configuredAdUnitId);
    void OnAdReady(FullScreenAds& ads, const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdLoadFailed(FullScreenAds& ads, const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void ScheduleRetry(FullScreenAds& ads, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    std::optional<AdPlacementSettings> GetFirstReady(const FullScreenAdKind& kind, const char* friendlyName) const;
    std::optional<AdPlacementSettings> GetBestPayingReady(const FullScreenAdKind& kind,
                                                          std::optional<AdFormat> among) const;
    std::optional<AdPlacementSettings> GetReady(const FullScreenAdKind& kind) const;

    // AdMediationManagerDisplay.cpp
    FullScreenAds& AdsOf(AdFormat format) { return format == AdFormat::Rewarded ? _rewardedAds : _interstitials; }
    FauxChoice ChooseFauxInterstitial() const;
    /// Whether the player's next video is among the first ones, which an interstitial may stand in for.
    bool IsAmongFirstVideos() const;
    Task<VideoAdDisplayResult> Display(AdFormat format, std::string trigger, std::string uniqueId);
    Task<LoadOutcome> LoadAndWait(AdFormat format, std::string adUnitId);
    Task<VideoAdDisplayResult> Show(AdFormat format, AdViewInfo view, VideoAdDisplayResult result);
    Task<VideoAdDisplayResult> AwaitReward(Task<AdTaskResult> reward, std::string adUnitId,
                                           VideoAdDisplayResult result);
    void OnAdClosed(FullScreenAds& ads, const std::string& adUnitId, const AdInfo& adInfo);
    void OnAdFailedToDisplay(FullScreenAds& ads, const std::string& adUnitId, const AdErrorInfo& errorInfo,
                             const AdInfo& adInfo);
    void RewardVideoRewardedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void RemoveFromViewInfoMap(const AdViewInfo& view);

    // AdMediationManagerAppOpen.cpp
    void RegisterAppOpenCallbacks();
    void OnAppOpenDismissedEvent();

    // AdMediationManagerViews.cpp
    void RegisterViewCallbacks();
    std::optional<AdPlacementSettings> GetViewPlacement(const char* friendlyName) const;
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void OnBannerAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& errorInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
    void RecordPresented(AdFormat format, StatsAction impression, const std::string& adUnitId, const AdInfo& adInfo);

    // AdMediationManagerReports.cpp
    void OnAdRevenuePaidEvent(AdFormat format, const std::string& adUnitId, const AdInfo& adInfo,
                              StatsProperties additionalStatsProps = {});
    void OnAdClickedEvent(AdFormat format, const std::string& adUnitId, const AdInfo& adInfo);
    StatsProperties GetStatsPropertiesFromAdInfo(const std::string& adUnitId, const AdInfo& adInfo) const;
    void AddOldestView(StatsProperties& properties, const std::string& adUnitId, std::string_view source);
    static void LogSDKVersion();

    /// The entry of the platform that the game runs on.
    PlatformAdSettings _settings;
    RuntimeAdFrequency _frequency;
    std::shared_ptr<HeaderBidding> _bidding;

    /// Ads are enabled and consented to, so the SDKs may be used.
    bool _hasRegisteredCallbacks = false;
    bool _isInitialized = false;
    bool _isExperimentStateReady = false;
    bool _canHighITTRVLeverDown = true;
    bool _debugDisableHighCpmRewardedAd = false;

    FullScreenAds _interstitials;
    FullScreenAds _rewardedAds;
    std::optional<Promise<AdTaskResult>> _rewardedVideoGrantPromise;
    /// The last ad loaded for each ad unit, which may have been shown since.
    std::map<std::string, AvailableVideoInventory> _loadedInventory;

    /// Oldest first.
    std::map<std::string, std::vector<AdViewInfo>> _adUnitIdToAdViewInfoMap;
    std::map<AdFormat, std::string> _lastViewIds;
    std::set<std::string> _adViewIdsClickedMap;

    float _bannerHeight = 0;
    bool _isBannerInitted = false;
    bool _isBannerAttemptingToShow = false;
    bool _isBannerRendered = false;
    bool _isMRecInitted = false;
    bool _isMrecPaused = false;
};

} // namespace glimmer
