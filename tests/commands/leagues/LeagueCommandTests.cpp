/*
 * Checks the league booster, bought or granted, and the claim of a league season's rewards. The
 * booster tests set up five tiers and a wallet, activate through the command, through ApplyBooster
 * or through GrantManager, and then read the tier, the time left and the coins from the player's
 * record. What runs at the moment decides the next tier, so the order of activations within a test
 * matters. The claim tests send rewards for a season id and check that the record kept under that
 * id stops a second payment.
 */
#include "commands/economy/GrantManager.h"
#include "commands/leagues/LeagueCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"

namespace glimmer::test {
namespace {

using KnownETs::Coins;
using KnownETs::Xp;

/// Booster tiers: the first also for a video, the others for coins only.
class LeagueBoosterTest : public CommandTest {
protected:
    // The numbers rise evenly, so a check tells the tiers apart: index i lasts 600 * (i + 1)
    // seconds and costs 10 * (i + 1) coins. All five together cost 150 of the 250 coins in the
    // wallet.
    LeagueBoosterTest() {
        UseContent({R"({"entityTemplateId": "e_feature_leagues_booster", "components": {
                        "feature": {"requirements": {"unlock": []}},
                        "leagueBooster": {"tiers": [
                            {"durationSeconds": 600, "multiplierPercent": 50, "canActivateRv": true, "coinCost": 10},
                            {"durationSeconds": 1200, "multiplierPercent": 100, "coinCost": 20},
                            {"durationSeconds": 1800, "multiplierPercent": 150, "coinCost": 30},
                            {"durationSeconds": 2400, "multiplierPercent": 200, "coinCost": 40},
                            {"durationSeconds": 3000, "multiplierPercent": 250, "coinCost": 50}]}}})"});
        GivePlayer(R"({"wallet": {"92653": 250}})");
    }

    static int CoinsLeft() { return Player().GetResourceValue(Coins, Now()); }
    static const game::LeagueBoosterState& Booster() { return Record().league_booster(); }
    // Both times are cut to whole Unix seconds before subtracting, so the result compares directly
    // with a tier's durationSeconds.
    static int64_t SecondsLeft() { return ToUnixSeconds(ToDateTime(Booster().expiration())) - ToUnixSeconds(Now()); }

