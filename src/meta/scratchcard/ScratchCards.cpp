/*
 * Draws the winning reward of a scratch card and fills the cells shown around it. The display step
 * takes the winner's index and draws the other cells from a generator seeded by the shared one, so
 * the player's own stream moves only for the prize.
 */
#include "meta/scratchcard/ScratchCards.h"

#include "common/Random.h"
#include "common/Shuffle.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/RandomManager.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"ScratchCards"};
constexpr std::size_t WinningCells = 3;
constexpr std::size_t SecondCells = 2;
constexpr std::size_t MaxCells = 9;

} // namespace

std::optional<int> ScratchCards::ChooseWinningPrize(Player& player, const game::ScratchCardComponent& card) {
    if (card.rewards().empty()) {
        Log.Error("A scratch card without rewards has no prize to draw");
        return std::nullopt;
    }
    std::vector<float> chances;
    std::ranges::transform(card.rewards(), std::back_inserter(chances), &game::ScratchCardReward::chance);
    return player.Random().DrawByChances(chances);
}

std::vector<int> ScratchCards::GetScratchCardRewardsDisplay(const game::ScratchCardComponent& card, int winner) {
    std::vector<int> cells(WinningCells, winner);
    std::vector<int> others;
    for (int index = 0; index < card.rewards_size(); ++index) {
        if (index != winner) {
            others.push_back(index);
        }
    }
    if (others.empty()) {
        return cells;
    }
    Random random(Random::Shared().Next());
    const int second = others[static_cast<std::size_t>(random.Next(static_cast<int>(others.size())))];
    cells.insert(cells.end(), SecondCells, second);
    const std::string secondValue = card.rewards(second).SerializeAsString();
    // The search cannot fail, as `second` is itself still in the list. If an equal record stands
    // before it, that one is removed instead, which looks the same on the card.
    others.erase(std::ranges::find_if(
        others, [&](int index) { return card.rewards(index).SerializeAsString() == secondValue; }));
    Shuffle(others, random);
    // With ten rewards, four of the remaining eight fit after the first five cells; with three,
    // the card has six cells.
    for (const int index : others) {
        if (cells.size() == MaxCells) {
            break;
        }
        cells.push_back(index);
    }
    return cells;
}

} // namespace glimmer
