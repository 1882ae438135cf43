/*
 * Works out where a pet stands from its record, the tuning and a time that the caller passes in.
 * The record holds a stored status and one timestamp, the deadline of that status. Nothing here
 * rewrites the status when the deadline passes: DerivedPetStatus reads the change out of the two.
 */
#include "game/pets/PetRules.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "player/Player.h"

namespace glimmer {

const game::PetSystemComponent& PetConfig(const Player& player) {
    return player.RequireEntityTemplate(KnownETs::FeaturePet).components().pet_system();
}

game::PetState DefaultPetState(const Player& player) {
    game::PetState state;
    state.set_status(PetStatus::Uninitialized);
    state.set_pet_etid(PetConfig(player).initial_pet_etid());
    state.set_bond_level(1);
    return state;
}

game::PetState PetStateOf(const Player& player) {
    return player.Record().has_pet_state() ? player.Record().pet_state() : DefaultPetState(player);
}

game::PetState& MutablePetState(Player& player) {
    if (!player.Record().has_pet_state()) {
        *player.Record().mutable_pet_state() = DefaultPetState(player);
    }
    return *player.Record().mutable_pet_state();
}

// The result refers into the config, so it must not outlive it.
const game::PetBondTuning& BondTuningFor(const game::PetSystemComponent& config, int bondLevel) {
    const auto& tiers = config.bond_tuning();
    if (tiers.empty()) {
        throw std::out_of_range("The pet has no bond tiers");
    }
    const auto tier = std::ranges::find_if(tiers, [&](const game::PetBondTuning& tuning) {
        // Both bounds are inclusive, and a tier whose upper bound is below 1 never matches.
        return tuning.min_bond_level() <= bondLevel && tuning.max_bond_level() >= 1 &&
               bondLevel <= tuning.max_bond_level();
    });
    // A level outside all tiers gets the first one: with tiers 1-3 and 4-6, level 9 gets 1-3.
    return tier != tiers.end() ? *tier : tiers[0];
}

std::string DerivedPetStatus(const game::PetState& state, const game::PetSystemComponent& config, DateTime now) {
    // The deadline itself already counts as due.
    const bool isDue = now >= PetDeadline(state);
    if (state.status() == PetStatus::Egg) {
        return isDue ? PetStatus::Hatching : PetStatus::Egg;
    }
    if (state.status() == PetStatus::Hungry) {
        // A pet with all its food eats, however late.
        if (state.food_amount() >= BondTuningFor(config, state.bond_level()).feed_amount()) {
            return PetStatus::Feed;
        }
        return isDue ? PetStatus::Leaving : PetStatus::Hungry;
    }
    if (state.status() == PetStatus::Flying) {
        return isDue ? PetStatus::Collect : PetStatus::Flying;
    }
    // The other statuses do not depend on the clock.
    return state.status();
}

int SecondsToHatch(const Player& player, DateTime now) {
    // The first entry whose requirements are met wins, so the order of the entries matters.
    for (const game::PetTimerTuning& entry : PetConfig(player).time_to_hatch()) {
        if (RequirementManager::CheckRequirements(entry.requirements(), player, now)) {
            return entry.seconds();
        }
    }
    return DefaultSecondsToHatch;
}

DateTime PetDeadline(const game::PetState& state) {
    return ToDateTime(state.state_timestamp());
}

// Replaces the one deadline: 90 seconds set at 12:00:00 fall due at 12:01:30.
void SetPetTimer(game::PetState& state, DateTime now, int seconds) {
    *state.mutable_state_timestamp() = ToTimestamp(now.AddSeconds(seconds));
}

} // namespace glimmer