    // Calls ApplyBooster directly instead of sending a command, so a refusal is read from the
    // returned error_message. The tier counts from 1 here while active_tier_index counts from 0:
    // tier 4 gives index 3. Tier 0 takes the next one, and 0 seconds the tier's own duration.
    static game::PlayerCommandResult Grant(int tier, int seconds) {
        return ActivateLeagueBoosterCommand::ApplyBooster(Player(), false, true, Now(), seconds, tier);
    }
};

TEST_F(LeagueBoosterTest, EachActivationWhileOneRunsTakesTheNextTierAndRestartsItsTime) {
    Run(ActivateLeagueBoosterCommand::Create({}));
    EXPECT_EQ(Booster().active_tier_index(), 0);
    EXPECT_EQ(Booster().multiplier_percent(), 50);
    EXPECT_EQ(SecondsLeft(), 600);
    EXPECT_EQ(CoinsLeft(), 240);
    Run(ActivateLeagueBoosterCommand::Create({}));
    EXPECT_EQ(Booster().active_tier_index(), 1);
    EXPECT_EQ(SecondsLeft(), 1200) << "the time left of tier 0 is dropped";
    EXPECT_EQ(CoinsLeft(), 220);
    // These three take indexes 2, 3 and 4 for 30, 40 and 50 coins, which leaves 100 of the 220.
    for (int i = 0; i < 3; ++i) {
        Run(ActivateLeagueBoosterCommand::Create({}));
    }
    EXPECT_EQ(Booster().active_tier_index(), 4);
    EXPECT_EQ(CoinsLeft(), 220 - 30 - 40 - 50);
    // This sets the wallet to 50 and does not add to the 100 left, so the last tier's price
    // empties it exactly.
    GivePlayer(R"({"wallet": {"92653": 50}})");
    Run(ActivateLeagueBoosterCommand::Create({}));
    EXPECT_EQ(Booster().active_tier_index(), 4) << "the last tier again, paid again";
    EXPECT_EQ(CoinsLeft(), 0);

    // Once it has run out the next activation starts at the first tier again, here for a video.
    Record().mutable_league_booster()->mutable_expiration()->CopyFrom(ToTimestamp(Now()));
    // An expiry equal to now already counts as run out. The wallet is empty, so this activation
    // would be refused if the video did not cover the 10 coins of the first tier.
    Run(ActivateLeagueBoosterCommand::Create({.DidW2e = true}));
    EXPECT_EQ(Booster().active_tier_index(), 0);
    EXPECT_EQ(CoinsLeft(), 0);
}

TEST_F(LeagueBoosterTest, APaidTierNeedsItsCoinsAndAVideoPaysOnlyForATierThatAllowsIt) {
    Run(ActivateLeagueBoosterCommand::Create({}));
    GivePlayer(R"({"wallet": {"92653": 19}})");
    // Tier index 1 has no canActivateRv, so the watched video is ignored and its 20 coins are due;
    // 19 is one short.
    EXPECT_EQ(Refusal(ActivateLeagueBoosterCommand::Create({.DidW2e = true})),
              "cannot activate league booster tier 1 not enough coins");
    EXPECT_EQ(Booster().active_tier_index(), 0) << "a refusal changes nothing";
    EXPECT_EQ(CoinsLeft(), 19);
    GivePlayer(R"({"wallet": {"92653": 20}})");
    Run(ActivateLeagueBoosterCommand::Create({}));
    EXPECT_EQ(CoinsLeft(), 0);
    // ForceFree gets past an empty wallet where tier index 2 would cost 30, and OverrideDuration
    // replaces its 1800 seconds with 90.
    EXPECT_EQ(Run(ActivateLeagueBoosterCommand::Create({.ForceFree = true, .OverrideDuration = 90})).successful(),
              true);
    EXPECT_EQ(Booster().active_tier_index(), 2);
    EXPECT_EQ(SecondsLeft(), 90);
}

TEST_F(LeagueBoosterTest, ATierPricedBelowZeroChargesNothingAndPaysNothing) {
    UseContent({R"({"entityTemplateId": "e_feature_leagues_booster", "components": {
                    "leagueBooster": {"tiers": [{"durationSeconds": 600, "coinCost": -10}]}}})"});
    // A price of -10 taken at face value would raise the wallet to 260, so an unchanged 250 shows
    // that it is neither charged nor credited.
    Run(ActivateLeagueBoosterCommand::Create({}));
    EXPECT_EQ(SecondsLeft(), 600);
    EXPECT_EQ(CoinsLeft(), 250);
}

TEST_F(LeagueBoosterTest, AGrantedBoosterNamesItsTierAndKeepsAHigherOneThatRuns) {
    ASSERT_TRUE(Grant(4, 100).successful());
    EXPECT_EQ(Booster().active_tier_index(), 3);
    // Tier 3 is index 2, below the running index 3. The call still reports success, though the
    // booster's tier does not drop.
    ASSERT_TRUE(Grant(3, 100).successful());
    EXPECT_EQ(Booster().active_tier_index(), 3) << "a running higher tier stays";
    EXPECT_EQ(SecondsLeft(), 100);
    ASSERT_TRUE(Grant(0, 0).successful());
    EXPECT_EQ(Booster().active_tier_index(), 4) << "tier 0 takes the next, as a purchase would";
    EXPECT_EQ(SecondsLeft(), 3000) << "no duration of its own: the tier's";
    EXPECT_EQ(CoinsLeft(), 250) << "granted boosters are free";
    // Tier 9 would be index 8, past the last index 4.
    EXPECT_EQ(Grant(9, 100).error_message(), "cannot activate league booster, tier index out of bounds");

    // Through the grant engine, a refused booster is not among what was given.
    game::Grant booster;
    booster.set_grant_type(game::LeagueBoosterGrant);
    // For a booster grant the amount carries the tier, counted from 1, and expiring_seconds the
    // duration. Tier 9 is out of bounds and is left out of AllGrants.
    booster.set_grant_amount(9);
    booster.set_expiring_seconds(60);
    EXPECT_TRUE(GrantManager::ProcessGrants({booster}, Player(), Now(), GrantContextType::Event).AllGrants.empty());
    booster.set_grant_amount(1);
    // Tier 1 is valid and is listed as given, even though the higher index 4 is still running.
    EXPECT_EQ(GrantManager::ProcessGrants({booster}, Player(), Now(), GrantContextType::Event).AllGrants.size(), 1u);
}

