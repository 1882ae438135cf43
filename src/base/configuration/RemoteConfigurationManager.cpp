/*
 * Keeps two tables of texts, the service's values and a merged one that also takes overrides, and
 * answers typed reads from them. Init fills both from the product configuration, then the player's
 * experiment treatments are laid over the same keys. The later write to a key wins, so entries
 * come first, treatments second and local overrides last. The player's experiment manager is
 * handed the tables by Init or by OnPlayerLoaded, whichever runs second.
 */
#include "base/configuration/RemoteConfigurationManager.h"

#include "base/GameState.h"
#include "base/ProductConfiguration.h"
#include "base/ServiceLocator.h"
#include "base/configuration/Experiment.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/Parse.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "player/Player.h"
#include "player/experiments/ExperimentManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RemoteConfigurationManager"};

// A missing name and a text that does not parse as an integer both give nothing, so callers fall
// back to their default in either case.
std::optional<int> FindInt(const TextTable& values, std::string_view name) {
    const std::string* const text = FindOrNull(values, name);
    return text ? TryParseInt(*text) : std::nullopt;
}

// "2" reads as true, while "0" and "-1" read as false even where the default is true.
bool ReadBool(const TextTable& values, std::string_view name, bool defaultVal) {
    const auto number = FindInt(values, name);
    return number ? *number > 0 : defaultVal;
}

} // namespace

Task<bool> RemoteConfigurationManager::Init() {
    if (GameState::ProductConfiguration) {
        for (const auto& [key, entry] : GameState::ProductConfiguration->RemoteConfiguration) {
            // An empty string marks an entry as an integer: an entry with no text and 5 is stored
            // as "5". With no text and 0 it is stored as "0", so a reader gets 0 and not its own
            // default.
            Store(key, entry.string_val().empty() ? std::to_string(entry.int_val()) : entry.string_val());
        }
        _hasQuillfenConfigLoaded = true;
        if (ExperimentManager* const experiments = PlayerExperiments()) {
            experiments->ReceiveQuillfenConfig(_quillfen);
        }
    }
    // Set even without a product configuration. Loading then counts as finished, and reads of
    // absent keys give their defaults.
    _hasRemoteConfigLoaded = true;
    if (ExperimentManager* const experiments = PlayerExperiments()) {
        experiments->ReceiveRemoteConfig(_merged);
    }
    co_return true;
}

// The flag goes up first because PlayerExperiments answers null until then. From here on it
// dereferences GameState::Player, which must therefore be set before this call.
void RemoteConfigurationManager::OnPlayerLoaded() {
    _hasPlayerLoaded = true;
    ExperimentManager* const experiments = PlayerExperiments();
    if (experiments && _hasRemoteConfigLoaded) {
        experiments->ReceiveRemoteConfig(_merged);
    }
    if (experiments && _hasQuillfenConfigLoaded) {
        experiments->ReceiveQuillfenConfig(_quillfen);
    }
}

ExperimentManager* RemoteConfigurationManager::PlayerExperiments() const {
    return _hasPlayerLoaded ? GameState::Player->Experiments() : nullptr;
}

void RemoteConfigurationManager::LoadQuillfenExperiments(const Player& player) {
    if (!GameState::ProductConfiguration) {
        return;
    }
    std::vector<game::PlayerCommand> decisions;
    for (const auto& [name, configuration] : GameState::ProductConfiguration->Experiments) {
        const auto experiment = Experiment::Parse(name, configuration);
        // An experiment that does not parse, or that the player takes no part in, is skipped and
        // the rest go on. Treatment 0 is still a value in the optional, so it passes this test and
        // reaches Apply.
        if (const auto treatment = experiment ? experiment->Consider(player, decisions) : std::nullopt) {
            Apply(*experiment, *treatment);
        }
    }
    // Saved as they are made, before the variants are reported or shown: a crash a moment later starts again in the
    // variants that the player was given, where it drew them anew.
    if (!decisions.empty()) {
        // The new decisions of all experiments go out in one call, and none is made when the
        // player only follows stored ones.
        WrapErrors(EnqueueTogetherAndSave(std::move(decisions)));
    }
}

