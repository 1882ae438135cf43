#include "app/startup/StartupActions.h"

#include "app/Environment.h"
#include "app/GameConstants.h"
#include "app/GameState.h"
#include "app/MainGame.h"
#include "app/ServiceLocator.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/analytics/Stats.h"
#include "app/configuration/RemoteConfigurationManager.h"
#include "app/logging/LogSpooler.h"
#include "app/services/RegeneratingResourceManager.h"
#include "commands/economy/CollectionLevelManager.h"
#include "common/ApplicationVersion.h"
#include "common/GameTime.h"
#include "common/TimeManager.h"
#include "content/motd/MOTDManager.h"
#include "game/TurnProgressChestManager.h"
#include "game/bots/FeatureHardBotManager.h"
#include "game/quibbo/QuibboManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/attribution/AdjustManager.h"
#include "player/Player.h"
#include "services/account/UserAccountManager.h"
#include "services/links/LinkManager.h"
#include "services/promo/PromoCodeManager.h"
#include "services/storage/SaveStateManager.h"
#include "services/storage/StorageManager.h"
#include "services/trace/Trace.h"
#include "simulation/ISimulationManager.h"
#include "ui/dialogs/prompts/AccountDeletedDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"IdentifyPlayerDependencyAction"};

std::string AppVersion() {
    return ToVersionString(Environment::Current->AppVersion.value());
}

void InstallPlayer(const std::shared_ptr<Player>& player) {
    WrapErrors(LogSpooler::LoadStorageLink());
    GameState::Player = player;
    player->SetCurrentEnvironment(Environment::Current.Get());
    player->Record().mutable_subscriptions();
    player->InitializeExperiments();
    player->BeginSession();
    ServiceLocator::RemoteConfiguration->LoadQuillfenExperiments(*player);
    ServiceLocator::RemoteConfiguration->OnPlayerLoaded();
    player->AssertAllResourceInitialValues();
}

/// In this order: a manager may use the earlier ones while it initialises.
void CreateAccountManagers(Player& player) {
    ServiceLocator::PromotionCodeManager.Emplace().Init(ServiceLocator::UserAccountManager->Session());
    ServiceLocator::UXScripts.Emplace().Init();
    // TODO(achievements): create and Init Achievements
    // TODO(piggy-bank): create and Init PiggyBank
    // TODO(achievements): create and Init SeasonalAchievements
    // TODO(team-events): create and Init TeamEventManager
    // TODO(tasks): create and Init Task
    // TODO(offers): create and Init LTO
    Trace::Configure(Environment::Current->AppId(), player.Id(), AppVersion(), GameState::TraceMode);
    ServiceLocator::MOTDs->OnPlayerLoaded();
    // TODO(cross-promo): XPromo->OnPlayerLoaded()
    // TODO(ad-ladder): AdLadders->Init(player)
    ServiceLocator::CollectionLevelManager.Emplace().Init(player, GameTime::Now());
    ServiceLocator::RegeneratingResourceManager.Emplace().Init();
    ServiceLocator::TurnProgressChestManager.Emplace();
    // TODO(events): create and Init HighScoreEventManager, then TotalScoreEventManager
    // TODO(leaderboards): create and Init DailyLeaderboardManager
    ServiceLocator::FeatureHardBotManager.Emplace().Init();
    ServiceLocator::QuibboManager.Emplace();
}

void PrepareAttribution() {
    Environment& environment = *Environment::Current;
    if (!GameConstants::IsReleaseBuild()) {
        Log.Error("Non-release build, player identified and has AdvertisingId: {}", environment.AdvertisingId());
    }
    AdjustManager::BindAdvertisingIdIfAvailable();
    environment.GetAndroidAppSetId();
    ServiceLocator::LinkManager.Emplace().Init(ServiceLocator::UserAccountManager->Session(),
                                               environment.DeviceLanguageApproximate());
}

} // namespace

