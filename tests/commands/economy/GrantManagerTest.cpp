/*
 * Hands lists of grants to GrantManager and checks both what the player then holds and what the
 * result reports. The two can differ: AllGrants lists applied grants in their resolved form,
 * resource grants are also summed per subject, others go to OtherGrants, and some kinds are
 * applied without being reported. Grants act one after another on the same player, and one that
 * cannot be used is skipped while the list goes on.
 */
#include "commands/economy/GrantManager.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "player/RandomManager.h"
#include "support/game/Grants.h"
#include "support/game/PlayerTest.h"

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;
using KnownETs::ResourceSwap;
using test::GrantLines;
using test::Lines;
using test::MakeGrant;

// A bare JSON member without outer braces, passed to MakeGrant as extra fields. A grant with it
// applies only once the counter "key" has reached 1.
constexpr auto NeedsTheKey =
    R"("requirements": [{"requirementType": "CounterRequirement", "checkSubject": "key", "checkAmount": 1}])";

class GrantManagerTest : public test::PlayerTest {
protected:
    GrantManagerTest() { GivePlayer(R"({"wallet": {"92653": 0, "92658": 0}})"); }

    static GrantResult Give(const GrantSequence& grants) {
        return GrantManager::ProcessGrants(grants, Player(), Now(), GrantContextType::Admin);
    }

    static int Balance(int etid) { return Player().GetResourceValue(etid, Now()); }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(GrantManagerTest, AppliesInOrderCheckingEachGrantWhenItsTurnComes) {
    const game::Grant gated = MakeGrant(game::ResourceGrant, Coins, 100, NeedsTheKey);
    const std::vector grants{MakeResourceGrant(ResourceSwap, 2),
                             gated,
                             MakeResourceGrant(Coins, 5),
                             MakeGrant(game::CounterGrant, 0, 1, R"("grantSubject": "key")"),
                             gated,
                             MakeResourceGrant(ResourceSwap, -2)};
    // This filter looks at the player before anything is applied: the counter is still 0, so both
    // gated grants drop out and 4 of 6 remain.
    EXPECT_THAT(GrantManager::GetRequirementPassingGrants(grants), SizeIs(4));

    const GrantResult result = Give(grants);

    // The first gated grant is skipped; the counter grant then brings the key to 1 and the second
    // one passes, so 5 + 100 = 105. Swaps come to 2 - 2 = 0 and still keep their line in the
    // totals.
    EXPECT_EQ(Balance(Coins), 105);
    EXPECT_THAT(result.AllGrants, SizeIs(5));
    EXPECT_EQ(Lines(result.FlattenedResourceGrants), (GrantLines{{ResourceSwap, 0}, {Coins, 105}}));
    EXPECT_EQ(Lines(result.OtherGrants), (GrantLines{{0, 1, game::CounterGrant}}));
}

TEST_F(GrantManagerTest, LootIsReportedAsWhatEachRollProduced) {
    constexpr auto table = R"({"rolls": [{"rollType": "All", "rollCount": 2, "outcomes": [{"grants": [
        {"grantType": "CounterGrant", "grantSubject": "rolls", "grantAmount": 1},
        {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 10}]}]}]})";
    UseContent({fmt::format(R"({{"entityTemplateId": "e_loot", "components": {{"lootTable": {}}}}})", table)});
    // Each roll of the table gives its outcome twice. Within one roll the resource grants are
    // reported before the counters, although the counter stands first in the table.
    const GrantLines oneRoll{{Coins, 10}, {Coins, 10}, {0, 1, game::CounterGrant}, {0, 1, game::CounterGrant}};
    GrantLines twoRolls = oneRoll;
    twoRolls.insert(twoRolls.end(), oneRoll.begin(), oneRoll.end());

    EXPECT_EQ(Lines(Give({MakeGrant(game::LootTableGrant, Etid("e_loot"), 2)}).AllGrants), twoRolls);
    EXPECT_EQ(Lines(Give({MakeGrant(game::LootGrant, 0, 1, fmt::format(R"("loot": {})", table))}).AllGrants), oneRoll);
    // Two rolls by table id and one by inline loot, each worth 2 times 10 gems, make 60; 3 times 2
    // counts make 6.
    EXPECT_EQ(Balance(Coins), 60);
    EXPECT_EQ(Player().GetCounterValue("rolls"), 6);
}

TEST_F(GrantManagerTest, ARandomGrantIsReportedAsTheResourceGrantItCameTo) {
    // From this state the default stream's next value ends in 9.
    (*Record().mutable_rng_state())["Default"] = 1;
    // The amount is the minimum plus the draw within the ten possible values: 1 + 9 = 10, so the
    // maximum itself can come up.
    const GrantResult result =
        Give({MakeGrant(game::RandomResourceGrant, Coins, 0, R"("minAmount": 1, "maxAmount": 10)")});
    EXPECT_EQ(Lines(result.AllGrants), (GrantLines{{Coins, 10}}));
    EXPECT_EQ(Balance(Coins), 10);
}

