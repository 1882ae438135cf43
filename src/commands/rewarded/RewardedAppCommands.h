#pragma once

#include "schema/player_command.pb.h"

#include <string>

// The player's side of the rewarded-play programme. None of them checks anything before it changes the player.
namespace glimmer {

/// Keeps the contact details of the last cash-out for the next one.
namespace RewardedAppDetailsCommand {
struct Args {
    std::string Email;
    std::string Name;
};
game::PlayerCommand Create(const Args& args);
} // namespace RewardedAppDetailsCommand

/// Marks that the player's programme account was set up once, so that later starts set it up before going on.
namespace RewardedAppInitCommand {
game::PlayerCommand Create();
}

/// Marks that an offer's completion was celebrated. The offer's id is cut to its low 32 bits.
namespace RewardedAppOfferCelebratedCommand {
game::PlayerCommand Create(int offerId);
}

} // namespace glimmer
