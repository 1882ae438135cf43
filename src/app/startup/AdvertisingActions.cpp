#include "base/startup/StartupActions.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/consent/ComplianceManager.h"
#include "monetization/iap/IIAPManager.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/SceneBindings.h"
#include "ui/interstitials/InterstitialPlanner.h"

namespace glimmer {

Task<> ComplianceInitDependencyAction::Execute() {
    if (!co_await ServiceLocator::Compliance->Init()) {
        OnFailed("Compliance Init Failed");
    }
    // After a failure the run has ended already, and the executor only notes this.
    OnComplete();
}

Task<> AdvertisingInitDependencyAction::Execute() {
    if (!co_await ServiceLocator::Ads.Emplace().Init()) {
        OnFailed("Ad Mediation Init Failed");
    }
    MainAdBanner::Create(SceneBindings::Instance->UI.AdBarCanvas);
    OnComplete();
}

Task<> IAPInitDependencyAction::Execute() {
    // Dialogs read whether the store has loaded, so the start-up goes on at once.
    if (ServiceLocator::IapManager) {
        WrapErrors(ServiceLocator::IapManager->Init());
    }
    OnComplete();
    co_return;
}

Task<> EarlyATTDependencyAction::Execute() {
    if (const InterstitialChoice prompt = InterstitialPlanner::GetEarlyATTPrompt("Loading")) {
        co_await InterstitialPlanner::Display(*prompt, /*record=*/true);
    }
    OnComplete();
}

Task<> RewardedUserDependencyAction::Execute() {
    // TODO(rewarded-play): create RewardedPlay; in the experiment await its Init, or the first time start InitAndFlag
    // TODO(rewarded-play): await RewardedInitProgressiveLtvCommand, for every player
    OnComplete();
    co_return;
}

Task<> FeatureBarInitDependencyAction::Execute() {
    const Ref<FeatureBar> bar = ServiceLocator::AssetManager->CreateAsset<FeatureBar>(
        "UI/Widgets/FeatureBar", SceneBindings::Instance->UI.FeatureBarCanvas);
    GameState::FeatureBar = Share(&*bar);
    bar->Init();
    OnComplete();
    co_return;
}

} // namespace glimmer
