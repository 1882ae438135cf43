#pragma once

#include "common/DateTime.h"
#include "schema/meta_content.pb.h"
#include "schema/meta_state.pb.h"

#include <string>

// The pet's life, read from its saved record and the feature's tuning: what the commands and the pets tab share.

namespace glimmer {

class Player;

/// The stored statuses, and those that follow from them and the clock.
namespace PetStatus {
inline constexpr char Uninitialized[] = "uninitialized";
inline constexpr char Egg[] = "egg";
inline constexpr char Hatching[] = "hatching";
inline constexpr char Hungry[] = "hungry";
inline constexpr char Feed[] = "feed";
inline constexpr char Leaving[] = "leaving";
inline constexpr char Flying[] = "flying";
inline constexpr char Collect[] = "collect";
} // namespace PetStatus

/// An egg lasts this long when no hatch time of the tuning applies.
inline constexpr int DefaultSecondsToHatch = 86400;
/// The flag of a player who has seen the pet's first-time tutorial.
inline constexpr char PetTutorialFlag[] = "pet_ftue";

/// The tuning of the pet feature. Throws when the content lacks it.
const game::PetSystemComponent& PetConfig(const Player& player);

/// A pet that was never set up: "uninitialized", of the first kind, at bond level 1.
game::PetState DefaultPetState(const Player& player);

/// The player's pet as saved, or a default one that is not stored.
game::PetState PetStateOf(const Player& player);

/// The player's pet, stored first as a default one when it has none.
game::PetState& MutablePetState(Player& player);

/// The tier of a bond level: the first whose range holds it (a tier that ends at 0 or below holds none), else the
/// first. Throws when there is no tier.
const game::PetBondTuning& BondTuningFor(const game::PetSystemComponent& config, int bondLevel);

/// The status that screens act on: the stored one, or what its timer and food have made of it.
std::string DerivedPetStatus(const game::PetState& state, const game::PetSystemComponent& config, DateTime now);

/// The seconds of the first hatch time whose requirements the player meets now.
int SecondsToHatch(const Player& player, DateTime now);

/// The end of the current stage.
DateTime PetDeadline(const game::PetState& state);
void SetPetTimer(game::PetState& state, DateTime now, int seconds);

} // namespace glimmer
