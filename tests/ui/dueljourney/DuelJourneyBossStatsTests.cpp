/*
 * Checks the boss collection that a duel journey's statistics dialog shows: which cells come from
 * a player's defeat counts, and which counts are made up for a bot. The first test passes its
 * counts in directly, while the bot test changes the player's record, which the generator reads on
 * each call.
 */
#include "support/game/UITest.h"
#include "ui/dueljourney/DuelJourneyBossViews.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

// A plain copy of a dialog's cell, so that whole lists compare by value and a mismatch prints
// readably.
struct Cell {
    std::string BossId;
    int Count;
    bool Discovered;
    bool HardMode;
    bool operator==(const Cell&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Cell& cell) {
        return out << cell.BossId << " " << cell.Count << (cell.Discovered ? "" : " ???")
                   << (cell.HardMode ? " hard" : "");
    }
};

/// The collection's cells for these counts, and the number of bosses beaten.
std::pair<std::vector<Cell>, int> Collection(const std::map<std::string, int>& counts) {
    // Cells writes the number through this argument; -1 could not pass for a real count if it were
    // left alone.
    int beaten = -1;
    std::vector<Cell> cells;
    for (const auto& cell : DuelJourneyBossStatsDialog::Cells(counts, beaten)) {
        cells.push_back({cell->BossId, cell->Count, cell->Discovered, cell->HardMode});
    }
    return {cells, beaten};
}

PlayerProfile Bot(int64_t id) {
    PlayerProfile bot;
    bot.PlayerId = id;
    bot.IsBot = true;
    return bot;
}

using DuelJourneyBossStats = UITest;

// The content's bosses, in order: baron_croak, hilda_heron, sir_snapper, old_pike, countess_newt.
TEST_F(DuelJourneyBossStats, EveryBossHasACellAndOnlyABeatenOneItsHardModesToo) {
    const auto [cells, beaten] = Collection(
        {{"baron_croak", 2}, {"baron_croak_hard", 1}, {"hilda_heron", 0}, {"sir_snapper", 1}, {"old_pike_hard", 1}});
    // A count of 0 leaves a boss undiscovered. old_pike has a hard defeat but no normal one, so it
    // gets no hard cell. The 3 below equals the number of discovered cells.
    EXPECT_THAT(cells, ElementsAre(Cell{"baron_croak", 2, true, false}, Cell{"baron_croak_hard", 1, true, true},
                                   Cell{"hilda_heron", 0, false, false}, Cell{"sir_snapper", 1, true, false},
                                   Cell{"old_pike", 0, false, false}, Cell{"countess_newt", 0, false, false}));
    EXPECT_EQ(beaten, 3) << "a boss met but never beaten counts for nothing, a hard mode apart";
    EXPECT_EQ(Collection({}).second, 0);
}

// A bot shows made-up defeats of the bosses that the player has met, and the same ones each time: they follow from
// the low 32 bits of its id, whatever their sign.
TEST_F(DuelJourneyBossStats, ABotShowsTheSameDefeatsOfTheBossesThatThePlayerHasMet) {
    auto& mine = *Record().mutable_duel_journey_boss_counts();
    // Being in the map is what makes a boss met, even with a count of 0.
    mine["hilda_heron"] = 0;
    mine["old_pike"] = 4;
    int withDefeats = 0;
    for (int64_t id = 1; id <= 60; ++id) {
        const std::map<std::string, int> counts = DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(id));
        for (const auto& [boss, count] : counts) {
            EXPECT_TRUE(boss == "hilda_heron" || boss == "old_pike") << boss;
            EXPECT_TRUE(count == 1 || count == 2) << boss << " " << count;
        }
        withDefeats += counts.empty() ? 0 : 1;
        EXPECT_EQ(DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(id)), counts);
        // Negating the id or adding 2^32 must not change the result: for id 1, both -1 and
        // 4294967297 give the defeats of 1.
        EXPECT_EQ(DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(-id)), counts) << id;
        EXPECT_EQ(DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(id + (int64_t{1} << 32))), counts) << id;
    }
    // Both bounds matter: a generator that gave every bot defeats, or none, would pass all the
    // checks inside the loop.
    EXPECT_GT(withDefeats, 0);
    EXPECT_LT(withDefeats, 60) << "some bots have beaten none of them";

    mine.clear();
    EXPECT_THAT(DuelJourneyBossStatsDialog::GenerateBotBossCount(Bot(7)), testing::IsEmpty())
        << "no boss that the player has not met";
}

} // namespace
} // namespace glimmer::test
