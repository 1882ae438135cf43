#include "base/startup/StartupActions.h"

#include "base/Environment.h"
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/localization/FontManager.h"
#include "base/localization/ILocalizationManager.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/delivery/ManifestManager.h"
#include "engine/core/Paths.h"

namespace glimmer {

Task<> ManifestLoadDependencyAction::Load() {
    const bool loaded = co_await ServiceLocator::Manifest.Emplace().Init(Environment::Current->Configuration.value(),
                                                                         Environment::Current->AppVersion.value());
    Report(loaded, "Failed to load manifest");
}

Task<> EntityTemplateInitDependencyAction::Load() {
    const bool opened = co_await ServiceLocator::GlobalEntityTemplateManager->Init(Paths::DataFolder());
    if (opened) {
        // Asking for it has it parsed now, rather than while the player loads.
        ServiceLocator::GlobalEntityTemplateManager->GetEntityTemplateById(KnownETs::GlobalTuningEtid);
    }
    Report(opened, "Failed to initialize content library");
}

Task<> RemoteConfigurationInitDependencyAction::Execute() {
    ServiceLocator::RemoteConfiguration.Emplace();
    ServiceLocator::GlobalExperimentManager.Emplace();
    WrapErrors(InitAsync());
    OnComplete();
    co_return;
}

Task<> RemoteConfigurationInitDependencyAction::InitAsync() {
    if (!co_await ServiceLocator::RemoteConfiguration->Init()) {
        OnFailed("Failed to initialize remote configuration");
    } else if (!co_await ServiceLocator::GlobalExperimentManager->Init()) {
        OnFailed("Failed to initialize global experiment manager");
    }
}

Task<> LocalizationInitDependencyAction::Load() {
    Report(co_await ServiceLocator::LocalizationManager->Init(), "Failed to initialize localization");
}

Task<> FontsInitDependencyAction::Execute() {
    Report(co_await ServiceLocator::Fonts->Init(ServiceLocator::Preferences->Locale()), "Failed to initialize fonts");
}

Task<> ContentPrepareDependencyAction::Execute() {
    ServiceLocator::Features.Emplace().Init(*GameState::Player);
    OnComplete();
    co_return;
}

} // namespace glimmer