Task<> IdentifyPlayerDependencyAction::Load() {
    Log.Info("Beginning identify player action");
    UserAccountManager& accounts = ServiceLocator::UserAccountManager.Emplace();
    accounts.Init(ServiceLocator::RemoteConfiguration->ConfigurationState(), AppVersion(), GameConstants::AppId);
    const IdentifyUserResult identity = co_await accounts.Identify(Environment::Current->AppId(), true);
    if (!AcceptIdentity(identity)) {
        co_return;
    }

    const bool isNewInstall = identity.ResultCode == IdentifyUserResultCode::NewInstall;
    if (isNewInstall) {
        Stats::Count(StatsAction::install);
    }
    Trace::Log("Identified User");
    Log.Info("User Account: {}, Game Account: {}, Email: {}", GameState::UserAccount->UserAccountId,
             GameState::GameAccount->GameAccountId, Redacted);
    ServiceLocator::Analytics->SetUserId(GameState::GameAccount->GameAccountId);

    if (co_await OpenStorage()) {
        ServiceLocator::Analytics->SetTokens(GameState::UserAccount->SessionToken,
                                             GameState::GameAccount->SessionToken);
        if (isNewInstall) {
            ServiceLocator::Analytics->LogInstall();
        }
        co_await LoadPlayer();
    }
}

bool IdentifyPlayerDependencyAction::AcceptIdentity(const IdentifyUserResult& identity) {
    if (identity.ErrorCode == UserAccountErrorCodes::AccountDeleted) {
        // The run waits for good: the dialog's only way out is a restart.
        AccountDeletedDialog::Display();
        return false;
    }
    if (identity.ErrorCode != UserAccountErrorCodes::OK) {
        return Fail(
            fmt::format("An error occurred connecting you to your account, please try again soon. Error code {}",
                        identity.ErrorCode));
    }
    if (!identity.PlayerOverrides.empty()) {
        LoadPlayerOverrides(identity.PlayerOverrides);
    }
    switch (identity.ResultCode) {
    case IdentifyUserResultCode::NewInstall:
    case IdentifyUserResultCode::ActiveAccount:
        GameState::UserAccount = identity.ActiveAccount;
        GameState::GameAccount = identity.ActiveGameAccount;
        return true;
    case IdentifyUserResultCode::ErrorOccurred:
        return Fail(fmt::format("Failed to identify user {}", identity.ErrorCode));
    default:
        return Fail("Failed to make it through login flow");
    }
}

Task<bool> IdentifyPlayerDependencyAction::OpenStorage() {
    const auto storage = std::make_shared<StorageManager>();
    ServiceLocator::StorageManager = storage;
    storage->OnStorageSessionInvalidated.Subscribe(MainGame::Instance.Get(), &MainGame::OnStorageSessionInvalidated);
    if (!co_await storage->Init(ServiceLocator::UserAccountManager->Session(), true)) {
        co_return Fail("Failed to initialize storage successfully");
    }
    if (!co_await storage->InitializeSaveStateManager(ServiceLocator::Time.Shared(),
                                                      Environment::Current->SaveStateBlobNames())) {
        co_return Fail("Failed to initialize saved state manager successfully");
    }
    co_return true;
}

Task<> IdentifyPlayerDependencyAction::LoadPlayer() {
    const SimulationInitializationResult result = co_await ServiceLocator::SimulationManager->Init(
        GameState::GameAccount->GameAccountId, AppVersion(), ServiceLocator::StorageManager->SaveStateManager());
    if (result.Successful) {
        InstallPlayer(result.PlayerState);
        CreateAccountManagers(*result.PlayerState);
        PrepareAttribution();
        OnComplete();
    } else if (result.UpgradeRequired) {
        OnFailed({NewVersionHeader(), NewVersionBody(), NewVersionBody(), PanicSolution::Update});
    } else {
        Fail("Failed to initialize game sim properly");
    }
}

bool IdentifyPlayerDependencyAction::Fail(const std::string& message) {
    OnFailed(message);
    return false;
}

void IdentifyPlayerDependencyAction::LoadPlayerOverrides(const std::string& overrides) {
    Environment& environment = *Environment::Current;
    environment.RawOverrides = overrides;
    try {
        if (const Json switches = ParseJson(overrides); switches.is_object()) {
            environment.UnsampleLogs = SafeGetBool(switches, "UnsampleLogs");
            environment.LogToTraceService = SafeGetBool(switches, "LogsToTrace");
        }
    } catch (const std::exception& error) {
        Log.Error("Caught an exception parsing overrides {}", error.what());
    }
}

} // namespace glimmer
