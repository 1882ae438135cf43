#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

/// Pays the next tier of an ad ladder, starting a new run once the last one is over.
namespace ClaimAdLadderRewardCommand {
struct Args {
    int LadderEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimAdLadderRewardCommand

/// Settles the watch-to-earn prompt: a watched video pays the prompt's grant; either way its pacing starts again.
namespace ClaimW2EPromptReward {
struct Args {
    bool DidClaim = false;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimW2EPromptReward

} // namespace glimmer