TEST_F(GrantManagerTest, ExtensionsAddToTimeLeftAndRestartTimeLapsed) {
    const std::vector anHour{MakeGrant(game::ExtendAdFreeGrant, 0, 60),
                             MakeGrant(game::ExtendUnlimitedEnergyGrant, 0, 60)};
    const auto expectBothEndIn = [](int hours) {
        EXPECT_EQ(ToDateTime(Record().ad_free_date()), Now().AddHours(hours));
        EXPECT_EQ(ToDateTime(Record().energy_state().unlimited_energy_date()), Now().AddHours(hours));
    };

    EXPECT_THAT(Give(anHour).AllGrants, SizeIs(2));
    Give(anHour);
    expectBothEndIn(2);

    PassTime(5h);
    // The 2 hours ran out 3 hours ago. Adding to that old end would still leave it in the past, so
    // the hour counts from now.
    Give(anHour);
    expectBothEndIn(1);
}

TEST_F(GrantManagerTest, TimedGrantsLastTheirSeconds) {
    const GrantResult result =
        Give({MakeGrant(game::ExpiringResourceGrant, ResourceSwap, 3, R"("expiringSeconds": 60)"),
              MakeGrant(game::DiscountedResourceGrant, ResourceSwap, 25, R"("expiringSeconds": 60)")});
    EXPECT_THAT(result.OtherGrants, SizeIs(2));
    // The end is exclusive: the swaps and the discount hold at 59 seconds and are gone at exactly
    // 60.
    PassTime(59s);
    EXPECT_EQ(Balance(ResourceSwap), 3);
    EXPECT_EQ(Player().GetResourceDiscount(ResourceSwap), 25);
    PassTime(1s);
    EXPECT_EQ(Balance(ResourceSwap), 0);
    EXPECT_EQ(Player().GetResourceDiscount(ResourceSwap), 0);
}

TEST_F(GrantManagerTest, UnusableGrantsAreSkippedAndDoNotStopTheList) {
    const GrantResult result =
        Give({MakeGrant(game::ExpiringResourceGrant, Coins, 3), MakeGrant(game::DiscountedResourceGrant, Coins, 25),
              MakeGrant(game::LootTableGrant, Coins, 1), MakeGrant(game::AlbumSingleCardGrant, Coins, 1),
              MakeGrant(game::UnknownGrant, Coins, 1), MakeResourceGrant(Coins, 1)});

    EXPECT_EQ(Lines(result.AllGrants), (GrantLines{{Coins, 1}}));
    EXPECT_EQ(Balance(Coins), 1);
    EXPECT_TRUE(TookError("tried to grant expiring resource with non-positive expiration timer"));
    EXPECT_TRUE(TookError("tried to grant discount resource with non-positive expiration timer"));
    EXPECT_TRUE(TookError("Invalid loot table provided"));
}

TEST_F(GrantManagerTest, StylesAndAdRemovalAreGivenUnreportedAndAnOwnedStyleKeepsItsLevel) {
    auto& styles = *Record().mutable_cosmetics_state()->mutable_tile_states();
    // The grant of level 1 must not lower this 3. The reference points into the record, so the
    // check below sees the state after the grants.
    styles[KnownETs::RainbowTile].set_level(3);

    const GrantResult result = Give(
        {MakeGrant(game::NoAdsGrant, 0, 1), MakeGrant(game::TileStyleGrant, KnownETs::RainbowTile, 1),
         MakeGrant(game::TileStyleGrant, KnownETs::DefaultYellowTile, 1), MakeGrant(game::TileStyleGrant, Coins, 1)});

    EXPECT_THAT(result.AllGrants, IsEmpty());
    EXPECT_TRUE(Record().no_ads_purchased());
    EXPECT_THAT(styles,
                UnorderedElementsAre(Pair(KnownETs::RainbowTile, Property(&game::TileStyleState::level, 3)),
                                     Pair(KnownETs::DefaultYellowTile, Property(&game::TileStyleState::level, 1))));
}

TEST_F(GrantManagerTest, AGrantListIsFoundByItsTemplate) {
    UseContent({R"({"entityTemplateId": "e_gift", "components": {"grantList": {"grants": [
        {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 8}]}}})"});
    const auto give = [](int etid) {
        return GrantManager::ProcessGrantList(etid, Player(), Now(), GrantContextType::Admin);
    };

    EXPECT_TRUE(give(Etid("e_gift")));
    EXPECT_EQ(Balance(Coins), 8);
    // Two ways to fail: 92653 is a template without a grant list, while 7 is no template at all
    // and logs two errors.
    EXPECT_FALSE(give(Coins));
    EXPECT_TRUE(TookError("Entity template 92653 wasn't a grant list"));
    EXPECT_FALSE(give(7));
    EXPECT_TRUE(TookError("Couldn't find a grant list by id 7"));
    EXPECT_TRUE(TookError("Failed to find entity template"));
}

} // namespace
} // namespace glimmer
