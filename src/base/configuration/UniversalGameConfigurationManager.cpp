/*
 * Parses a JSON document of tunings and answers each one for players in the matching experiment
 * variant. One table ties each integer field to its key, and serves both to fill the fields and to
 * find the remote value that may replace them. Init must have stored a document that parsed before
 * a tuning is asked for, which callers ensure through For or Enabled.
 */
#include "base/configuration/UniversalGameConfigurationManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "common/Json.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UniversalGameConfiguration"};

using Config = UniversalGameConfiguration;

// Pairs a field with its key by pointer to member, so that parsing and lookup can work on a field
// chosen at run time.
struct Member {
    int Config::* Field;
    /// In the document, and in the remote configuration.
    std::string_view Key;
};

// A field passed to Lookup needs a row here, because the search result is used without a test for
// the end. The key must be spelled as in the document, where the powerup's number stands before
// "Cost" and not after it.
constexpr Member Members[] = {
    {&Config::UgcIttUnlockSeconds, "UGC_IttUnlockSeconds"},
    {&Config::UgcIttFrequencySeconds, "UGC_IttFrequencySeconds"},
    {&Config::UgcRvUnlockSeconds, "UGC_RvUnlockSeconds"},
    {&Config::UgcBannerUnlockSeconds, "UGC_BannerUnlockSeconds"},
    {&Config::UgcHardCurrencyStartingValue, "UGC_HardCurrencyStartingValue"},
    {&Config::UgcPowerupCost1, "UGC_Powerup1Cost"},
    {&Config::UgcPowerupCost2, "UGC_Powerup2Cost"},
    {&Config::UgcPowerupCost3, "UGC_Powerup3Cost"},
    {&Config::UgcPowerupCost4, "UGC_Powerup4Cost"},
};

} // namespace

// The try block spans the whole body, so an std::invalid_argument from any step ends in nothing
// plus a log entry. Other exceptions pass on to the caller. An empty text gives nothing without a
// log entry.
std::optional<UniversalGameConfiguration> UniversalGameConfiguration::Parse(std::string_view rawConfig) try {
    if (rawConfig.empty()) {
        return std::nullopt;
    }
    const Json document = ParseJson(rawConfig);
    if (!document.is_object()) {
        Log.Error("Failed to parse UGC - empty");
        return std::nullopt;
    }
    Config configuration{.UGC_ExtendedConfig = SafeGetString(document, "UGC_ExtendedConfig")};
    for (const auto& [field, key] : Members) {
        configuration.*field = SafeGetInt(document, key);
    }
    return configuration;
} catch (const std::invalid_argument& error) {
    Log.Error("Caught exception parsing UGC {}", error.what());
    return std::nullopt;
}

// One null covers both a registry without a manager and a player who is not enabled, so callers
// need a single test before they use the tunings.
const UniversalGameConfigurationManager* UniversalGameConfigurationManager::For(const Player& player) {
    const auto* const manager = ServiceLocator::UniversalGameConfiguration.Get();
    return manager && manager->IsEnabledForPlayer(player) ? manager : nullptr;
}

// Replaces the former configuration. A text that does not parse leaves none, which turns the
// tunings off for every player.
void UniversalGameConfigurationManager::Init(std::string_view rawConfig) {
    _configuration = Config::Parse(rawConfig);
}

// Variant 0 or below means not enabled, even with a valid document.
bool UniversalGameConfigurationManager::IsEnabledForPlayer(const Player& player) const {
    return _configuration && player.GetExperimentVariant(ExperimentNames::UniversalGameConfiguration) > 0;
}

bool UniversalGameConfigurationManager::Enabled() const {
    return GameState::Player && IsEnabledForPlayer(*GameState::Player);
}

// With 300 in the document, a remote 120 gives 120, while a remote 0, -5 or missing value gives
// 300. A remote value thus cannot set a tuning to 0. Without a configuration and a positive remote
// value, value() throws std::bad_optional_access.
int UniversalGameConfigurationManager::Lookup(int Config::* field) const {
    const int remote = RemoteInt(std::ranges::find(Members, field, &Member::Field)->Key, 0);
    return remote > 0 ? remote : _configuration.value().*field;
}

int UniversalGameConfigurationManager::ITTUnlockSeconds() const {
    return Lookup(&Config::UgcIttUnlockSeconds);
}

int UniversalGameConfigurationManager::ITTFrequencySeconds() const {
    return Lookup(&Config::UgcIttFrequencySeconds);
}

int UniversalGameConfigurationManager::RVUnlockSeconds() const {
    return Lookup(&Config::UgcRvUnlockSeconds);
}

int UniversalGameConfigurationManager::BannerUnlockSeconds() const {
    return Lookup(&Config::UgcBannerUnlockSeconds);
}

int UniversalGameConfigurationManager::HardCurrencyStartingValue() const {
    return Lookup(&Config::UgcHardCurrencyStartingValue);
}

int UniversalGameConfigurationManager::PowerupCost1() const {
    return Lookup(&Config::UgcPowerupCost1);
}

int UniversalGameConfigurationManager::PowerupCost2() const {
    return Lookup(&Config::UgcPowerupCost2);
}

int UniversalGameConfigurationManager::PowerupCost3() const {
    return Lookup(&Config::UgcPowerupCost3);
}

int UniversalGameConfigurationManager::PowerupCost4() const {
    return Lookup(&Config::UgcPowerupCost4);
}

} // namespace glimmer
