/*
 * Tests the fly-up of a promotion's rewards by stepping the time and looking at sounds and visible
 * text, and the refusal to display a promotion whose design is not packaged.
 */
#include "content/KnownETs.h"
#include "support/game/Grants.h"
#include "support/game/UITest.h"
#include "ui/xpromo/XPromoDialog.h"

namespace glimmer::test {
namespace {

class XPromoDialogTest : public UITest {};

TEST_F(XPromoDialogTest, TheRewardsRiseASecondAfterTheAcceptOneAfterAnotherSkippingWhatIsNoResource) {
    XPromo promotion;
    // Two resources surround a loot table, so the ticket must come second in the fly-up. The
    // amounts share no digit, which lets a search for "7" tell them apart.
    promotion.Grants = {MakeGrant(game::ResourceGrant, KnownETs::Coins, 1500),
                        MakeGrant(game::LootTableGrant, KnownETs::Coins, 1),
                        MakeGrant(game::ResourceGrant, KnownETs::ResourceEventTicket, 7)};
    const Task<bool> flyup = XPromoDialog::BeginFlyup(promotion);
    RunFor(0.9s);
    EXPECT_TRUE(_sounds.empty());
    // Now at 1.25 seconds: the first reward has risen, the next has not. The next step ends at
    // 1.75.
    RunFor(0.35s);
    EXPECT_THAT(_sounds, testing::ElementsAre("CashRegister"));
    EXPECT_THAT(VisibleText(), testing::HasSubstr("1,500"));
    EXPECT_THAT(VisibleText(), testing::Not(testing::HasSubstr("7")));
    RunFor(0.5s);
    EXPECT_THAT(VisibleText(), testing::HasSubstr("7"));
    EXPECT_TRUE(Await(flyup));
}

TEST_F(XPromoDialogTest, APromotionWithoutAPackagedDesignIsNotShown) {
    XPromo promotion;
    promotion.Id = 9;
    promotion.Prefab = "../Dialogs/AlertDialog";
    EXPECT_FALSE(Await(XPromoDialog::Display(promotion)));
    EXPECT_TRUE(TookError("No packaged design ../Dialogs/AlertDialog for xpromo 9"));
    EXPECT_FALSE(IsShowing("AlertDialog"));
}

} // namespace
} // namespace glimmer::test
