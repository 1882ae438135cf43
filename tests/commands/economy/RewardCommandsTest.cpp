/*
 * Checks the commands that pay rewards: plain grants, one-time rewards, message and promotion
 * rewards, and scratch cards. A test runs a command, compares the grants reported in its result
 * with what reached the wallet, and repeats the claim to see that it is paid once where that is
 * the rule. The player starts with no coins, so a coin balance is the sum of what the test paid
 * out. Scratch card draws depend on state kept in the player record, which lets a test restore the
 * record and replay them.
 */
#include "commands/economy/RewardCommands.h"

#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

#include <array>
#include <numeric>
#include <set>

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;
using test::GrantLines;
using test::Lines;
using test::MakeGrant;

class RewardCommandsTest : public test::CommandTest {
protected:
    RewardCommandsTest() { GivePlayer(R"({"wallet": {"92653": 0}})"); }

    // Runs the command for real, so the wallet has already changed when the reported grants are
    // compared.
    static GrantLines Shown(game::PlayerCommand command) {
        return Lines(Run(std::move(command)).generic_grants_command_result().grants());
    }
};

TEST_F(RewardCommandsTest, RewardsAreShownSummedWithResourcesFirst) {
    // The two coin grants are shown as one of 12 and move ahead of the ad-free time listed before
    // them. The discount also names coins as its subject but is of another type, so it stays a
    // line of its own.
    const std::vector rewards{MakeGrant(game::ExtendAdFreeGrant, 0, 30), MakeResourceGrant(Coins, 5),
                              MakeResourceGrant(Coins, 7),
                              MakeGrant(game::DiscountedResourceGrant, Coins, 20, R"("expiringSeconds": 60)")};

    EXPECT_EQ(Shown(RewardGrantsCommand::Create({.Rewards = rewards, .GrantContextType = GrantContextType::Roulette})),
              (GrantLines{{Coins, 12}, {0, 30, game::ExtendAdFreeGrant}, {Coins, 20, game::DiscountedResourceGrant}}));
    EXPECT_EQ(Player().GetCoins(Now()), 12);
    // The grant context given to the command must arrive as the source of the one discount event.
    EXPECT_THAT(_stats.Of(StatsAction::discount_granted),
                ElementsAre(Contains(Pair(StatsProp::source, StatValue("Roulette")))));
}

