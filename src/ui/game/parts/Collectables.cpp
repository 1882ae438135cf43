/*
 * Spreads seasonal and temple collectables over the board's word slots. The match id seeds the
 * random numbers, so the same match, board and counts give the same places again. Changing the
 * order of the random draws would move them.
 */
#include "ui/game/parts/Collectables.h"

#include "common/ExactMath.h"
#include "common/Shuffle.h"

#include <ranges>

namespace glimmer {
namespace {

constexpr int FirstTempleSquare = 3;

int32_t SeedOf(const std::string& matchId) {
    int32_t seed = 0;
    for (const char character : matchId) {
        // For "ab" this gives 97 * 31 + 98 = 3105. Long ids overflow, so the arithmetic has to
        // wrap.
        seed = WrappingAdd(WrappingMultiply(seed, 31), character);
    }
    return seed;
}

void FillSome(std::vector<CollectableType*> squares, int count, CollectableType type, Random& random) {
    // Shuffles pointers, not squares. A negative count fills none, and one above the number of
    // squares fills them all.
    Shuffle(squares, random);
    for (CollectableType* square : squares | std::views::take(std::max(count, 0))) {
        *square = type;
    }
}

} // namespace

std::vector<std::vector<CollectableType>> PlaceCollectables(const game::MatchGameState& state,
                                                            CollectableCounts counts) {
    Random random(SeedOf(state.match_id()));
    std::vector<std::vector<CollectableType>> slots;
    for (const auto& slot : state.board_state().word_slots()) {
        slots.emplace_back(slot.letter_slots_size(), CollectableType::None);
    }

    std::vector<CollectableType*> lastSquares;
    for (auto& slot : slots) {
        if (!slot.empty()) {
            lastSquares.push_back(&slot.back());
        }
    }
    FillSome(lastSquares, counts.Seasonal, CollectableType::Seasonal, random);

    std::vector<CollectableType*> templeSquares;
    for (auto& slot : slots) {
        // Only the last square can be taken by now. A slot of 5 with a seasonal one there has 4 -
        // 3 = 1 candidate, index 3.
        const auto free = static_cast<int>(std::ranges::count(slot, CollectableType::None)) - FirstTempleSquare;
        if (free > 0) {
            templeSquares.push_back(&slot[FirstTempleSquare + random.Next(free)]);
        }
    }
    FillSome(templeSquares, counts.Temple, CollectableType::Temple, random);
    return slots;
}

} // namespace glimmer
