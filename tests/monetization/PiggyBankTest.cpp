/*
 * Fills, reads and resets the piggy bank, whose whole state is one message in the player's record.
 * Commands write that state, while `PiggyBankManager` derives from it and from the content what
 * may be shown, bought and paid out. Which bank applies depends on the purchase counter, but only
 * until a command stores a state; from then on the stored bank counts until a reset.
 */
#include "monetization/piggybank/PiggyBankCommands.h"
#include "monetization/piggybank/PiggyBankManager.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"
#include "support/game/Rewards.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;

class PiggyBankTest : public test::CommandTest {
protected:
    PiggyBankTest() { UseContent({test::FeatureGate("e_feature_piggy_bank", true)}); }

    static game::PlayerCommand Fill(int amount) { return FillPiggyBankCommand::Create({.Amount = amount}); }
    static const game::PiggyBankState& State() { return Record().piggy_bank_state(); }
};

TEST_F(PiggyBankTest, FillsAddWithoutACapWhileTheViewsStopAtTheCapacity) {
    EXPECT_FALSE(Record().has_piggy_bank_state());
    Run(Fill(30));
    Run(Fill(30));
    EXPECT_EQ(State().etid(), Etid("e_piggy_bank_tier1"));
    EXPECT_EQ(State().amount(), 60);
    EXPECT_FALSE(PiggyBankManager::CanPurchase());
    // 300 to fill by 15 a win
    EXPECT_EQ(PiggyBankManager::Figures()->FillsNeeded, 16);

    Run(Fill(90));
    // At 150 of 300 the bank can already be bought although it is not full.
    EXPECT_TRUE(PiggyBankManager::CanPurchase());
    EXPECT_FALSE(PiggyBankManager::IsFull());
    Run(Fill(165)); // 315: one fill more than the capacity
    const PiggyBankFigures over = *PiggyBankManager::Figures();
    EXPECT_EQ(over.Amount, 315);
    EXPECT_EQ(over.Shown, 300);
    EXPECT_TRUE(over.IsFull);
    EXPECT_EQ(over.FillsNeeded, -1); // one fill past the capacity
    // The payout is capped like the shown amount: the 15 above the capacity stay in the state but
    // are not paid.
    EXPECT_EQ(PiggyBankManager::PayoutGrant()->grant_amount(), 300);
}

TEST_F(PiggyBankTest, ABankBindsByThePurchasesSoFarAndKeepsItsTemplateUntilItIsReset) {
    for (const auto& [purchases, bank] :
         {std::pair{0, "e_piggy_bank_tier1"}, {1, "e_piggy_bank_tier2"}, {2, "e_piggy_bank_tier3"}}) {
        Player().SetCounter(PiggyBankManager::PurchaseCounter, purchases);
        EXPECT_EQ(PiggyBankManager::GetState()->etid(), Etid(bank)) << purchases;
        EXPECT_FALSE(Record().has_piggy_bank_state()) << "a look-up stores nothing";
        EXPECT_EQ(PiggyBankManager::GetTier(), purchases + 1);
    }
    // The first fill stores the bank that fits the counter left by the loop, 2, so setting the
    // counter back to 0 no longer changes it.
    Run(Fill(10));
    Player().SetCounter(PiggyBankManager::PurchaseCounter, 0);
    EXPECT_EQ(State().etid(), Etid("e_piggy_bank_tier3"));

    Run(ResetPiggyBankCommand::Create());
    EXPECT_FALSE(Record().has_piggy_bank_state());
    // With no state left, the reminder command has to create one itself: an empty bank chosen by
    // the counter, now 0, with the reminder a day ahead.
    Run(ResetPiggyBankReminderCommand::Create());
    EXPECT_EQ(State().etid(), Etid("e_piggy_bank_tier1"));
    EXPECT_EQ(State().amount(), 0);
    EXPECT_EQ(ToDateTime(State().next_purchase_reminder_at()), Now() + 86'400s);
}

TEST_F(PiggyBankTest, WithoutAPassingBankFillsAreDroppedAndTheBankIsNotShown) {
    // Tier 3 now passes at exactly 2 purchases, so with 5 no bank fits at all. Both commands must
    // then leave the record untouched, and the look-ups come back empty.
    UseContent({R"({"entityTemplateId": "e_piggy_bank_tier3", "components": {"piggyBank": {"requirements": [
        {"requirementType": "CounterRequirement", "checkType": "EqualTo", "checkSubject": "piggy_bank", "checkAmount": 2}]}}})"});
    Player().SetCounter(PiggyBankManager::PurchaseCounter, 5);
    Run(Fill(30));
    Run(ResetPiggyBankReminderCommand::Create());
    EXPECT_FALSE(Record().has_piggy_bank_state());
    EXPECT_FALSE(PiggyBankManager::GetState());
    EXPECT_FALSE(PiggyBankManager::Figures());
    EXPECT_FALSE(PiggyBankManager::CanPurchase());
    EXPECT_FALSE(PiggyBankManager::PayoutGrant());
}

} // namespace
} // namespace glimmer
