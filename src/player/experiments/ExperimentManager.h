#pragma once

#include "common/Json.h"
#include "player/experiments/ExperimentDeviceRestrictions.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {
class Player;
}

namespace glimmer {

/// Tells which variant of an experiment a player gets. Remote configuration assigns them; this only reads.
class ExperimentManager {
public:
    explicit ExperimentManager(const game::Player& player);

    /// The first of: a developer's override, 0 on a restricted device, a stable variant, a configured variant.
    int GetVariant(std::string_view experimentName, int defaultVal, bool allowOverrides = true);

    /// The studio's own configuration. Overrides count only once it has come.
    void ReceiveQuillfenConfig(const TextTable& loadedConfiguration);
    /// Also records every experiment's variant in the player, and announces the update. Replaces the variants that
    /// the configuration before gave.
    void ReceiveRemoteConfig(const TextTable& loadedConfiguration);
    /// Takes the entries that are whole numbers.
    void SetVariants(const TextTable& variants);

    bool RemoteConfigLoaded() const { return _remoteConfigLoaded; }
    bool QuillfenConfigLoaded() const { return _quillfenConfigLoaded; }

    void LoadInstrumentationConfiguration(std::string_view rawInstrumentationConfig);
    bool IsExperimentDisabledByDeviceRestriction(std::string_view experimentName);

    static std::span<const std::string_view> GetAllExperimentNames();

private:
    const game::Player& _player;
    std::map<std::string, int, std::less<>> _variants;
    /// Those of `_variants` that the last remote configuration gave.
    std::vector<std::string> _configuredVariants;
    bool _remoteConfigLoaded = false;
    bool _quillfenConfigLoaded = false;
    ExperimentDeviceRestrictions _deviceRestrictions;
};

} // namespace glimmer
