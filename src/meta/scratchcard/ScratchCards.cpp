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
/// 2^-31, as a single-precision constant.
constexpr float RollScale = 4.656613e-10f;

} // namespace

std::optional<int> ScratchCards::ChooseWinningPrize(Player& player, const game::ScratchCardComponent& card) {
    if (card.rewards().empty()) {
        Log.Error("A scratch card without rewards has no prize to draw");
        return std::nullopt;
    }
    float sum = 0;
    int unweighted = 0;
    for (const game::ScratchCardReward& reward : card.rewards()) {
        sum += reward.chance();
        unweighted += reward.chance() == 0 ? 1 : 0;
    }
    const float share = sum < 1 && unweighted > 0 ? (1 - sum) / static_cast<float>(unweighted) : 0;
    const float divisor = sum < 1 ? 1 : sum;
    const float roll = static_cast<float>(player.Random().RollExclusive(1, 2'147'483'647)) * RollScale;
    float total = 0;
    for (int index = 0; index < card.rewards_size(); ++index) {
        const float chance = card.rewards(index).chance();
        if (chance == 0 && share == 0) {
            continue;
        }
        total += (chance == 0 ? share : chance) / divisor;
        if (roll < total) {
            return index;
        }
    }
    return 0;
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
    others.erase(std::ranges::find_if(
        others, [&](int index) { return card.rewards(index).SerializeAsString() == secondValue; }));
    Shuffle(others, random);
    for (const int index : others) {
        if (cells.size() == MaxCells) {
            break;
        }
        cells.push_back(index);
    }
    return cells;
}

} // namespace glimmer
