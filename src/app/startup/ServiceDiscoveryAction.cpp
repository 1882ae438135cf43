#include "base/startup/StartupActions.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameRoot.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "base/localization/Loc.h"
#include "base/logging/LoggingConfigurationManager.h"
#include "common/ApplicationVersion.h"
#include "common/Containers.h"
#include "common/Json.h"
#include "common/Parse.h"
#include "content/delivery/ManifestManager.h"
#include "player/Player.h"
#include "services/discovery/ProductCatalogManager.h"
#include "services/trace/Trace.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ServiceDiscoveryDependencyAction"};

/// Empty when absent.
std::string Extra(const game::GlobalConfiguration& configuration, const std::string& key) {
    return ValueOr(configuration.extra(), key, std::string());
}

void ParseExtra(const game::GlobalConfiguration& configuration) {
    GameConstants::AreAdsEnabled = TryParseBool(Extra(configuration, "adsEnabled")).value_or(true);
}

void LoadTraceConfiguration(const Json& traceInstrumentation) {
    GameSession::Current->TraceMode =
        SafeGetBool(traceInstrumentation, "Enabled") ? Trace::LogModeFirstSessionOnly : Trace::LogModeNone;
}

/// A limit that is not set is no error.
std::optional<game::ApplicationVersion> ParseLimit(const std::string& text) {
    return text.empty() ? std::nullopt : ApplicationVersion::TryParse(text);
}

} // namespace

Task<> ServiceDiscoveryDependencyAction::Execute() {
    const ProductInitializationResults results =
        co_await ServiceLocator::ProductCatalog.Emplace().Init(Environment::Current->AppId());
    if (!results.LoadedSuccessfully || !results.AppDetails || !results.AppDetails->has_app_configuration() ||
        results.CurrentTimeNano.empty()) {
        OnFailed("Failed to load service configuration properly");
        co_return;
    }
    Adopt(results);
    if (const std::optional<PanicReason> refusal = Refusal(results)) {
        OnFailed(*refusal);
        co_return;
    }
    OnComplete();
}

std::optional<PanicReason> ServiceDiscoveryDependencyAction::Refusal(const ProductInitializationResults& results) {
    const game::GlobalConfiguration& configuration = results.AppDetails->app_configuration();
    // What the player reads is in their language; the maintenance message is the service's own.
    if (configuration.app_down()) {
        return PanicReason{Loc::alize(LocalizationSheet::System, "maintenance_header"), DefaultErrorBodyKey,
                           configuration.app_down_message(), PanicSolution::AppDown};
    }
    if (results.IsGeoRestricted) {
        const std::string body = Loc::alize(LocalizationSheet::System, "geo_restricted_body");
        return PanicReason{Loc::alize(LocalizationSheet::System, "geo_restricted_header"), body, body,
                           PanicSolution::AppDown};
    }
    if (!AdoptVersionLimits(configuration)) {
        const Environment& environment = *Environment::Current;
        const std::string text =
            GameConstants::IsSimulatorBuild
                ? fmt::format("min: {} ours {} app {}", PlatformConfiguration(configuration).min_version(),
                              ToVersionString(environment.AppVersion.value()), environment.AppId())
                : NewVersionBody();
        return PanicReason{NewVersionHeader(), text, text, PanicSolution::Update};
    }
    return std::nullopt;
}

void ServiceDiscoveryDependencyAction::Adopt(const ProductInitializationResults& results) {
    ServiceLocator::Time.Emplace().Synchronize(results.CurrentTimeNano);
    ReadConfiguration(results);
    Installation::Current().Run(Moment::Discovered);
}

void ServiceDiscoveryDependencyAction::ReadConfiguration(const ProductInitializationResults& results) {
    GameState::GeoIp =
        results.GeoIpInformation ? std::make_shared<game::GeoIpInformation>(*results.GeoIpInformation) : nullptr;
    ServiceLocator::UniversalGameConfiguration.Emplace().Init(results.UniversalGameConfig);

    if (results.InstrumentationPayload.empty()) {
        const std::string traceMode = Extra(results.AppDetails->app_configuration(), "TraceMode");
        GameSession::Current->TraceMode = TryParseInt(traceMode).value_or(GameSession::Current->TraceMode);
    } else {
        LoadInstrumentationPayload(results.InstrumentationPayload);
    }
}

