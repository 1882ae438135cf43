/*
 * Pins the random generators, the shuffle and the GUID format. The generators are compared with
 * fixed numbers, since anything derived from a stored seed changes if a sequence changes. Every
 * seed is fixed, so those tests give the same result on each run; GUIDs can be checked only for
 * shape and difference.
 */
#include "common/Guid.h"
#include "common/Random.h"
#include "common/Shuffle.h"

#include <gmock/gmock.h>

namespace glimmer {
namespace {

TEST(RandomTest, XorshiftKeepsItsSequenceAndRefusesZero) {
    EXPECT_EQ(Xorshift().Generate(), 723'471'715);
    Xorshift generator(1);
    // From state 1, the shifts by 13, 17 and 5 give 1 ^ 8192 = 8193, then 8193 unchanged, then
    // 8193 ^ 262176 = 270369.
    EXPECT_EQ(generator.Generate(), 270'369);
    EXPECT_THROW(generator.Init(0), std::invalid_argument);
    // The second number of seed 1: the refused Init must leave the state as it was.
    EXPECT_EQ(generator.Generate(), 67'634'689);
}

TEST(RandomTest, SixtyFourBitGeneratorsKeepTheirSequences) {
    EXPECT_EQ(SplitMix64().Generate64(), 0xE220A8397B1DCDAF);
    Xoro128 generator;
    EXPECT_THROW(generator.Init(0, 0), std::invalid_argument);
    EXPECT_EQ(generator.Generate64(), 0x971708F3725093ED);
    generator.Init(1, 2);
    generator.Jump();
    EXPECT_EQ(generator.Generate64(), 0xB138ECDD63AD55);
    generator.Init(0);
    // A single seed is spread over both state words by SplitMix64, and the first output is their
    // sum, wrapping at 64 bits. The first term is the SplitMix64 value from the top of this test.
    EXPECT_EQ(generator.Generate64(), 0xE220A8397B1DCDAF + 0x6E789E6AA1B965F4);
}

TEST(RandomTest, SubtractiveGeneratorKeepsItsSequenceForAnySeed) {
    struct Case {
        int32_t Seed, First, Hundredth;
    };
    // The sign of a seed does not matter, so 42 and -42 agree. INT32_MIN has no positive
    // counterpart and draws as 0 does. The hundredth draw catches errors that the first would not
    // yet show.
    for (const Case& expected : {Case{0, 1'559'595'546, 147'143'111}, Case{42, 1'434'747'710, 714'756'141},
                                 Case{-42, 1'434'747'710, 714'756'141}, Case{INT32_MIN, 1'559'595'546, 147'143'111}}) {
        Random random(expected.Seed);
        std::array<int32_t, 100> draws{};
        std::ranges::generate(draws, [&] { return random.Next(); });
        EXPECT_EQ(draws.front(), expected.First) << expected.Seed;
        EXPECT_EQ(draws.back(), expected.Hundredth) << expected.Seed;
    }
}

TEST(RandomTest, RangesExcludeTheirEnd) {
    Random random(7);
    std::set<int32_t> seen;
    for (int draw = 0; draw < 100; ++draw) {
        seen.insert(random.Next(-2, 1));
    }
    EXPECT_THAT(seen, testing::ElementsAre(-2, -1, 0));
    // An empty range returns its start; a negative upper bound alone throws.
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
}

TEST(RandomTest, ASeededShuffleIsTheSameEverywhere) {
    std::vector list{0, 1, 2, 3, 4, 5, 6, 7};
    ShuffleSeeded(list, 42);
    EXPECT_THAT(list, testing::ElementsAre(4, 1, 3, 7, 2, 6, 0, 5));

    std::vector<int32_t> bounds;
    // The callback gets the number of elements still open and must return an index below it. It is
    // not asked for the last one, so eight elements take seven draws.
    ShuffleWith(list, [&](int32_t count) { return bounds.emplace_back(count) - 1; });
    EXPECT_THAT(bounds, testing::ElementsAre(8, 7, 6, 5, 4, 3, 2));
}

TEST(RandomTest, GuidsAreWellFormedAndDiffer) {
    // The fixed 4 is the version of a random GUID, and [89ab] its variant.
    EXPECT_THAT(NewGuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(NewGuid(), NewGuid());
}

} // namespace
} // namespace glimmer
