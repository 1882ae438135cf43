#pragma once

#include "schema/player_command.pb.h"

namespace glimmer {

class Player;

/// Pays the gem of a word of the first, solo match. The match begins again at each start until it is finished, so its
/// words come again; each turn's gem is paid once per player, and the player's record says which have been.
namespace ClaimFtueWordRewardCommand {
inline constexpr int Gems = 5;
/// One bit for each turn whose gem has been paid, turn 0 the lowest.
inline constexpr char PaidTurnsCounter[] = "ftue_word_turns_paid";
/// An older record counted the turns paid from the first; what it counts stays paid.
inline constexpr char PaidCounter[] = "ftue_word_rewards_paid";
/// The turns that a record can tell apart.
inline constexpr int MaxTurns = 31;

/// `turn` counts from 0.
game::PlayerCommand Create(int turn);
bool IsPaid(const Player& player, int turn);
} // namespace ClaimFtueWordRewardCommand

} // namespace glimmer
