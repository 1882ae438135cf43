/*
 * Runs the commands that keep a player's rewarded app details, start flag and celebrated offers,
 * and the one that pays a grant, then reads the player's record, balance and command result. The
 * fixture empties the wallet first, so a balance equals what the grants paid.
 */
#include "commands/rewarded/RewardedAppCommands.h"
#include "commands/economy/RewardCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;

class RewardedAppCommandsTest : public test::CommandTest {
protected:
    RewardedAppCommandsTest() { GivePlayer(R"({"wallet": {"92653": 0}})"); }
};

TEST_F(RewardedAppCommandsTest, TheProgrammesRecordKeepsItsDetailsFlagAndCelebrations) {
    Run(RewardedAppDetailsCommand::Create({.Email = "ann@example.com", .Name = "Ann"}));
    EXPECT_EQ(Player().Record().rewarded_app_email(), "ann@example.com");
    EXPECT_EQ(Player().Record().rewarded_app_name(), "Ann");
    // Empty values overwrite the stored ones; they are not taken as "leave unchanged".
    Run(RewardedAppDetailsCommand::Create({.Email = "", .Name = ""}));
    EXPECT_EQ(Player().Record().rewarded_app_email(), "");
    EXPECT_EQ(Player().Record().rewarded_app_name(), "");

    Run(RewardedAppInitCommand::Create());
    Run(RewardedAppInitCommand::Create());
    EXPECT_TRUE(Player().Record().rewarded_user_ever_init());

    // Ids that share their low 32 bits share an entry.
    Run(RewardedAppOfferCelebratedCommand::Create(WrapToInt(int64_t{9804})));
    // 2^32 + 9804 wraps to 9804, the key already stored, so the map keeps one entry.
    Run(RewardedAppOfferCelebratedCommand::Create(WrapToInt((int64_t{1} << 32) + 9804)));
    EXPECT_THAT(Player().Record().rewarded_offers_celebrated(), ElementsAre(Pair(9804, true)));
}

TEST_F(RewardedAppCommandsTest, AFreecashGrantThatFailsItsRequirementsGivesAndReportsNothing) {
    game::Grant guarded = MakeResourceGrant(Coins, 50);
    *guarded.add_requirements() = ParseProtoJson<game::Requirement>(
        R"({"requirementType": "CounterRequirement", "checkSubject": "never", "checkAmount": 1})");
    // An unmet requirement is no failure of the command: it succeeds with an empty list of grants.
    const CommandResult refused = Run(FreecashGrantCommand::Create({.Grant = guarded}));
    EXPECT_TRUE(refused.successful());
    EXPECT_THAT(refused.generic_grants_command_result().grants(), IsEmpty());
    EXPECT_EQ(Player().GetCoins(Now()), 0);

    // The same grant without the requirement pays, which shows that the requirement alone held
    // back the first.
    const CommandResult paid = Run(FreecashGrantCommand::Create({.Grant = MakeResourceGrant(Coins, 50)}));
    EXPECT_EQ(paid.generic_grants_command_result().grants_size(), 1);
    EXPECT_EQ(Player().GetCoins(Now()), 50);
}

} // namespace
} // namespace glimmer
