/*
 * Starts the ad SDKs, joins their start with the player's experiments, and shuts the ads down
 * again. `Init` reads the settings and, once ads are enabled and allowed, subscribes the callbacks
 * and initializes the mediation SDK, which answers through `OnSdkInitialized`. That event and
 * `OnPlayerExperimentsLoaded` may come in either order: each sets its own flag, and whichever
 * finds the other side ready starts the high-CPM loads and the formats that depend on an
 * experiment. The default ad units wait for the SDK alone.
 */
#include "monetization/ads/AdMediationManager.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/ProductConfiguration.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/UserAccount.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "common/Text.h"
#include "events/ModelEventBus.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/HeaderBidding.h"
#include "monetization/consent/ComplianceManager.h"
#include "platform/AnalyticsSdks.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/AdPartnerSdks.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AdMediationManager"};

/// In the list of ad technology providers.
constexpr int SocialNetworkProviderId = 89;
// Both bounds are inclusive: a score of 39 is low, 40 and 69 are medium, and 70 is high.
constexpr int LeastMediumQuality = 40;
constexpr int LeastHighQuality = 70;

// An unknown status is an empty optional, which does not equal false, so the options are set only
// after an explicit refusal.
void ConfigureMetaCompliance() {
    if (AdMediationManager::GetMetaAdditionalConsentStatus() == false) {
        SocialAdSdk::Current().SetDataProcessingOptions({"LDU"}, 0, 0);
    }
}

// Nothing means that no list is configured, while a list of blanks gives an empty vector. "a, b"
// gives "a" and "b".
std::optional<std::vector<std::string>> AdUnitIdsToInitialize() {
    const std::string list = RemoteString("InitializeAdUnitIds");
    if (list.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const std::string& piece : Split(list, ',')) {
        if (!IsBlank(piece)) {
            ids.push_back(Trim(piece));
        }
    }
    return ids;
}

} // namespace

AdMediationManager::AdMediationManager()
    : _bidding(std::make_shared<HeaderBidding>()), _interstitials{InterstitialKind}, _rewardedAds{RewardedKind} {}

// Disabled ads or a missing consent still end in true: only settings that fail to load give false.
// The pacing is read in both of those cases too, but not before the consent question is answered.
Task<bool> AdMediationManager::Init() {
    const ProductInitializationResults* const discovery = GameState::ProductConfiguration.Get();
    std::optional<AdSettings> globalSettings = AdSettings::Load(discovery ? discovery->AdsPlatformConfigPayload : "");
    if (!globalSettings) {
        Log.Error("Failed to init ad mediation - global settings could not be loaded");
        co_return false;
    }
    _settings = std::move(globalSettings->PlatformSettings.at(AdSettings::Android));
    // The consent question may outlast the manager's life, so `IsDestroyed` is checked after the
    // wait. Without it, a manager already torn down would subscribe and start the SDKs.
    if (_settings.Enabled && co_await ServiceLocator::Compliance->CanRequestAds() && !IsDestroyed()) {
        StartSdks();
    }
    _frequency.LoadRuntimeConfiguration(discovery ? discovery->AdsConfigPayload : "");
    co_return true;
}

void AdMediationManager::ReadFrequencyAgain() {
    const ProductInitializationResults* const discovery = GameState::ProductConfiguration.Get();
    // Whole, as `Init` reads it: a country or a setting that the new answer no longer names is not kept.
    _frequency = RuntimeAdFrequency();
    _frequency.LoadRuntimeConfiguration(discovery ? discovery->AdsConfigPayload : "");
}

// The order matters: the data-processing options, the callbacks and the mute state are in place
// before `Initialize`, so that `OnSdkInitialized` cannot miss the event.
void AdMediationManager::StartSdks() {
    ConfigureMetaCompliance();
    RegisterCallbacks();
    InitMuteState();
    AdMediationSdk::Current().Initialize({.SdkKey = _settings.MediationKey,
                                          .UserId = std::to_string(GameState::GameAccount->GameAccountId),
                                          .VerboseLogging = Environment::Current->IsDebugEnabled(),
                                          .AdUnitIds = AdUnitIdsToInitialize()});
    _bidding->InitAmazonAPS(_settings);
    InitIronSourceAdQuality();
    HideMRecAd();
}

