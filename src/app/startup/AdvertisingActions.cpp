#include "app/startup/StartupActions.h"

#include "app/ServiceLocator.h"

namespace glimmer {

Task<> ComplianceInitDependencyAction::Execute() {
    // TODO(ads): await Compliance->Init(); if false, OnFailed("Compliance Init Failed") and go on
    OnComplete();
    co_return;
}

Task<> AdvertisingInitDependencyAction::Execute() {
    // TODO(ads): create Ads and await its Init; if false, OnFailed("Ad Mediation Init Failed") and go on
    // TODO(ads): await MainAdBanner::Create()
    OnComplete();
    co_return;
}

Task<> EarlyATTDependencyAction::Execute() {
    // TODO(interstitials): await the display, recorded, of InterstitialPlanner's GetEarlyATTPrompt("Loading"), if any
    OnComplete();
    co_return;
}

Task<> RewardedUserDependencyAction::Execute() {
    // TODO(rewarded-play): create RewardedPlay; in the experiment await its Init, or the first time start InitAndFlag
    // TODO(rewarded-play): await RewardedInitProgressiveLtvCommand, for every player
    OnComplete();
    co_return;
}

Task<> FeatureBarInitDependencyAction::Execute() {
    // TODO(feature-bar): create "UI/Widgets/FeatureBar" on its canvas, keep it in GameState::FeatureBar and Init it
    OnComplete();
    co_return;
}

} // namespace glimmer
