/*
 * Pins the exact numbers that the player's named random streams give, so that a stream continues
 * identically after a reload. A stream's state lies in the record's rng_state map under its name,
 * and a roll stores the advanced state back. A name without an entry takes its first state from
 * the global seed, which moves on at that moment. The tests plant states directly and compare the
 * rolls with Xorshift's sequence; the last one covers the names of grant contexts.
 */
#include "player/RandomManager.h"

#include "player/GrantContext.h"
#include "support/game/PlayerTest.h"

#include <climits>

namespace glimmer {
namespace {

using namespace testing;

// Xorshift's values after 1, and the state whose successor has every bit set.
constexpr std::uint32_t FirstAfterOne = 270'369;
constexpr std::uint32_t SecondAfterOne = 67'634'689;
constexpr std::uint32_t BeforeAllOnes = 1'584'200'935;

class RandomManagerTest : public test::PlayerTest {
protected:
    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(RandomManagerTest, OnlyANewStreamDrawsOnTheGlobalSeed) {
    Record().set_global_rng_seed(1);
    (*Record().mutable_rng_state())["Saved"] = 1;

    EXPECT_EQ(Player().Random().RollRaw("Saved"), FirstAfterOne);
    EXPECT_EQ(Record().global_rng_seed(), 1U);

    // Opening a stream moves the global seed from 1 to 270369 and starts the stream at that value
    // plus one, so its first roll is the successor of 270370.
    Xorshift expected(FirstAfterOne + 1);
    EXPECT_EQ(Player().Random().RollRaw("New"), expected.Generate());
    EXPECT_EQ(Player().Random().RollRaw("Saved"), SecondAfterOne);
    EXPECT_EQ(Player().Random().RollRaw("New"), expected.Generate());
    EXPECT_EQ(Record().global_rng_seed(), FirstAfterOne);
}

TEST_F(RandomManagerTest, AReloadedPlayerContinuesItsStreams) {
    Player().Random().RollRaw("Old");
    game::Player uninterrupted = Record();

    ReloadPlayer();

    // The first name continues a stream, the second opens one from the reloaded global seed, and
    // the third shows that this left the first alone.
    for (const char* stream : {"Old", "Opened after the reload", "Old"}) {
        std::uint32_t expected = 0;
        {
            const CommandDraws onTheCopy(uninterrupted);
            expected = RandomManager(uninterrupted).RollRaw(stream);
        }
        // The fixture's scope was opened on the record before the reload, so the reloaded one gets
        // its own.
        const CommandDraws onTheReloaded(Record());
        EXPECT_EQ(Player().Random().RollRaw(stream), expected) << stream;
    }
}

TEST_F(RandomManagerTest, ARollIsTheSignedValuesRemainderAndAlwaysUsesOneUp) {
    // State 1 yields 270369, whose remainder by 10 is 9. BeforeAllOnes yields -1 as a signed
    // value, whose remainder counts as 1; unsigned arithmetic would give 5. An empty or reversed
    // range, or one whose width overflows an int, gives the minimum.
    const struct {
        std::uint32_t State;
        int Min, MaxExclusive, Expected;
    } cases[] = {
        {1, 0, 10, 9}, {1, -5, 5, 4}, {BeforeAllOnes, 0, 10, 1},
        {1, 5, 5, 5},  {1, 7, 3, 7},  {1, INT_MIN, INT_MAX, INT_MIN},
    };
    for (const auto& [state, min, max, expected] : cases) {
        (*Record().mutable_rng_state())["Default"] = state;
        EXPECT_EQ(Player().Random().RollExclusive(min, max), expected) << min << ".." << max;
        // Even a roll that can give nothing but the minimum advances the stream by one value.
        EXPECT_EQ(Record().rng_state().at("Default"), Xorshift(state).Generate());

        (*Record().mutable_rng_state())["Default"] = state;
        EXPECT_EQ(Player().Random().RollInclusive(min, max - 1), expected) << min << ".." << max;
    }
}

TEST_F(RandomManagerTest, ASeedOfZeroIsReplaced) {
    // The first is stored as 0; the second gives a stream whose seed wraps round to 0.
    for (const std::uint32_t globalSeed : {0U, BeforeAllOnes}) {
        Record().clear_rng_state();
        Record().set_global_rng_seed(globalSeed);
        const std::uint32_t first = Player().Random().RollRaw("X");
        // Xorshift maps 0 to 0, so a stream seeded with it would repeat 0 for ever.
        EXPECT_THAT(Player().Random().RollRaw("X"), AllOf(Ne(0U), Ne(first)));
        EXPECT_NE(Record().global_rng_seed(), 0U);
    }
}

TEST_F(RandomManagerTest, AShuffleDrawsOnItsOwnStream) {
    (*Record().mutable_rng_state())["ListShuffle"] = 1;
    std::vector list{1, 2, 3};
    Player().Random().ShufflePRNG(list);
    EXPECT_THAT(list, ElementsAre(3, 2, 1));
    // The state has moved from 1 by two values: three elements cost two draws, and no other stream
    // was opened.
    EXPECT_THAT(Record().rng_state(), ElementsAre(Pair("ListShuffle", SecondAfterOne)));
}

TEST(GrantContextTest, IsReportedByTheNameOfItsNumber) {
    // 94 has no name, so its number is given as text.
    const std::pair<int, const char*> cases[] = {
        {0, "Unknown"}, {2, "LootTable"}, {50, "GrantResourceCommand"}, {93, "AlbumEventIntro"}, {94, "94"}};
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(GrantContext(static_cast<GrantContextType>(number)).GetStatString(), name);
    }
}

} // namespace
} // namespace glimmer
