#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

class Player;

/// Pays the gem of a word of the first, solo match. The match begins again at each start until it is finished, so its
/// words come again; each turn's gem is paid once per player, and the player's record says which have been.
namespace ClaimFtueWordRewardCommand {
inline constexpr int Gems = 5;
/// Counts the turns, from the first, whose gems have been paid.
inline constexpr char PaidCounter[] = "ftue_word_rewards_paid";

/// `turn` counts from 0.
game::PlayerCommand Create(int turn);
bool IsPaid(const Player& player, int turn);
} // namespace ClaimFtueWordRewardCommand

} // namespace glimmer
