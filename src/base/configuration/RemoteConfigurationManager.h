#pragma once

#include "common/Json.h"
#include "engine/core/Task.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

class ExperimentManager;
class Player;
struct Experiment;

/// The values by which the server tunes the game: discovery's entries, overridden by the treatments of the experiments
/// that the player takes part in. They are read once for each start-up.
class RemoteConfigurationManager final : public Object {
public:
    /// Loads the entries of `GameState::ProductConfiguration`.
    Task<bool> Init();
    bool HasRemoteConfigLoaded() const { return _hasRemoteConfigLoaded; }

    /// Decides each experiment for the player, or follows the decision that is stored, and applies its treatment.
    void LoadQuillfenExperiments(const Player& player);

    /// Hands the values to the active player's experiment manager.
    void OnPlayerLoaded();

    /// The treatment of each experiment that the player is in.
    const std::map<std::string, int>& AssignedExperiments() const { return _assignedExperiments; }

    const TextTable& GetCurrentConfiguration() const { return _merged; }
    /// All values, as a JSON object of texts.
    std::string ConfigurationState() const;
    void OverrideValue(const std::string& key, std::string value);

    int GetInt(std::string_view name, int defaultVal) const;
    /// Reads an integer, which is true above 0. The words "true" and "false" give the default.
    bool GetBool(std::string_view name, bool defaultVal) const;
    std::string GetString(std::string_view name, std::string_view defaultVal = {}) const;
    std::optional<std::string> TryGetString(std::string_view name) const;

    // Our own service's values, without those of `OverrideValue`.
    int GetQFInt(std::string_view name, int defaultVal) const;
    bool GetQFBool(std::string_view name, bool defaultVal) const;

    // The second source delivers no values, so these give the default.
    int GetFirebaseInt(std::string_view, int defaultVal) const { return defaultVal; }
    bool GetFirebaseBool(std::string_view, bool defaultVal) const { return defaultVal; }

private:
    /// Null until the player is loaded.
    ExperimentManager* PlayerExperiments() const;
    void Store(const std::string& key, const std::string& value);
    void Apply(const Experiment& experiment, int treatmentNumber);

    TextTable _quillfen;
    TextTable _merged;
    std::map<std::string, int> _assignedExperiments;
    bool _hasPlayerLoaded = false;
    bool _hasRemoteConfigLoaded = false;
    bool _hasQuillfenConfigLoaded = false;
};

// The values of the registry's manager, or the default while there is none.
int RemoteInt(std::string_view name, int defaultVal);
std::string RemoteString(std::string_view name, std::string_view defaultVal = {});

/// Lets a developer override remote values from a file on the device.
class GlobalExperimentManager final : public Object {
public:
    Task<bool> Init() { return CompletedTask(true); }

    /// Applies Resources/experiments.json.txt of the data folder. False for a file that is no JSON object.
    bool LoadExperimentSettings();
};

} // namespace glimmer
