/*
 * Starts a shake, interrupts it with a second one and checks that the item comes to rest at its
 * zero position.
 */
#include "ui/widgets/ShakeableUI.h"

#include "support/game/UITest.h"

namespace glimmer::test {
namespace {

using ShakeableUITest = UITest;

TEST_F(ShakeableUITest, AShakeThatIsInterruptedStillEndsAtRest) {
    const auto shaker = ShowLayout(R"(Item {
        Script { name: "ShakeableUI"; property real shakeDur: 1; property real shakeStr: 30; property int shakeVibrato: 10 }
    })")
                            .GetComponent<ShakeableUI>();
    shaker->BeginShake();
    RunFor(130ms);
    ASSERT_NE(shaker->AnchoredPosition(), Vector2());
    // The item is displaced at this moment, so a shake that took its present place as the place of
    // rest would end off centre.
    shaker->BeginShake();
    RunFor(2s);
    EXPECT_EQ(shaker->AnchoredPosition(), Vector2());
}

} // namespace
} // namespace glimmer::test
