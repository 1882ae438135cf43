/*
 * Checks the scroll factor worked out from a level, an increase and a total of 500: 1 for a low
 * level, falling as the level rises.
 */
#include "ui/collection/CollectionLevelDialog.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(CollectionLadder, ScrollsToALittleAheadOfTheLevel) {
    const auto factor = [](int level, int increase) {
        return CollectionLevelDialog::ScrollFactor(level, increase, 500);
    };
    EXPECT_EQ(factor(8, 4), 1);
    EXPECT_FLOAT_EQ(factor(248, -1), 0.5f);
    EXPECT_FLOAT_EQ(factor(248, 1), 0.5f);
    EXPECT_FLOAT_EQ(factor(246, 6), 0.5f);
    EXPECT_FLOAT_EQ(factor(48, 2), 1 - 46.f / 500);
}

} // namespace
} // namespace glimmer
