/*
 * Checks that Apply turns markup and placeholders into display text and that Reverse turns line
 * feeds into break tags.
 */
#include "base/localization/WildCards.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(WildCardsTest, ExpandsTheMarkupOfLocalisedTextsAndTurnsLineFeedsBack) {
    EXPECT_EQ(WildCards::Apply("<strong>%APP_NAME%</strong><br>"), "<color=#FF2E65>Glimmer Hop</color>\n");
    EXPECT_EQ(WildCards::Reverse("one\ntwo"), "one<br>two");
}

} // namespace
} // namespace glimmer
