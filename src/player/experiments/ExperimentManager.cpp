/*
 * Answers which variant of an experiment the player has, asking several sources in a fixed order.
 * Two kinds of configuration write into one table of variants, which is the last source before the
 * caller's default. A remote configuration replaces what the previous remote one gave, then queues
 * a command that logs the state of all the named experiments and raises an event.
 */
#include "player/experiments/ExperimentManager.h"

#include "commands/account/ExperimentCommands.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "events/ViewEvents.h"
#include "player/experiments/StableExperiments.h"
#include "schema/player.pb.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

// Each entry of the included list expands to its key alone, so an experiment added there also
// joins the logged state.
constexpr std::string_view AllExperimentNames[] = {
#define GLIMMER_EXPERIMENT(name, key) key,
#include "player/experiments/ExperimentNames.inc"
#undef GLIMMER_EXPERIMENT
};

} // namespace

ExperimentManager::ExperimentManager(const game::Player& player) : _player(player) {}

// The first source that knows the experiment wins. A forced variant beats even a device
// restriction, but counts only after ReceiveQuillfenConfig has run.
int ExperimentManager::GetVariant(std::string_view experimentName, int defaultVal, bool allowOverrides) {
    if (allowOverrides && _quillfenConfigLoaded) {
        if (const int* forced = FindOrNull(_player.experiment_overrides(), experimentName)) {
            return *forced;
        }
    }
    if (IsExperimentDisabledByDeviceRestriction(experimentName)) {
        // A restricted device gets variant 0, not the caller's default.
        return 0;
    }
    if (StableExperiments::HasExperiment(experimentName, _player)) {
        return StableExperiments::GetExperimentVariant(experimentName, _player);
    }
    return ValueOr(_variants, experimentName, defaultVal);
}

void ExperimentManager::ReceiveQuillfenConfig(const TextTable& loadedConfiguration) {
    SetVariants(loadedConfiguration);
    _quillfenConfigLoaded = true;
}

void ExperimentManager::ReceiveRemoteConfig(const TextTable& loadedConfiguration) {
    // What an earlier configuration gave ends with it: a game left open into a new day has the variants that a start
    // of that day would give, and an experiment that ended is no longer seen.
    for (const std::string& name : std::exchange(_configuredVariants, {})) {
        _variants.erase(name);
    }
    // Comes after the removal above, so a name found in both the old and the new configuration
    // ends up with its new value.
    SetVariants(loadedConfiguration);
    for (const auto& [name, text] : loadedConfiguration) {
        // The same test as in SetVariants, so only names that really entered the table are removed
        // next time.
        if (TryParseInt(text)) {
            _configuredVariants.push_back(name);
        }
    }
    std::map<std::string, int> state;
    // Runs once the new variants are in place. Asking for each one can also send its device
    // restriction report.
    for (const std::string_view name : AllExperimentNames) {
        state.emplace(name, GetVariant(name, 0));
    }
    WrapErrors(Enqueue(LogExperimentStateCommand::Create(state)));
    // Set before the event, so a listener already sees the configuration as loaded.
    _remoteConfigLoaded = true;
    RemoteConfigUpdatedViewEvent::Raise();
}

void ExperimentManager::SetVariants(const TextTable& variants) {
    for (const auto& [name, text] : variants) {
        // A text that is not a whole number is passed over, and a variant already held under that
        // name stays.
        if (const std::optional<int> variant = TryParseInt(text)) {
            _variants[name] = *variant;
        }
    }
}

void ExperimentManager::LoadInstrumentationConfiguration(std::string_view rawInstrumentationConfig) {
    _deviceRestrictions.LoadInstrumentationConfiguration(rawInstrumentationConfig);
}

bool ExperimentManager::IsExperimentDisabledByDeviceRestriction(std::string_view experimentName) {
    return _deviceRestrictions.IsExperimentDisabledByDeviceRestriction(experimentName);
}

std::span<const std::string_view> ExperimentManager::GetAllExperimentNames() {
    return AllExperimentNames;
}

} // namespace glimmer
