/*
 * Claims the gem reward for turns of the first match and checks that each turn pays once, that
 * turns outside the range are refused, and that turns counted by an older record stay paid. A
 * repeated claim succeeds but grants nothing.
 */
#include "commands/economy/FtueRewardCommands.h"

#include "content/KnownETs.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer {
namespace {

using KnownETs::Coins;

class FtueRewardCommandsTest : public test::CommandTest {
protected:
    static int Gems() { return Player().GetResourceValue(Coins, Now()); }
};

// The first match begins again at each start until it is finished, and its words are cheered again.
TEST_F(FtueRewardCommandsTest, EachTurnsGemIsPaidOnceHoweverOftenItIsClaimed) {
    const int before = Gems();
    const struct {
        int Turn;
        test::GrantLines Paid;
    } claims[] = {{0, {{Coins, 5}}}, {0, {}}, {2, {{Coins, 5}}}, {1, {{Coins, 5}}}, {0, {}}, {1, {}}, {2, {}}};
    // Turn 2 is paid before turn 1, and turn 1 still gets its gems afterwards, so the record has
    // to know single turns and not just the highest one paid.
    for (const auto& [turn, paid] : claims) {
        SCOPED_TRACE(turn);
        EXPECT_FALSE(ClaimFtueWordRewardCommand::IsPaid(Player(), turn) && !paid.empty());
        const CommandResult result = Run(ClaimFtueWordRewardCommand::Create(turn));
        EXPECT_EQ(test::Lines(result.generic_grants_command_result().grants()), paid);
        EXPECT_TRUE(ClaimFtueWordRewardCommand::IsPaid(Player(), turn));
    }
    EXPECT_EQ(Gems(), before + 15);
    EXPECT_FALSE(ClaimFtueWordRewardCommand::IsPaid(Player(), 3));
    EXPECT_EQ(Refusal(ClaimFtueWordRewardCommand::Create(-1)), "No turn -1 to reward");
    EXPECT_EQ(Refusal(ClaimFtueWordRewardCommand::Create(ClaimFtueWordRewardCommand::MaxTurns)),
              "No turn 31 to reward");
}

// The record of the version before counted the paid turns from the first.
TEST_F(FtueRewardCommandsTest, TheTurnsThatAnOlderRecordCountsAsPaidStayPaid) {
    // A count of 2 covers turns 0 and 1, so turn 1 pays nothing and turn 2 is the first that still
    // pays 5.
    Player().SetCounter(ClaimFtueWordRewardCommand::PaidCounter, 2);
    const int before = Gems();
    EXPECT_TRUE(
        test::Lines(Run(ClaimFtueWordRewardCommand::Create(1)).generic_grants_command_result().grants()).empty());
    EXPECT_EQ(test::Lines(Run(ClaimFtueWordRewardCommand::Create(2)).generic_grants_command_result().grants()),
              (test::GrantLines{{Coins, 5}}));
    EXPECT_EQ(Gems(), before + 5);
}

} // namespace
} // namespace glimmer
