#pragma once

#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

class Player;

/// The economy and advertising tunings that all of the studio's games have in common.
struct UniversalGameConfiguration {
    /// Nothing for an empty text or one that is no JSON object.
    static std::optional<UniversalGameConfiguration> Parse(std::string_view rawConfig);

    int UgcIttUnlockSeconds = 0;
    int UgcIttFrequencySeconds = 0;
    int UgcRvUnlockSeconds = 0;
    int UgcBannerUnlockSeconds = 0;
    int UgcHardCurrencyStartingValue = 0;
    int UgcPowerupCost1 = 0;
    int UgcPowerupCost2 = 0;
    int UgcPowerupCost3 = 0;
    int UgcPowerupCost4 = 0;
    std::string UGC_ExtendedConfig;
};

/// Answers the universal tunings, which replace the content's own for the players of one experiment.
class UniversalGameConfigurationManager final : public Object {
public:
    /// The registry's manager if it is enabled for the player, else null.
    static const UniversalGameConfigurationManager* For(const Player& player);

    void Init(std::string_view rawConfig);

    bool IsEnabledForPlayer(const Player& player) const;
    /// For the active player.
    bool Enabled() const;

    // Ask only while enabled. A positive remote value under the same key wins.
    int ITTUnlockSeconds() const;
    int ITTFrequencySeconds() const;
    int RVUnlockSeconds() const;
    int BannerUnlockSeconds() const;
    int HardCurrencyStartingValue() const;
    /// Gems for a letter swap.
    int PowerupCost1() const;
    int PowerupCost2() const;
    int PowerupCost3() const;
    int PowerupCost4() const;

private:
    int Lookup(int UniversalGameConfiguration::* field) const;

    std::optional<UniversalGameConfiguration> _configuration;
};

} // namespace glimmer