void AdMediationManager::RegisterCallbacks() {
    _hasRegisteredCallbacks = true;
    AdMediationSdk& sdk = AdMediationSdk::Current();
    sdk.Initialized.Subscribe(this, &AdMediationManager::OnSdkInitialized);
    RegisterFullScreenCallbacks(_interstitials);
    RegisterFullScreenCallbacks(_rewardedAds);
    sdk.Callbacks(AdFormat::Rewarded).RewardReceived.Subscribe(this, &AdMediationManager::RewardVideoRewardedEvent);
    RegisterAppOpenCallbacks();
    RegisterViewCallbacks();

    using enum AdFormat;
    // Clicks and revenue are handled alike for these formats, except that banner revenue has its
    // own handler. The lambda copies `format`, since the loop variable is gone when the SDK calls.
    for (const AdFormat format : {Interstitial, Rewarded, AppOpen, Banner, MRec}) {
        sdk.Callbacks(format).Clicked.Subscribe(this,
                                                std::bind_front(&AdMediationManager::OnAdClickedEvent, this, format));
        sdk.Callbacks(format).RevenuePaid.Subscribe(this, [this, format](const std::string& adUnitId,
                                                                         const AdInfo& ad) {
            format == Banner ? OnBannerAdRevenuePaidEvent(adUnitId, ad) : OnAdRevenuePaidEvent(format, adUnitId, ad);
        });
    }
}

void AdMediationManager::RegisterFullScreenCallbacks(FullScreenAds& ads) {
    // `std::ref` is needed because `bind_front` stores copies: without it the handlers would
    // change a private copy of the waiters and retry counts, and no display would see the result.
    const auto forAds = [&](auto handler) { return std::bind_front(handler, this, std::ref(ads)); };
    AdCallbacks& callbacks = AdMediationSdk::Current().Callbacks(ads.Kind.Format);
    callbacks.Loaded.Subscribe(this, forAds(&AdMediationManager::OnAdReady));
    callbacks.LoadFailed.Subscribe(this, forAds(&AdMediationManager::OnAdLoadFailed));
    callbacks.Hidden.Subscribe(this, forAds(&AdMediationManager::OnAdClosed));
    callbacks.DisplayFailed.Subscribe(this, forAds(&AdMediationManager::OnAdFailedToDisplay));
}

// The present state is applied by hand after subscribing, because otherwise the SDK would not
// learn it until the next change.
void AdMediationManager::InitMuteState() {
    const auto setMuted = [](bool isMuted) { AdMediationSdk::Current().SetMuted(isMuted); };
    ServiceLocator::Sound->OnDeviceMuteStateChanged.Subscribe(this, setMuted);
    setMuted(ServiceLocator::Sound->IsDeviceMuted());
}

// A missing key skips this SDK, and an exception is logged and goes no further, so the rest of
// `StartSdks` still runs. The user id is set only if a player is already loaded.
void AdMediationManager::InitIronSourceAdQuality() const {
    if (_settings.IronSrcAppKey.empty()) {
        return;
    }
    try {
        AdQualitySdk::Current().Initialize(_settings.IronSrcAppKey);
        if (GameState::Player) {
            AdQualitySdk::Current().SetUserId(std::to_string(GameState::Player->Id()));
        }
    } catch (const std::exception& error) {
        Log.Error("Failed to start the ad-quality SDK: {}", error.what());
    }
}

void AdMediationManager::OnSdkInitialized() {
    _isInitialized = true;
    const RemoteConfigurationManager* const remote = ServiceLocator::RemoteConfiguration.Get();
    // Loaded remote configuration counts as ready even before the player's experiments are
    // reported. `OnPlayerExperimentsLoaded` then runs the same step a second time, so that step
    // must bear repeating.
    if (_isExperimentStateReady || (remote && remote->HasRemoteConfigLoaded())) {
        OnExperimentsLoadedAndSdkInitialized();
    }
    LoadRewardedAd(GetDefaultRewardedAdId());
    LoadInterstitial(GetDefaultInterstitialAdId());

    if (const Ref<GameRoot> root = GameRoot::Current) {
        if (const auto away = static_cast<float>(root->GetLastSuspendDuration()); CanShowAppOpenAd(away)) {
            root->ShowAdLoadingText();
            ShowAppOpenAdIfReady(away);
        }
    }
    LogSDKVersion();
}

