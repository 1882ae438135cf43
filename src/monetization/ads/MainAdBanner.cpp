/*
 * Works out whether the player should see the banner ad and tells the ad manager only when that
 * changes. `AdjustFeatureVisibility` is the meeting point: creation, processed commands and
 * changes of suppression all lead to it, and it compares the wanted state with `_isVisible`.
 */
#include "monetization/ads/MainAdBanner.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/AdSupport.h"
#include "monetization/ads/AdTuningComponent.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

// The first source that applies decides alone: the universal configuration, then the experiment,
// then the tuning. Under the experiment, one started match is not enough and the second brings the
// banner.
bool IsBannerDue() {
    const Player& player = *GameState::Player;
    if (player.AreAdsDisabled() || IsAdFreeTime()) {
        return false;
    }
    if (const auto* const universal = UniversalGameConfigurationManager::For(player)) {
        return player.SecondsSinceInstall() >= universal->BannerUnlockSeconds();
    }
    if (player.GetExperimentVariant(ExperimentNames::EarlyAdBanner) >= 1) {
        return player.GetCounterValue(Player::Counter_MatchesStarted) > 1;
    }
    return AdTuningComponent::ShouldShow(player.AdBarTuning(), KnownETs::MainAdBarEtid).ShouldShow;
}

} // namespace

GLIMMER_SCRIPT(MainAdBanner);

Ref<MainAdBanner> MainAdBanner::Create(GameObject& adBarCanvas) {
    Instance = ServiceLocator::AssetManager->CreateAsset<MainAdBanner>("UI/MainAdBanner", adBarCanvas);
    Instance->Initialize();
    return Instance;
}

void MainAdBanner::Initialize() {
    AdjustFeatureVisibility();
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this,
                                                                            &MainAdBanner::AdjustFeatureVisibility);
}

void MainAdBanner::OnDestroy() {
    _isVisible = _isDue = false;
    if (ServiceLocator::Ads) {
        ServiceLocator::Ads->DestroyBannerAd();
    }
}

ScopeGuard MainAdBanner::Suppressed() {
    // The guard keeps the banner it was made with, so the count is lowered on the same object that
    // raised it, even if `Instance` has changed. Without a banner, both steps do nothing.
    const auto count = [banner = Instance](int change) {
        if (banner) {
            banner->_suppressingGuards += change;
            banner->AdjustFeatureVisibility();
        }
    };
    count(1);
    return ScopeGuard([count] { count(-1); });
}

void MainAdBanner::SetSuppress(bool suppress) {
    _isSupressed = suppress;
    AdjustFeatureVisibility();
}

void MainAdBanner::AdjustFeatureVisibility() {
    // A restart takes the manager away a little before the scene.
    if (!ServiceLocator::Ads) {
        return;
    }
    // Stored before suppression is looked at, so `IsDue` stays true while a dialog hides the
    // banner.
    _isDue = IsBannerDue();
    if (Suppress() || !_isDue) {
        HideIfShown();
    } else if (!std::exchange(_isVisible, true)) {
        ServiceLocator::Ads->RenderBannerAd();
    }
}

void MainAdBanner::HideIfShown() {
    if (std::exchange(_isVisible, false) && ServiceLocator::Ads) {
        ServiceLocator::Ads->HideBannerAd();
    }
}

void MainAdBanner::OnBannerAdLoaded() {
    // A load may finish after the banner was suppressed. `_isVisible` is already false then, so
    // `HideIfShown` would do nothing, and the hiding has to be forced.
    if (Suppress()) {
        ServiceLocator::Ads->ForceHideBannerAd();
    }
}

} // namespace glimmer
