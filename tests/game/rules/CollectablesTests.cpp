/*
 * Checks where collectables land on slots of three to seven letters: over 20 match ids, the same
 * match must place them alike, seasonal ones at slot ends and temple ones past the third letter.
 */
#include "game/rules/Collectables.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(Collectables, LieOnlyWhereTheirKindMayAndStayPutForAMatch) {
    game::MatchGameState state;
    for (int length = 3; length <= 7; ++length) {
        state.mutable_board_state()->add_word_slots()->mutable_letter_slots()->Resize(length, SlotModifier::None);
    }
    for (int match = 0; match < 20; ++match) {
        state.set_match_id(std::to_string(match));
        const auto slots = PlaceCollectables(state, {.Seasonal = 3, .Temple = 2});
        EXPECT_EQ(slots, PlaceCollectables(state, {.Seasonal = 3, .Temple = 2}));
        int seasonalAtEnds = 0;
        int templeBeyondThird = 0;
        for (const auto& slot : slots) {
            seasonalAtEnds += slot.back() == CollectableType::Seasonal;
            // Counts slots, not collectables. In the three-letter slot the search starts at its
            // end and finds nothing.
            templeBeyondThird += std::find(slot.begin() + 3, slot.end(), CollectableType::Temple) != slot.end();
        }
        EXPECT_EQ(seasonalAtEnds, 3);
        EXPECT_EQ(templeBeyondThird, 2);
    }
}

} // namespace
} // namespace glimmer
