/*
 * Makes two series from one seed, with one extra draw from the shared generator before the second,
 * so that a `make` relying on that generator would see its sequence shifted.
 */
#include "support/game/ScreenDraws.h"

#include "common/OwnRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace glimmer::test {

void ExpectUnmovedByScreenDraws(const std::function<std::string()>& make, const std::function<void()>& before) {
    constexpr int Seed = 5;
    constexpr int Count = 8;
    const auto series = [&] {
        if (before) {
            before();
        }
        std::vector<std::string> made;
        for (int i = 0; i < Count; ++i) {
            made.push_back(make());
        }
        return made;
    };
    MakeRandomPredictable(Seed);
    const std::vector<std::string> quiet = series();
    // Without seeding again, the second series would carry on where the first one stopped.
    MakeRandomPredictable(Seed);
    Random::Shared().Next();
    EXPECT_EQ(series(), quiet);
    // A `make` that returns a constant would pass the comparison above without proving anything.
    EXPECT_GT(std::set(quiet.begin(), quiet.end()).size(), 1U) << "each draw should differ now and then";
}

} // namespace glimmer::test
