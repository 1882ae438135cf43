/*
 * Checks the small value helpers: exact integer arithmetic, checked access to protobuf containers,
 * cycle counting in a graph, and application versions. The arithmetic, container and graph tests
 * need no surroundings. The version tests run on the game fixture because a failed parse is
 * reported through the log, which its sandbox collects.
 */
#include "common/ApplicationVersion.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/Graph.h"
#include "support/game/GameTest.h"

namespace glimmer {
namespace {

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A value beyond the target type
// stops at its nearest limit and NaN becomes 0, where a plain cast would be undefined behaviour.
TEST(ExactMathTest, RoundsTiesToEvenAndSurvivesAnyValue) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(RoundToInt(-2.5), -2);
    EXPECT_EQ(TruncateToInt(-1.9f), -1);
    EXPECT_EQ(TruncateToInt(2'147'483'648.0f), INT32_MAX);
    EXPECT_EQ(TruncateToLong(-INFINITY), INT64_MIN);
    EXPECT_EQ(CeilToInt(NAN), 0);
    // Signed overflow is undefined in C++, so code that wants to wrap around has to go through
    // this helper.
    EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
}

TEST(ExactMathTest, FloorDivisionRoundsTowardMinusInfinityForEitherSign) {
    EXPECT_EQ(FloorDivide(7, 2), 3);
    // Plain division cuts -3.5 to -3, while the floor is -4. An exact quotient such as -8 / 2 must
    // not be lowered further.
    EXPECT_EQ(FloorDivide(-7, 2), -4);
    EXPECT_EQ(FloorDivide(-8, 2), -4);
    EXPECT_EQ(FloorDivide(7, -2), -4);
    EXPECT_EQ(FloorDivide(-7, -2), 3);
    // Far beyond the reach of a float: the second before the 1,000,000,000th period is still in the one before.
    EXPECT_EQ(FloorDivide(int64_t{604'800} * 1'000'000'000 - 1, 604'800), 999'999'999);
}

TEST(ExactMathTest, RoundedDivisionTakesTheNearestQuotientAndTiesToEvenForEitherSign) {
    // {dividend, divisor, quotient}: ties go to the even neighbour, as RoundToInt rounds.
    const int64_t cases[][3] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {5, -2, -2}, {-7, -2, 4},
                                {4, 3, 1}, {5, 3, 2}, {-4, 3, -1}, {-5, 3, -2}, {6, 3, 2},   {0, 3, 0}};
    for (const auto& [dividend, divisor, quotient] : cases) {
        EXPECT_EQ(RoundDivide(dividend, divisor), quotient) << dividend << " / " << divisor;
    }
    const int64_t period = int64_t{604'800} * 10'000'000;
    // 1,001 is odd, so an exact half would go up to 1,002. One tick less has to stay at 1,001,
    // which shows that the remainder is compared exactly.
    EXPECT_EQ(RoundDivide(period * 1'001 + period / 2 - 1, period), 1'001) << "a tick short of the half";
}

TEST(ContainersTest, CheckedAccessThrowsWhereARecordWouldAbort) {
    google::protobuf::RepeatedField<int> list;
    list.Add(7);
    EXPECT_EQ(At(list, 0), 7);
    // Both signed and unsigned indexes are accepted, and a negative one is caught too.
    EXPECT_THROW(At(list, -1), std::out_of_range);
    EXPECT_THROW(At(list, size_t{1}), std::out_of_range);

    google::protobuf::Map<std::string, int> map;
    EXPECT_THROW(ValueAt(map, "a"), std::out_of_range);
    // A missing key starts from zero, so the two calls add up to 5. MergeIn below replaces the
    // value instead of adding to it, which leaves 1 and not 6.
    AddOrIncrement(map, "a", 2);
    AddOrIncrement(map, "a", 3);
    EXPECT_EQ(ValueAt(map, "a"), 5);
    MergeIn(map, std::map<std::string, int>{{"a", 1}});
    EXPECT_EQ(ValueAt(map, "a"), 1);
}

TEST(GraphTest, CountsEachSetOfNodesOnACycleOnce) {
    Graph<char> graph;
    graph.Add('a', {'a', 'b', 'd'});
    graph.Add('b', {'a', 'c'});
    EXPECT_EQ(graph.CountCycles(), 0) << "a path, with one edge added twice and one loop";
    // Nodes are numbered in the order they are first mentioned: a, b, d, c. The loop stays in the
    // neighbour list as 0, but isn't counted as a cycle, and the repeated edge to b is listed
    // once.
    EXPECT_THAT(graph.Nodes().front().Neighbors, testing::ElementsAre(0, 1, 2));
    graph.Add('c', {'d'});
    EXPECT_EQ(graph.CountCycles(), 1) << "a square";
    graph.Add('a', {'c'});
    // The diagonal splits the square into two triangles: {a, b, c}, {a, c, d} and the square
    // itself make 3.
    EXPECT_EQ(graph.CountCycles(), 3) << "with one diagonal";
    graph.Add('b', {'d'});
    // Four triangles and one set of four nodes make 5. The three different ways around all four
    // nodes share one set and count once.
    EXPECT_EQ(graph.CountCycles(), 5) << "with both";
}

using ApplicationVersionTest = test::GameTest;

TEST_F(ApplicationVersionTest, ReadsThreeNumbersAndPadsTheBuild) {
    // Spaces around a number are ignored and a fourth part is dropped. Zeros are put before the
    // printed build until it has three characters, sign included, so -5 prints as 00-5.
    const std::pair<const char*, const char*> cases[] = {
        {" 1 .2.3", "1.2.003"}, {"1.2.045.9", "1.2.045"}, {"4.10.1234", "4.10.1234"}, {"1.2.-5", "1.2.00-5"}};
    for (const auto& [text, printed] : cases) {
        EXPECT_EQ(ToVersionString(ApplicationVersion::Parse(text)), printed);
    }
    // Each of these falls back to 0.0.000 and logs one error that quotes the text. 2147483648 is
    // one more than an int holds.
    for (const char* text : {"", "1.2", "1..3", "1.2.x", "1.2.2147483648"}) {
        EXPECT_EQ(ToVersionString(ApplicationVersion::Parse(text)), "0.0.000");
        EXPECT_EQ(_sandbox.TakeErrors(fmt::format("application version from {} Setting to 0.0.0", text)), 1);
    }
}

TEST_F(ApplicationVersionTest, ComparesByNumbers) {
    const game::ApplicationVersion version = ApplicationVersion::Parse("1.10.0");
    // Compared as text, 1.10 would sort before 1.9. As numbers, 10 is greater than 9 and the build
    // no longer matters.
    EXPECT_TRUE(IsAfter(version, ApplicationVersion::Parse("1.9.999")));
    EXPECT_FALSE(IsAfter(version, version));
    EXPECT_TRUE(IsAtleast(version, "1.10.000"));
    EXPECT_FALSE(IsAtleast(version, "2.0.0"));
    EXPECT_FALSE(IsExactly(version, ApplicationVersion::Parse("1.10.1")));
}

} // namespace
} // namespace glimmer
