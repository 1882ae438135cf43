#pragma once

#include "schema/minigame_content.pb.h"

#include <optional>
#include <vector>

namespace glimmer {

class Player;

/// The draws of a scratch card. Rewards are named by their place in the card's list, so that two records with equal
/// fields stay two rewards.
namespace ScratchCards {

/// The winner, by the rewards' chances: those without one share what the others leave below 1, and chances that reach
/// 1 or more are taken relative to their sum. Uses one value of the player's "Default" stream. Nothing, with an error
/// logged, for a card without rewards.
std::optional<int> ChooseWinningPrize(Player& player, const game::ScratchCardComponent& card);

/// The cells around the winner, to be shuffled before they are shown: the winner three times, another reward twice,
/// then the rest once each, nine cells at most. The choice of the others is cosmetic and not saved.
std::vector<int> GetScratchCardRewardsDisplay(const game::ScratchCardComponent& card, int winner);

} // namespace ScratchCards
} // namespace glimmer