TEST_F(LeagueBoosterTest, NothingActivatesWhileTheFeatureIsLocked) {
    UseContent({R"({"entityTemplateId": "e_feature_leagues_booster", "components": {
        "feature": {"requirements": {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
    EXPECT_EQ(Grant(1, 60).error_message(), "cannot activate league booster, feature not unlocked");
    // The refusal comes before the record is touched, so not even an empty booster message is
    // created.
    EXPECT_FALSE(Record().has_league_booster());
    UseContent({R"({"entityTemplateId": "e_feature_leagues_booster", "components": {
        "feature": {"requirements": {"unlock": []}}, "leagueBooster": null}})"});
    // With the lock lifted, missing tuning is a refusal of its own with its own message.
    EXPECT_EQ(Grant(1, 60).error_message(), "cannot activate league booster, no tuning");
}

using ClaimLeagueRewardsTest = CommandTest;

game::Grant Resource(int etid, int amount) {
    game::Grant grant;
    grant.set_grant_type(game::ResourceGrant);
    grant.set_grant_subject_id(etid);
    grant.set_grant_amount(amount);
    return grant;
}

TEST_F(ClaimLeagueRewardsTest, ASeasonPaysOnceAndASecondClaimSaysItPaidNothing) {
    GivePlayer(R"({"wallet": {"92653": 0}})");
    // Coins are set to 0 above and compared as absolute amounts, while experience is compared with
    // what the player had before.
    const int xpBefore = Player().GetResourceValue(Xp, Now());
    // One command is built and run twice, so the second claim matches the first down to its
    // grants.
    const auto claim =
        ClaimLeagueRewardsCommand::Create({.SeasonId = 115,
                                           .Position = 3,
                                           .Note = "n",
                                           .BaseGrants = {Resource(Coins, 40), Resource(Coins, 10), Resource(Xp, 5)}});
    const game::ClaimLeagueRewardsResult first = Run(claim).claim_league_rewards_result();
    // The three grants become two: coins 40 + 10 = 50, and experience 5.
    ASSERT_EQ(first.grants_size(), 2) << "summed by resource";
    EXPECT_EQ(first.grants(0).grant_amount(), 50);
    EXPECT_FALSE(first.already_claimed());
    EXPECT_EQ(Player().GetResourceValue(Coins, Now()), 50);

    const game::ClaimLeagueRewardsResult second = Run(claim).claim_league_rewards_result();
    EXPECT_TRUE(second.already_claimed());
    EXPECT_EQ(second.grants_size(), 0) << "nothing is shown as paid";
    EXPECT_EQ(Player().GetResourceValue(Coins, Now()), 50);
    EXPECT_EQ(Player().GetResourceValue(Xp, Now()), xpBefore + 5);

    // The record under the season id holds the summed grants of the first claim. The repeat has
    // not emptied it, although its own result lists none.
    const game::ClaimedLeagueReward& record = Record().league_rewards().at(115);
    EXPECT_EQ(record.position(), 3);
    EXPECT_EQ(record.note(), "n");
    EXPECT_EQ(record.resource_grants_size(), 2);

    // Another season is claimed on its own; one without grants is recorded all the same.
    Run(ClaimLeagueRewardsCommand::Create({.SeasonId = 116}));
    EXPECT_TRUE(Record().league_rewards().contains(116));
    // The record of season 116 blocks this claim although nothing was paid for it: its presence
    // decides, not its grants. The 9 coins are not added, so the balance stays 50.
    EXPECT_TRUE(Run(ClaimLeagueRewardsCommand::Create({.SeasonId = 116, .BaseGrants = {Resource(Coins, 9)}}))
                    .claim_league_rewards_result()
                    .already_claimed());
    EXPECT_EQ(Player().GetResourceValue(Coins, Now()), 50);
}

} // namespace
} // namespace glimmer::test
