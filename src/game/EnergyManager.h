#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/tuning_match.pb.h"

#include <optional>

namespace glimmer {

/// The energy that a new duel costs while the feature is unlocked.
class EnergyManager final : public Object {
public:
    /// Chosen on first use, and kept until the game restarts.
    const game::EnergyFeatureTuning& Tuning();
    /// The entry that applies to the player now.
    static game::EnergyFeatureTuning GetTuning();

    bool IsFeatureUnlocked() const;
    bool ShouldShowEnergySpend() const;
    bool HasUnlimitedEnergy() const;
    bool HasEnergyForNewMatch();

    /// For a caller that has asked `HasEnergyForNewMatch`.
    Task<> SpendEnergyForNewMatch();

    /// Negative once the period is over; 0 if there never was one.
    int GetSecondsUntilUnlimitedEnergyExpires() const;

private:
    std::optional<game::EnergyFeatureTuning> _tuning;
};

} // namespace glimmer
