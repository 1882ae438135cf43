/*
 * Runs FillOpenSlots over a table of active counts, suggestions and open events, and compares the
 * kinds of the returned rows, in order, with the expected ones.
 */
#include "ui/lobby/list/LobbyRows.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(LobbyRows, SuggestionsAndEventsTakeTurnsInTheOpenSlots) {
    using enum LobbyCellType;
    const struct {
        int Active;
        std::size_t Suggestions;
        OpenEvents Events;
        std::vector<LobbyCellType> Expected;
    } cases[] = {
        {4, 2, {true, true, true}, {}},
        {1, 2, {.HighScore = true}, {SuggestedMatch, HighScoreEvent, SuggestedMatch}},
        {0, 0, {true, true, true}, {DuelJourneyEvent, HighScoreEvent, TotalScoreEvent}},
        {0, 1, {.DuelJourney = true}, {SuggestedMatch}},
    };
    for (const auto& [active, suggestions, events, expected] : cases) {
        std::vector<LobbyCellType> kinds;
        // The type is qualified because the using enum above brings in an enumerator of the same
        // name, which would hide it here.
        for (const auto& row : FillOpenSlots(active, std::vector<glimmer::SuggestedMatch>(suggestions), events)) {
            kinds.push_back(row->Kind());
        }
        EXPECT_EQ(kinds, expected) << active << " active, " << suggestions << " suggested";
    }
}

} // namespace
} // namespace glimmer
