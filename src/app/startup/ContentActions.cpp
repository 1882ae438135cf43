#include "base/startup/StartupActions.h"

#include "base/Environment.h"
#include "base/Feature.h"
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/localization/FontManager.h"
#include "base/localization/ILocalizationManager.h"
#include "common/GameFile.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/delivery/ManifestManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ManifestLoadDependencyAction"};

} // namespace

Task<> ManifestLoadDependencyAction::Load() {
    const bool loaded = co_await ServiceLocator::Manifest.Emplace().Init(Environment::Current->Configuration.value(),
                                                                         Environment::Current->AppVersion.value());
    Report(loaded, "Failed to load manifest");
}

Task<> ManifestLoadDependencyAction::ReadAgain() {
    const std::shared_ptr<ManifestManager> running = ServiceLocator::Manifest.Shared();
    if (!running || !Environment::Current->Configuration) {
        co_return;
    }
    if (!co_await FetchNewContent(*Environment::Current->Configuration, Environment::Current->AppVersion.value())) {
        co_return;
    }
    // Templates are held by pointer all over the running game, so the new pack is taken up only as a start takes it.
    // A restart that came meanwhile has read it already.
    if (ServiceLocator::Manifest.Get() != running.get() || !GameRoot::Current) {
        co_return;
    }
    // It is on the device already, so a kill meanwhile starts on it too.
    Log.Info("The content of the new day is on the device: starting again on it");
    GameRoot::Current->RestartWhenNothingIsCut();
}

Task<bool> ManifestLoadDependencyAction::FetchNewContent(game::GlobalConfiguration configuration,
                                                         game::ApplicationVersion appVersion) {
    const std::shared_ptr<ManifestManager> running = ServiceLocator::Manifest.Shared();
    if (!running) {
        co_return false;
    }
    const game::ApplicationVersion required =
        ManifestManager::DeriveRequiredVersion(PlatformConfiguration(configuration), appVersion);
    if (IsExactly(required, running->RequiredVersion())) {
        co_return false;
    }
    Log.Info("The configuration requires manifest {} where the game runs on {}", ToVersionString(required),
             running->LoadedVersionString());
    const auto manifest = std::make_shared<ManifestManager>();
    const std::shared_ptr<EntityTemplateManager> library = ServiceLocator::GlobalEntityTemplateManager.Shared();
    if (!library) {
        co_return false;
    }
    // Beside the running library's pack, which keeps the file that it opened.
    const std::filesystem::path versionFile = library->GameDataVersionFilePath();
    const std::filesystem::path packFile = library->GameZipFilePath();
    try {
        if (!co_await manifest->Init(std::move(configuration), std::move(appVersion))) {
            Log.Error("Failed to load the manifest of the new day: the game goes on with its content");
            co_return false;
        }
        const LoadManifestFileResult pack =
            co_await manifest->LoadFile(std::string(EntityTemplateManager::ManifestAssetName), versionFile, packFile,
                                        EntityTemplateManager::GenerateUrlPathFromVersion);
        if (!pack.Succeeded) {
            Log.Error("Failed to load the content library of the new day: the game goes on with its content");
            co_return false;
        }
    } catch (const std::exception& error) {
        Log.Error("Failed to bring the content of the new day to the device: {}", error.what());
        co_return false;
    }
    try {
        // Opened once here, so that the start that takes it up finds it whole.
        EntityTemplateManager().OpenPack(packFile);
    } catch (const std::exception& error) {
        // Fetched anew by the next start.
        GameFile::Remove(versionFile);
        Log.Error("The content library of the new day does not open: {}", error.what());
        co_return false;
    }
    co_return true;
}

Task<> EntityTemplateInitDependencyAction::Load() {
    bool opened = co_await ServiceLocator::GlobalEntityTemplateManager->Init(Paths::DataFolder());
    if (opened) {
        // Asking for it has it parsed now, rather than while the player loads. The lobby, the game screen and most
        // managers read it, so a pack without it cannot be played: it fails here, where a restart may fetch another.
        const game::EntityTemplate* tuning =
            ServiceLocator::GlobalEntityTemplateManager->GetEntityTemplateById(KnownETs::GlobalTuningEtid);
        if (!tuning || !tuning->components().has_global_tuning()) {
            Log.Error("The content library has no global tuning");
            opened = false;
        }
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