Task<> ServiceDiscoveryDependencyAction::ReadAgain() {
    if (!GameState::Player) {
        co_return;
    }
    // A catalog of its own, so that the day before's stays whole until the new day's has come. What goes wrong is
    // logged, and leaves the day's other reads to run.
    const auto catalog = std::make_shared<ProductCatalogManager>();
    ProductInitializationResults results;
    try {
        results = co_await catalog->Init(Environment::Current->AppId());
    } catch (const std::exception& error) {
        Log.Error("Failed to read the service configuration of the new day: {}", error.what());
        co_return;
    }
    if (!results.LoadedSuccessfully || !results.AppDetails || !results.AppDetails->has_app_configuration() ||
        !GameState::Player) {
        Log.Error("Failed to read the service configuration of the new day");
        co_return;
    }
    ServiceLocator::ProductCatalog = catalog;
    // A start takes the instrumentation on top of the defaults: what the day before's answer set and the new one no
    // longer names goes, a rate, a country's multiplier or a logger's sample alike.
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->ForgetInstrumentationConfiguration();
    }
    LoggingConfigurationManager::ForgetInstrumentationSettings();
    ReadConfiguration(results);
    // An answer that would stop a start stops the running game too, with the start's words: a game left open for days
    // meets the maintenance or the new minimum version when its day turns. A turn on its way to the service is kept
    // there, and the next start books it, as after a kill.
    if (const std::optional<PanicReason> refusal = Refusal(results)) {
        if (GameRoot::Current) {
            GameRoot::Current->Panic(*refusal);
        }
        co_return;
    }
    Installation::Current().Run(Moment::Discovered);
    if (ServiceLocator::RemoteConfiguration) {
        // A manager of the new day's alone, as a start makes: the day before's held the treatments of experiments that
        // may have ended, and the keys that the new answer dropped. It takes its place whole, before the player's
        // experiments hear of it.
        const auto configuration = std::make_shared<RemoteConfigurationManager>();
        co_await configuration->Init();
        if (!GameState::Player) {
            co_return;
        }
        configuration->LoadQuillfenExperiments(*GameState::Player);
        ServiceLocator::RemoteConfiguration = configuration;
        configuration->OnPlayerLoaded();
        if (ServiceLocator::Analytics) {
            ServiceLocator::Analytics->LogQuillfenExperiments(configuration->AssignedExperiments());
        }
    }
}

bool ServiceDiscoveryDependencyAction::AdoptVersionLimits(const game::GlobalConfiguration& configuration) {
    Environment& environment = *Environment::Current;
    const game::ApplicationConfiguration& platform = PlatformConfiguration(configuration);
    const game::ApplicationVersion& running = environment.AppVersion.value();
    environment.LatestVersion = ParseLimit(platform.newest_version());
    if (const auto minimum = ParseLimit(platform.min_version()); minimum && !IsAtleast(running, *minimum)) {
        return false;
    }
    if (environment.LatestVersion && !IsAtleast(running, *environment.LatestVersion)) {
        Log.Info("A new version is available! {}", platform.newest_version());
        environment.NewVersionIsAvailable = true;
    }
    environment.Configuration = configuration;
    ParseExtra(configuration);
    return true;
}

void ServiceDiscoveryDependencyAction::LoadInstrumentationPayload(const std::string& instrumentationConfiguration) {
    try {
        const Json payload = ParseJson(instrumentationConfiguration);
        if (!payload.is_object()) {
            Log.Error("Failed to parse instrumentation payload, was not a dictionary");
            return;
        }
        if (const Json* analytics = SafeGetDict(payload, "Analytics")) {
            if (ServiceLocator::Analytics) {
                ServiceLocator::Analytics->LoadInstrumentationConfiguration(*analytics);
            } else {
                Log.Error("Failed to load analytics instrumentation configuration - ServiceLocator.Analytics was null");
            }
        }
        if (const Json* trace = SafeGetDict(payload, "Trace")) {
            LoadTraceConfiguration(*trace);
        }
        if (const Json* logs = SafeGetDict(payload, "Logs")) {
            LoggingConfigurationManager::LoadInstrumentationSettings(*logs);
        }
    } catch (const std::exception& error) {
        Log.Error("Failed to parse instrumentation payload {}", error.what());
    }
}

} // namespace glimmer
