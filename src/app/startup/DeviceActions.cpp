#include "app/startup/StartupActions.h"

#include "app/Environment.h"
#include "app/MainGame.h"
#include "app/PlayerPreferencesManager.h"
#include "app/ServiceLocator.h"
#include "app/analytics/Stats.h"
#include "app/localization/FontManager.h"
#include "app/localization/ILocalizationManager.h"
#include "engine/core/Paths.h"
#include "platform/Reachability.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Startup"};

} // namespace

Task<> BootstrapDependencyAction::Execute() {
    // TODO(analytics): LoggingConfigurationManager::EarlyConfigure()
    Environment::Load();
    // TODO(analytics): LoggingConfigurationManager::ConfigureLogging(), then create and Init ServiceLocator::BugSnag
    ServiceLocator::Bootstrap();
    ServiceLocator::SimulationManager->Panicked.Subscribe(MainGame::Instance.Get(), &MainGame::OnSimulationPanicked);
    if (std::exchange(IsInitialAppLoad, false)) {
        Stats::Count(StatsAction::application_start);
    }

    if (!co_await ServiceLocator::LocalizationManager->EarlyInit(Paths::DataFolder())) {
        OnFailed("Failed to early initialize localization manager");
    }
    if (!co_await ServiceLocator::Fonts->EarlyInit(ServiceLocator::Preferences->Locale())) {
        OnFailed("Failed to early initialize font manager");
    }
    OnComplete();
}

Task<> RuntimeInitDependencyAction::Execute() {
    if (!IsNetworkReachable()) {
        Log.Error("Failed to reach internet during init NotReachable");
    }
    OnComplete();
    co_return;
}

Task<> FirebaseInitDependencyAction::Execute() {
    // TODO(analytics): check the SDK's dependencies, fill ServiceLocator::Firebase and add its analytics provider
    OnComplete();
    co_return;
}

} // namespace glimmer
