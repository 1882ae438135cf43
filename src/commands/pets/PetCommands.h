#pragma once

#include "schema/player_command.pb.h"

#include <string>

// The pet's life cycle. Each command acts on the pet as it finds it: the pets tab sends each one only at the status
// that calls for it.

namespace glimmer {

/// A new egg: the hatch timer, bond level 1, no food or score, and a name drawn from the default ones.
namespace PetResetCommand {
game::PlayerCommand Create();
} // namespace PetResetCommand

/// The egg hatches into a hungry pet with its feeding timer.
namespace PetHatchCommand {
game::PlayerCommand Create();
} // namespace PetHatchCommand

/// Stores the name as given.
namespace SetPetNameCommand {
struct Args {
    std::string Name;
};
game::PlayerCommand Create(const Args& args);
} // namespace SetPetNameCommand

/// Turns a game's score into food: one unit for each full score per unit, up to the tier's need. Answers the food
/// given.
namespace PetScoredCommand {
struct Args {
    int Score = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PetScoredCommand

/// Stores the content's score per unit of food, scaled for the players of the experiment that asks for it.
namespace PetSetScoreAmountRequiredCommand {
struct Args {
    int BaseScore = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PetSetScoreAmountRequiredCommand

/// Adds food, without a cap.
namespace PetCollectFoodCommand {
struct Args {
    int Amount = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace PetCollectFoodCommand

/// Sends a fed pet flying, or keeps a leaving one: for the tier's gems, or free after a rewarded video.
namespace PetFeedCommand {
struct Args {
    bool IsRv = false;
};
game::PlayerCommand Create(const Args& args = {});
} // namespace PetFeedCommand

/// Pays the tier's rewards of the finished flight and raises the bond level; the pet is hungry again.
namespace PetCollectRewardCommand {
game::PlayerCommand Create();
} // namespace PetCollectRewardCommand

/// The developer buttons' shortcuts: "set_hungry", "set_leaving", "fill_food", "set_flying", "timer", "reset" and
/// "set_egg". Any other action changes nothing.
namespace PetDevActionCommand {
struct Args {
    std::string Action;
};
game::PlayerCommand Create(const Args& args);
} // namespace PetDevActionCommand

} // namespace glimmer