TEST_F(RewardCommandsTest, ASingleTimeRewardIsPaidOnceItsRequirementsPassAndNeverAgain) {
    UseContent({R"({"entityTemplateId": 900001, "components": {"singleTimeGrant": {
        "claimRequirements": {"unlock": [{"requirementType": "CounterRequirement", "checkSubject": "key", "checkAmount": 1}]},
        "grants": [{"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 8}]}}})"});
    const game::PlayerCommand claim = ClaimSingleTimeRewardCommand::Create({.EntityTemplateId = 900'001});
    // The counter is still unset, so the claim is refused without using up the reward; the same
    // command succeeds once the counter is 1.
    EXPECT_EQ(Refusal(claim), "Grant could not be claimed 900001");
    EXPECT_EQ(Refusal(ClaimSingleTimeRewardCommand::Create({.EntityTemplateId = Coins})),
              "Entity template didn't have a single time grant attached to it 92653");
    EXPECT_EQ(Refusal(ClaimSingleTimeRewardCommand::Create({.EntityTemplateId = 7})), "Unknown entity template - 7");
    EXPECT_TRUE(TookError("Failed to find entity template"));

    Player().SetCounter("key", 1);
    Run(claim);
    // The repeated claim adds nothing, so the balance is 8 and not 16.
    Run(claim);
    EXPECT_EQ(Player().GetCoins(Now()), 8);
}

TEST_F(RewardCommandsTest, MessagesAndPromotionsEachPayOncePerId) {
    // Id 4 comes twice and counts once per kind: two messages at 1 coin and two promotions at 10
    // make 22. Both kinds use the same ids here, so neither may be looked up in the other's list.
    for (const std::int64_t id : {4, 4, 5}) {
        Run(MarkMOTDRewardedCommand::Create({.MotdId = id, .Grants = {MakeResourceGrant(Coins, 1)}}));
        Run(ClaimXPromoRewardCommand::Create({.XpromoId = id, .Grants = {MakeResourceGrant(Coins, 10)}}));
    }
    EXPECT_EQ(Player().GetCoins(Now()), 22);
    EXPECT_THAT(Record().rewarded_motds(), ElementsAre(4, 5));
    EXPECT_THAT(Record().claimed_xpromos(), ElementsAre(4, 5));
}

TEST_F(RewardCommandsTest, AScratchCardShowsWhatItsPrizeCameTo) {
    // Both bounds can be drawn. The result has to report the amount rolled, not the range, and
    // that amount is what the wallet gains.
    const game::Grant random = MakeGrant(game::RandomResourceGrant, Coins, 0, R"("minAmount": 3, "maxAmount": 4)");
    const GrantLines rolled = Shown(ClaimScratchCardCommand::Create(random));
    EXPECT_THAT(rolled, AnyOf(GrantLines{{Coins, 3}}, GrantLines{{Coins, 4}}));
    EXPECT_EQ(Player().GetCoins(Now()), rolled.at(0).Amount);

    // A prize whose requirements fail gives nothing, and says so.
    const game::Grant gated = MakeGrant(
        game::ResourceGrant, Coins, 50,
        R"("requirements": [{"requirementType": "CounterRequirement", "checkSubject": "key", "checkAmount": 1}])");
    EXPECT_THAT(Shown(ClaimScratchCardCommand::Create(gated)), IsEmpty());
    EXPECT_EQ(Player().GetCoins(Now()), rolled.at(0).Amount);
}

// The claim draws the prize from the card on the player's default stream, so that a copy of the player that runs the
// same claim, as the cloud's does, is paid the same prize.
TEST_F(RewardCommandsTest, AScratchCardsClaimDrawsThePrizeThatItPaysAlikeOnEveryCopyOfThePlayer) {
    UseContent({R"({"entityTemplateId": 900002, "components": {"scratchCard": {"rewards": [
        {"grant": {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 1}},
        {"grant": {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 10}},
        {"grant": {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 100}}]}}})",
                R"({"entityTemplateId": 900003, "components": {"scratchCard": {}}})"});
    // Copied after the content is in place and before the first draw, so that it holds the state
    // from which the twelve claims start.
    const game::Player saved = Record();
    const auto claim = [] {
        const game::ScratchCardClaimResult result =
            Run(ClaimScratchCardCommand::FromCard(900'002)).scratch_card_claim_result();
        // The index in the result has to name the very prize that was paid, which works because
        // the three amounts differ.
        EXPECT_EQ(Lines(result.grants()), (GrantLines{{Coins, std::array{1, 10, 100}.at(result.prize_index())}}));
        return result.prize_index();
    };
    std::vector<int> prizes;
    for (int card = 0; card < 12; ++card) {
        prizes.push_back(claim());
    }
    // Adds up the prizes by index, so a claim that paid twice or not at all would show in the
    // total.
    EXPECT_EQ(Player().GetCoins(Now()), std::accumulate(prizes.begin(), prizes.end(), 0, [](int sum, int prize) {
                  return sum + std::array{1, 10, 100}.at(prize);
              }));
    EXPECT_GT(std::set(prizes.begin(), prizes.end()).size(), 1u) << "the prize is drawn";

    // Puts back the random stream along with the wallet. The same twelve claims must then draw the
    // same prizes in the same order.
    Record() = saved;
    for (const int prize : prizes) {
        EXPECT_EQ(claim(), prize);
    }
    // A card with no rewards is refused, and the draw logs an error of its own.
    EXPECT_EQ(Refusal(ClaimScratchCardCommand::FromCard(900'003)), "scratch card 900003 has no prize to draw");
    EXPECT_TRUE(TookError("A scratch card without rewards has no prize to draw"));
}

} // namespace
} // namespace glimmer