// Treatments are looked up by their number and not by position. Since they count from 1, number 0
// finds none: no value changes, but the player is still listed under the experiment with 0.
void RemoteConfigurationManager::Apply(const Experiment& experiment, int treatmentNumber) {
    const auto treatment =
        std::ranges::find(experiment.Treatments, treatmentNumber, &ExperimentTreatment::TreatmentNumber);
    if (treatment != experiment.Treatments.end()) {
        for (const auto& [key, value] : treatment->RemoteConfigurationOverrides) {
            Store(key, value);
        }
    }
    _assignedExperiments[experiment.Configuration.experiment_name()] = treatmentNumber;
}

// Writes both tables, so it also replaces an earlier override of the same key in the merged one.
void RemoteConfigurationManager::Store(const std::string& key, const std::string& value) {
    _quillfen[key] = value;
    OverrideValue(key, value);
}

void RemoteConfigurationManager::OverrideValue(const std::string& key, std::string value) {
    _merged[key] = std::move(value);
}

std::string RemoteConfigurationManager::ConfigurationState() const {
    return ToJsonText(Json(_merged));
}

int RemoteConfigurationManager::GetInt(std::string_view name, int defaultVal) const {
    return FindInt(_merged, name).value_or(defaultVal);
}

bool RemoteConfigurationManager::GetBool(std::string_view name, bool defaultVal) const {
    return ReadBool(_merged, name, defaultVal);
}

std::string RemoteConfigurationManager::GetString(std::string_view name, std::string_view defaultVal) const {
    return SafeGetString(_merged, name, defaultVal);
}

// Tells a key that is absent from one that holds an empty text.
std::optional<std::string> RemoteConfigurationManager::TryGetString(std::string_view name) const {
    const std::string* const text = FindOrNull(_merged, name);
    return text ? std::optional(*text) : std::nullopt;
}

// Overrides do not show here: with "3" from the service and "5" from OverrideValue, GetInt gives
// 3's replacement, 5, and this gives 3.
int RemoteConfigurationManager::GetQFInt(std::string_view name, int defaultVal) const {
    return FindInt(_quillfen, name).value_or(defaultVal);
}

bool RemoteConfigurationManager::GetQFBool(std::string_view name, bool defaultVal) const {
    return ReadBool(_quillfen, name, defaultVal);
}

std::string RemoteString(std::string_view name, std::string_view defaultVal) {
    return ServiceLocator::RemoteConfiguration ? ServiceLocator::RemoteConfiguration->GetString(name, defaultVal)
                                               : std::string(defaultVal);
}

int RemoteInt(std::string_view name, int defaultVal) {
    return ServiceLocator::RemoteConfiguration ? ServiceLocator::RemoteConfiguration->GetInt(name, defaultVal)
                                               : defaultVal;
}

// A missing file counts as success, as there is nothing to override. The registry's manager must
// exist by now, and its entries and treatments must already be stored, or they would write over
// these values.
bool GlobalExperimentManager::LoadExperimentSettings() {
    const auto path = Paths::DataFolder() / "Resources" / "experiments.json.txt";
    if (!std::filesystem::exists(path)) {
        Log.Warn("No experiments override file exists at {}", path.string());
        return true;
    }
    const auto settings = TryParseJson(GameFile::ReadAllText(path));
    if (!settings || !settings->is_object()) {
        Log.Error("Invalid experiment json");
        return false;
    }
    for (const auto& [key, value] : settings->items()) {
        if (value.is_string()) {
            ServiceLocator::RemoteConfiguration->OverrideValue(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            ServiceLocator::RemoteConfiguration->OverrideValue(key, ToJsonText(value));
        } else {
            // Only this entry is dropped, a boolean or a fraction for example. The others still
            // apply and the result stays true.
            Log.Error("Unsupported type in experiment override {}", value.type_name());
        }
    }
    return true;
}

} // namespace glimmer
