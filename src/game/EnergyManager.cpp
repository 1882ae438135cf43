/*
 * Decides whether a new match costs energy, whether the player can pay, and takes the payment. The
 * cost comes from tuning that is chosen once and kept, and the balance and the unlimited period
 * are read from the player each time. Nearly everything here dereferences GameState::Player, so a
 * player has to be loaded first.
 */
#include "game/EnergyManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/economy/ResourceCommands.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr int DefaultMatchEnergyCost = 10;

TimeSpan UnlimitedTimeLeft() {
    const game::EnergyState& state = GameState::Player->Record().energy_state();
    // With an end at 12:00:00, 11:58:30 gives 90 seconds and 12:01:00 gives minus 60.
    return state.has_unlimited_energy_date() ? ToDateTime(state.unlimited_energy_date()) - GameTime::Now()
                                             : TimeSpan::Zero();
}

} // namespace

const game::EnergyFeatureTuning& EnergyManager::Tuning() {
    if (!_tuning) {
        // A kept copy, so HasEnergyForNewMatch and SpendEnergyForNewMatch work with the same cost
        // even if the player's tuning changes in between.
        _tuning = GetTuning();
    }
    return *_tuning;
}

game::EnergyFeatureTuning EnergyManager::GetTuning() {
    if (const auto* tuning = LastPassing(GameState::Player->Tuning().energy_feature_tuning())) {
        return *tuning;
    }
    // When no entry applies, a match costs 10 and the other fields keep their protobuf defaults.
    game::EnergyFeatureTuning fallback;
    fallback.set_match_energy_cost(DefaultMatchEnergyCost);
    return fallback;
}

bool EnergyManager::IsFeatureUnlocked() const {
    return Feature::IsUnlocked(KnownETs::FeatureEnergy);
}

bool EnergyManager::ShouldShowEnergySpend() const {
    return IsFeatureUnlocked() && !HasUnlimitedEnergy();
}

bool EnergyManager::HasUnlimitedEnergy() const {
    return UnlimitedTimeLeft() > TimeSpan::Zero();
}

bool EnergyManager::HasEnergyForNewMatch() {
    // With a cost of 10, a balance of 10 is enough and 9 is not. The balance is not looked at
    // while matches are free.
    return !ShouldShowEnergySpend() || GameState::Player->GetResourceValue(KnownETs::ResourceEnergy, GameTime::Now()) >=
                                           Tuning().match_energy_cost();
}

// Does not check the balance itself. A cost of 10 is granted as minus 10.
Task<> EnergyManager::SpendEnergyForNewMatch() {
    // A cost below zero in the content spends nothing, rather than giving energy.
    if (ShouldShowEnergySpend() && Tuning().match_energy_cost() > 0) {
        // Saved at once: the match that it pays for is the service's already.
        co_await EnqueueAndSave(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceEnergy,
                                                              .Amount = -Tuning().match_energy_cost(),
                                                              .Source = "new_match"}));
    }
}

int EnergyManager::GetSecondsUntilUnlimitedEnergyExpires() const {
    // The fraction is cut off: with 0.4 seconds left this gives 0 while HasUnlimitedEnergy is
    // still true.
    return TruncateToInt(UnlimitedTimeLeft().TotalSeconds());
}

} // namespace glimmer
