#include "base/startup/StartupActions.h"

#include "base/AssetManager.h"
#include "base/Environment.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/rewarded/RewardedAppCommands.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/consent/ComplianceManager.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/ltvbar/ProgressiveLtvCommands.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "player/Player.h"
#include "services/account/UserAccountManager.h"
#include "simulation/Enqueue.h"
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

namespace {

RewardedSession RewardedPlaySession() {
    const ServiceSession session = ServiceLocator::UserAccountManager->Session();
    return {.AppId = session.AppId,
            .GameSessionToken = session.GameSessionToken,
            .UserAccountSessionToken = session.UserSessionToken,
            .AppVersion = session.AppVersion,
            .DeviceId = session.DeviceId,
            .DeviceLanguage = Environment::Current->DeviceLanguageApproximate()};
}

/// The first set-up of a player's programme account runs beside the start-up, and is remembered once it succeeds.
Task<> InitAndFlag(Ref<RewardedPlayManager> manager, RewardedSession session) {
    const auto result = co_await manager->Init(std::move(session));
    if (result.Successful) {
        co_await Enqueue(RewardedAppInitCommand::Create());
    }
}

/// Only a player in the programme's experiment meets its service: one whom it answered before waits for it, and the
/// first set-up runs beside whatever comes next.
Task<> InitProgramme(Ref<RewardedPlayManager> manager) {
    if (GameState::Player->GetExperimentVariant("rewarded_app") == 0) {
        co_return;
    }
    if (GameState::Player->Record().rewarded_user_ever_init()) {
        co_await manager->Init(RewardedPlaySession());
    } else {
        WrapErrors(InitAndFlag(manager, RewardedPlaySession()));
    }
}

} // namespace

Task<> RewardedUserDependencyAction::Execute() {
    RewardedPlayManager& manager = ServiceLocator::RewardedPlay.Emplace();
    manager.FollowLevelUps(*GameState::Player);
    co_await InitProgramme(&manager);
    co_await Enqueue(RewardedInitProgressiveLtvCommand::Create());
    OnComplete();
}

Task<> RewardedUserDependencyAction::ReadAgain() {
    if (ServiceLocator::RewardedPlay && GameState::Player) {
        co_await InitProgramme(ServiceLocator::RewardedPlay.Get());
    }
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