void AdMediationManager::OnPlayerExperimentsLoaded() {
    _isExperimentStateReady = true;
    // Unsubscribing first keeps a single handler however often this is called. A player must be
    // loaded by then, as the pointer is used unchecked.
    GameState::Player->Events().Unsubscribe<game::HighCpmIttTierMovedModelEvent>(this);
    GameState::Player->Events().Subscribe<game::HighCpmIttTierMovedModelEvent>(
        this, [this](const game::HighCpmIttTierMovedModelEvent& moved) {
            moved.is_promotion() ? OnHighCPMITTLeveredUp() : OnHighCPMITTLeveredDown();
        });
    if (_isInitialized) {
        OnExperimentsLoadedAndSdkInitialized();
    }
}

void AdMediationManager::OnExperimentsLoadedAndSdkInitialized() {
    // The settings take in the experiments before the high-CPM ad units are looked up and loaded.
    _settings.OnPlayerExperimentsLoaded();
    LoadInterstitial(GetHighCPMInterstitialAdId());
    LoadRewardedAd(GetHighCPMRewardedAdId());
    if (ActiveVariant(ExperimentNames::MRecAds) > 0) {
        InitializeMRecAdIfNotInitialized();
    }
    if (ActiveVariant(ExperimentNames::AppOpenAds) > 0) {
        LoadAppOpenAd();
    }
}

void AdMediationManager::TearDown() {
    HideMRecAd();
    DestroyBannerAd();
    DestroyMrecAd();

    // This ends every subscription and pending retry. It comes before the cancellations, which resume their waiters.
    EndLifetime();
    _hasRegisteredCallbacks = false;
    _bidding->TearDown();
    // `std::exchange` empties each member before its waiters are cancelled. A resumed waiter
    // therefore finds no stale promise, and cannot disturb the loop, which walks the map that was
    // moved out.
    for (FullScreenAds* const ads : {&_interstitials, &_rewardedAds}) {
        SafeCancelTask(std::exchange(ads->Viewed, std::nullopt));
        for (const auto& [adUnitId, waiter] : std::exchange(ads->LoadWaiters, {})) {
            waiter.TrySetCancelled();
        }
    }
    SafeCancelTask(std::exchange(_rewardedVideoGrantPromise, std::nullopt));
}

// Needs a loaded player. A score of 55 gives "user_quality:medium" and "user_quality_rating:55".
std::vector<std::string> AdMediationManager::MaxTargettingKeywords() {
    const int score = GameState::Player->Record().itt_quality_score();
    const std::string quality = score >= LeastHighQuality ? "high" : score >= LeastMediumQuality ? "medium" : "low";
    ProductAnalytics::Current().SetUserProperty("user_quality", quality);
    ProductAnalytics::Current().SetUserProperty("user_quality_rating", score);
    return {"user_quality:" + quality, fmt::format("user_quality_rating:{}", score)};
}

std::optional<bool> AdMediationManager::GetMetaAdditionalConsentStatus() {
    return AdMediationSdk::Current().AdditionalConsentStatus(SocialNetworkProviderId);
}

void AdMediationManager::SetAdvertiserTracking(bool enabled) {
    AdMediationSdk::Current().SetAdvertiserTracking(enabled);
}

// In a release build the switch has no effect, even when it is set.
bool AdMediationManager::DebugDisableHighCpmRewardedAd() const {
    return _debugDisableHighCpmRewardedAd && !GameConstants::IsReleaseBuild();
}

void AdMediationManager::ShowMediationDebugger() {
    WhenSdkInitialized([] { AdMediationSdk::Current().ShowMediationDebugger(); });
}

void AdMediationManager::ShowCreativeDebugger() {
    WhenSdkInitialized([] { AdMediationSdk::Current().ShowCreativeDebugger(); });
}

// Before the SDK has started, the action is subscribed to its start event, so two early calls
// leave two actions waiting. If the SDKs are not started, the action does not run.
void AdMediationManager::WhenSdkInitialized(std::function<void()> action) {
    if (_isInitialized) {
        action();
    } else {
        AdMediationSdk::Current().Initialized.Subscribe(this, std::move(action));
    }
}

} // namespace glimmer
