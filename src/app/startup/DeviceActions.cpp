/*
 * Runs the first steps of a start: logging, environment, crash reporting and the service registry,
 * then a look at the network, then Firebase. Each action reports its outcome through OnComplete or
 * OnFailed. The bootstrap also runs again on a restart within the same process, so it has to cope
 * with a player left over from the last run.
 */
#include "base/startup/StartupActions.h"

#include "app/MainGame.h"
#include "app/Registry.h"
#include "base/Environment.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/AnalyticsSamplers.h"
#include "base/analytics/FirebaseAnalyticsProvider.h"
#include "base/analytics/Stats.h"
#include "base/localization/FontManager.h"
#include "base/localization/ILocalizationManager.h"
#include "base/logging/BugSnagManager.h"
#include "base/logging/LoggingConfigurationManager.h"
#include "engine/core/Paths.h"
#include "platform/FirebaseApp.h"
#include "platform/PushMessaging.h"
#include "platform/Reachability.h"
#include "player/Player.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Startup"};

} // namespace

Task<> BootstrapDependencyAction::Execute() {
    // Logging is set up twice: early, so that loading the environment can already log, and in full
    // once the environment is there.
    LoggingConfigurationManager::EarlyConfigure();
    Environment::Load();
    if (GameState::Player) {
        // Stats still read the last run's player, whose environment has just gone.
        GameState::Player->SetCurrentEnvironment(Environment::Current.Get());
    }
    LoggingConfigurationManager::ConfigureLogging();
    ServiceLocator::BugSnag.Emplace().Init();
    // The name is looked up when the callback runs, not now: until the social services and the
    // player's own profile exist it yields nothing.
    ServiceLocator::BugSnag->SetPlayerName([]() -> std::optional<std::string> {
        const Ref<ProfileManager> profiles = ServiceLocator::Social ? ServiceLocator::Social->Profiles() : nullptr;
        return profiles && profiles->Me() ? std::optional(profiles->Me()->ScreenName) : std::nullopt;
    });
    Registry::Bootstrap();
    ServiceLocator::SimulationManager->Panicked.Subscribe(MainGame::Instance.Get(), &MainGame::OnSimulationPanicked);
    ServiceLocator::SimulationManager->RefusedAfterStop.Subscribe(MainGame::Instance.Get(),
                                                                  &MainGame::OnCommandRefusedAfterStop);
    // The exchange clears the flag as it reads it, so a restart within the process is not counted
    // as another application start.
    if (std::exchange(IsInitialAppLoad, false)) {
        Stats::Count(StatsAction::application_start);
    }

    if (!co_await ServiceLocator::LocalizationManager->EarlyInit(Paths::DataFolder())) {
        // OnFailed does not leave the coroutine: the fonts are still tried and OnComplete is still
        // called, which the executor only notes after a failure.
        OnFailed("Failed to early initialize localization manager");
    }
    if (!co_await ServiceLocator::Fonts->EarlyInit(ServiceLocator::Preferences->Locale())) {
        OnFailed("Failed to early initialize font manager");
    }
    OnComplete();
}

Task<> RuntimeInitDependencyAction::Execute() {
    // Being offline is only logged and does not fail the start here.
    if (!IsNetworkReachable()) {
        Log.Error("Failed to reach internet during init NotReachable");
    }
    OnComplete();
    co_return;
}

Task<> FirebaseInitDependencyAction::Execute() {
    // The token is registered when the player is asked for leave to notify them.
    PushMessaging::Current().SetTokenRegistrationOnInit(false);
    if (const auto status = co_await FirebaseApp::CheckAndFixDependenciesAsync();
        status != DependencyStatus::Available) {
        const std::string message = fmt::format("Could not resolve all Firebase dependencies: {0}", ToString(status));
        Log.Error("{}", message);
        OnFailed(message);
        // Leaves before the default instance is fetched, so without the dependencies no Firebase
        // provider joins the analytics.
        co_return;
    }
    ServiceLocator::Firebase = FirebaseApp::DefaultInstance();
    ServiceLocator::Analytics->AddProvider(std::make_shared<FirebaseAnalyticsProvider>(),
                                           std::make_shared<PermissiveAnalyticsSampler>());
    OnComplete();
}

} // namespace glimmer
