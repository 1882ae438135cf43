/*
 * Turns the device's stored identity into a loaded player. Load signs in, accepts or rejects the
 * answer, installs the keeper that renews the session, opens the storage and then has the
 * simulation load the save. Each step relies on what the one before left in GameState and
 * ServiceLocator, so the order matters. A step that fails reports it itself and returns false, and
 * Load then simply stops; OnComplete is called in one place, after the player is installed.
 */
#include "base/startup/StartupActions.h"

#include "app/MainGame.h"
#include "app/SessionRenewal.h"
#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ProductConfiguration.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Stats.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/logging/LogSpooler.h"
#include "common/ApplicationVersion.h"
#include "engine/core/Preferences.h"
#include "monetization/attribution/AdjustManager.h"
#include "player/Player.h"
#include "services/account/UserAccountManager.h"
#include "services/links/LinkManager.h"
#include "services/storage/SaveStateManager.h"
#include "services/storage/StorageManager.h"
#include "services/trace/Trace.h"
#include "simulation/ISimulationManager.h"
#include "ui/dialogs/prompts/AccountDeletedDialog.h"
#include "ui/dialogs/prompts/IdentityLostDialog.h"
#include "ui/dialogs/prompts/SaveRecoveredDialog.h"
#include "ui/dialogs/prompts/SettingsResetDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"IdentifyPlayerDependencyAction"};

std::string AppVersion() {
    return ToVersionString(Environment::Current->AppVersion.value());
}

// Makes the loaded player the active one. The environment is attached before the experiments are
// set up and the session begins, and the remote configuration hears of the player only after both.
// The log file link is fetched alongside and not awaited.
void InstallPlayer(const std::shared_ptr<Player>& player) {
    WrapErrors(LoadLogFileLink());
    GameState::Player = player;
    player->SetCurrentEnvironment(Environment::Current.Get());
    // The result is dropped on purpose: a protobuf mutable accessor creates a message field that
    // is absent, so the record has one from here on.
    player->Record().mutable_subscriptions();
    player->InitializeExperiments(GameState::ProductConfiguration->InstrumentationPayload);
    player->BeginSession();
    ServiceLocator::RemoteConfiguration->LoadQuillfenExperiments(*player);
    ServiceLocator::RemoteConfiguration->OnPlayerLoaded();
    player->AssertAllResourceInitialValues();
}

// Needs a finished sign-in, because the link manager is given the account manager's session.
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
    if (Preferences::WereDamaged()) {
        // Told before anything else the start may tell: the language that it reads in may be one it was not in.
        co_await SettingsResetDialog::Display();
    }
    // After a restart the last run's keeper would still be in place with that run's tokens, so it
    // is removed before the new sign-in sends anything.
    Services::KeepSessionWith(nullptr);
    UserAccountManager& accounts = ServiceLocator::UserAccountManager.Emplace();
    accounts.Init(ServiceLocator::RemoteConfiguration->ConfigurationState(), AppVersion(), GameConstants::AppId);
    const IdentifyUserResult identity = co_await accounts.Identify(Environment::Current->AppId(), true);
    // No report is needed here: AcceptIdentity has already failed the action or put up the dialog
    // for a deleted account.
    if (!AcceptIdentity(identity)) {
        co_return;
    }
    // Built only now because it starts from the tokens that this sign-in produced. It gets the
    // same application id as Identify, so a later renewal asks for the same game.
    Services::KeepSessionWith(std::make_shared<SessionRenewal>(
        Environment::Current->AppId(),
        SessionTokens{.Game = accounts.GameSessionToken(), .User = accounts.UserSessionToken()}));
    if (identity.LostStoredIdentity) {
        // The game starts as a new player, who may find their account by signing in; the old save stays on the device.
        GameSession::Current->OpensSignIn = co_await IdentityLostDialog::Display();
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
        // The tokens must be set before LogInstall, so that the install event is logged with the
        // session in place.
        ServiceLocator::Analytics->SetTokens(GameState::UserAccount->SessionToken,
                                             GameState::GameAccount->SessionToken);
        if (isNewInstall) {
            ServiceLocator::Analytics->LogInstall();
        }
        co_await LoadPlayer();
    }
}

// More than a check: on success it also stores both accounts in GameState, which the rest of Load
// reads without testing for null. The error code is judged before the result code, so an answer
// with an error never reaches the switch.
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
        // Applied before the result code is looked at, so the log switches hold even when the
        // sign-in is then turned down.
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
    // Subscribed before Init, so that a session invalidated during the set-up already reaches the
    // main game.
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
    // Expects OpenStorage to have succeeded, as the save state manager handed over here is set up
    // there.
    const SimulationInitializationResult result = co_await ServiceLocator::SimulationManager->Init(
        GameState::GameAccount->GameAccountId, AppVersion(), ServiceLocator::StorageManager->SaveStateManager());
    if (result.Successful) {
        if (result.Recovered != SaveRecovery::None) {
            // Awaited before the player is installed, so the start stands still until the dialog
            // is done.
            co_await SaveRecoveredDialog::Display(result.Recovered, result.RecoveredSaveTime);
        }
        // The player has to be in GameState before the work tied to PlayerLoaded runs.
        InstallPlayer(result.PlayerState);
        Installation::Current().Run(Moment::PlayerLoaded);
        PrepareAttribution();
        OnComplete();
    } else if (result.UpgradeRequired) {
        // Reported apart from other failures, because a restart would meet the same save again:
        // the player is offered an update instead.
        OnFailed({NewVersionHeader(), NewVersionBody(), NewVersionBody(), PanicSolution::Update});
    } else {
        Fail("Failed to initialize game sim properly");
    }
}

// Returns false every time, so that a caller can report a failure and hand back its own result in
// one statement.
bool IdentifyPlayerDependencyAction::Fail(const std::string& message) {
    OnFailed(message);
    return false;
}

void IdentifyPlayerDependencyAction::LoadPlayerOverrides(const std::string& overrides) {
    Environment& environment = *Environment::Current;
    // The raw text is kept whatever the parse makes of it. With "[]", for example, RawOverrides
    // becomes "[]", but the value is no object and both switches stay as they were.
    environment.RawOverrides = overrides;
    try {
        if (const Json switches = ParseJson(overrides); switches.is_object()) {
            environment.UnsampleLogs = SafeGetBool(switches, "UnsampleLogs");
            environment.LogToTraceService = SafeGetBool(switches, "LogsToTrace");
        }
    } catch (const std::exception& error) {
        // Broken overrides are logged and the sign-in goes on without them.
        Log.Error("Caught an exception parsing overrides {}", error.what());
    }
}

} // namespace glimmer
