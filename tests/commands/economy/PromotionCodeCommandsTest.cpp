/*
 * Checks that a promotion code is trimmed and upper-cased before it is compared and stored, and
 * that a repeated code changes neither the wallet nor the account flag.
 */
#include "commands/economy/PromotionCodeCommands.h"

#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;

class PromotionCodeCommandTest : public test::CommandTest {
protected:
    PromotionCodeCommandTest() { GivePlayer(R"({"wallet": {"92653": 0}})"); }
};

TEST_F(PromotionCodeCommandTest, ACodeIsRecordedInUpperCaseAndRefusedInAnyCaseAfter) {
    Run(ApplyTrustedPromotionCodeCommand::Create(
        {.PromotionCode = "frogs", .Grants = {MakeResourceGrant(Coins, 5)}, .IsGratis = true}));
    EXPECT_EQ(Player().GetCoins(Now()), 5);
    EXPECT_TRUE(Player().Record().gratis_account());

    // Lowered by hand so that a refused code that still set the flag would be noticed.
    Player().Record().set_gratis_account(false);
    // The second spelling also has spaces around it, which must not make it a new code.
    for (const char* typed : {"FROGS", " Frogs "}) {
        EXPECT_EQ(Refusal(ApplyTrustedPromotionCodeCommand::Create(
                      {.PromotionCode = typed, .Grants = {MakeResourceGrant(Coins, 5)}, .IsGratis = true})),
                  "Duplicate promotion code applied!");
    }
    EXPECT_EQ(Player().GetCoins(Now()), 5);
    EXPECT_FALSE(Player().Record().gratis_account());

    // A code without grants is recorded as well, after the earlier one.
    Run(ApplyTrustedPromotionCodeCommand::Create({.PromotionCode = "empty"}));
    EXPECT_THAT(Player().Record().applied_promotion_codes(), ElementsAre("FROGS", "EMPTY"));
}

} // namespace
} // namespace glimmer
