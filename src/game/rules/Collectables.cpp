/*
 * Works out which board positions hold a collectable, and how many temple ones a turn's word
 * covers. The layout is not stored: PlaceCollectables rebuilds it from the match id, the slot
 * lengths and the counts, so two calls agree as long as these are equal. PickaxesWonBy takes the
 * counts as they stand when it is called and looks up the played slot in the rebuilt layout.
 */
#include "game/rules/Collectables.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/ExactMath.h"
#include "common/Shuffle.h"
#include "common/Text.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "meta/temple/TempleManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

#include <ranges>

namespace glimmer {
namespace {

constexpr int FirstTempleSquare = 3;
constexpr int SeasonalCollectables = 3;
constexpr int SeasonalCollectablesOfVariant2 = 5;

// Multiplies by 31 and adds each character, wrapping on overflow: "ab" gives 97 * 31 + 98 = 3105.
// Another formula would move the collectables of matches already under way.
int32_t SeedOf(const std::string& matchId) {
    int32_t seed = 0;
    for (const char character : matchId) {
        seed = WrappingAdd(WrappingMultiply(seed, 31), character);
    }
    return seed;
}

// The list is taken by value, so the shuffle leaves the caller's order alone. A count above its
// size marks all the squares, a negative one none.
void FillSome(std::vector<CollectableType*> squares, int count, CollectableType type, Random& random) {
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

    // These pointers reach into the slots, which must not be resized while they are in use.
    std::vector<CollectableType*> lastSquares;
    for (auto& slot : slots) {
        if (!slot.empty()) {
            lastSquares.push_back(&slot.back());
        }
    }
    FillSome(lastSquares, counts.Seasonal, CollectableType::Seasonal, random);

    std::vector<CollectableType*> templeSquares;
    for (auto& slot : slots) {
        // A seasonal square can only be the last one, so leaving it out of the count keeps the
        // draw clear of it. Seven squares with a seasonal one give 6 - 3 = 3, hence index 3, 4 or
        // 5; four squares with one give 0 and are passed over.
        const auto free = static_cast<int>(std::ranges::count(slot, CollectableType::None)) - FirstTempleSquare;
        if (free > 0) {
            templeSquares.push_back(&slot[FirstTempleSquare + random.Next(free)]);
        }
    }
    FillSome(templeSquares, counts.Temple, CollectableType::Temple, random);
    return slots;
}

// A feature that is absent or inactive leaves its count at the default.
CollectableCounts BoardCollectableCounts() {
    CollectableCounts counts;
    if (ServiceLocator::SeasonalAchievements && ServiceLocator::SeasonalAchievements->IsActive()) {
        counts.Seasonal = GameState::Player->GetExperimentVariant(ExperimentNames::SeasonalAchievements) == 2
                              ? SeasonalCollectablesOfVariant2
                              : SeasonalCollectables;
    }
    if (const TempleManager* temple = ServiceLocator::Temple.Get(); temple && temple->ShouldShoudFeatureElements()) {
        counts.Temple = temple->GetMatchPickaxeCount();
    }
    return counts;
}

int PickaxesWonBy(const game::MatchGameState& state, const game::MatchGameStateTurn& turn) {
    const CollectableCounts counts = BoardCollectableCounts();
    if (turn.skipped_turn() || counts.Temple <= 0) {
        return 0;
    }
    const auto slots = PlaceCollectables(state, counts);
    if (turn.word_slot_index() < 0 || turn.word_slot_index() >= static_cast<int>(slots.size())) {
        return 0;
    }
    const std::vector<CollectableType>& slot = slots[static_cast<size_t>(turn.word_slot_index())];
    // The word covers the slot from its first square: four letters in a slot of seven cover
    // indexes 0 to 3, just enough to reach the first possible temple square. The cap keeps a
    // longer word inside the slot.
    const auto covered = std::min(static_cast<size_t>(Utf16Length(turn.word())), slot.size());
    return static_cast<int>(
        std::count(slot.begin(), slot.begin() + static_cast<std::ptrdiff_t>(covered), CollectableType::Temple));
}

} // namespace glimmer
