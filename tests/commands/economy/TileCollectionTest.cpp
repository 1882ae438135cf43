/*
 * Tests the tile collection from the ladder of collection levels to prices, badges, random grants,
 * equipping and bot tiles. The fixture takes the shipped sets out of play and adds two small ones
 * with round prices, then hands out currency through commands so that the reactions to a changed
 * balance run too. The ladder is built by starting the collection, so a test that changes tuning
 * or a variant starts it again before looking. Random shares are judged over 1,200 previews, which
 * draw without paying. The last test runs on the shipped content instead.
 */
#include "commands/economy/CollectionLevelManager.h"

#include "base/ServiceLocator.h"
#include "commands/economy/GrantManager.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/TileCommands.h"
#include "commands/economy/TileRules.h"
#include "common/Random.h"
#include "content/EntityTemplate.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "player/LootTableManager.h"
#include "player/RandomManager.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

#include <google/protobuf/util/message_differencer.h>

#include <numeric>

namespace glimmer {
namespace {

using namespace testing;
using KnownETs::Coins;
using test::GrantLine;
using test::GrantLines;
using test::Lines;
using test::MakeGrant;

constexpr int CollectionLevel = KnownETs::ResourceCollectionLevel;
constexpr int UpgradeCurrency = KnownETs::ResourceTileUpgrade;

// An open set of two styles, and a set of one that the ladder unlocks.
constexpr int OpenSet = 900'001;
// This and the other currency constants must match the numeric ids in the content below, which
// cannot refer to them by name.
constexpr int OpenCurrency = KnownETs::ResourceTileSetRainbow;
constexpr int Dear = 900'011;
constexpr int Cheap = 900'012;
constexpr int LockedSet = 900'002;
constexpr int LockedCurrency = KnownETs::ResourceTileSetFruits;
constexpr int Exclusive = 900'021;

// Content is merged into what is there, so the order counts: the entry that sets the level tuning
// to null clears the shipped values before the next one fills in its own. The second upgrade of
// the cheap style has a requirement that is never met, which waives its set currency cost.
const std::vector<std::string> TwoSets{
    R"({"entityTemplateId": 900001, "tags": ["TileSet"], "components": {"tileSet": {
        "tileSetCurrencyEtid": 92656, "tileStyleEtids": [900011, 900012]}}})",
    R"({"entityTemplateId": 900011, "components": {"tileStyle": {"tileSetEtid": 900001, "unlockCost": 30, "numTileParts": 3}}})",
    R"({"entityTemplateId": 900012, "components": {"tileStyle": {"tileSetEtid": 900001, "unlockCost": 20, "numTileParts": 3,
        "upgradeLevels": [{"tileUpgradeCurrencyCost": 50, "tileSetCurrencyCost": 5},
                          {"tileUpgradeCurrencyCost": 70, "tileSetCurrencyCost": 7, "tileSetCurrencyRequirement": [
                              {"requirementType": "CounterRequirement", "checkSubject": "never", "checkAmount": 1}]}]}}})",
    R"({"entityTemplateId": 900002, "tags": ["TileSet"], "components": {"tileSet": {
        "tileSetCurrencyEtid": 92662, "tileStyleEtids": [900021],
        "requirementSet": {"unlock": [{"requirementType": "CounterRequirement", "checkSubject": "collection_set_unlocked", "checkAmount": 1}]},
        "requirementSetMetaV2": {"unlock": [{"requirementType": "CounterRequirement", "checkSubject": "collection_set_unlocked", "checkAmount": 1}]}}}})",
    R"({"entityTemplateId": 900021, "components": {"tileStyle": {"tileSetEtid": 900002, "unlockCost": 40, "numTileParts": 3,
        "overrideTileCurrency": 92653, "isExclusiveTile": true}}})",
    R"({"entityTemplateId": 92780, "components": {"collectionLevelTuning": null}})",
    R"({"entityTemplateId": 92780, "components": {"collectionLevelTuning": {
        "initialThresholds": [1, 3, 10], "dynamicThresholds": [{"frequency": 5, "cap": 20}, {"frequency": 10}],
        "setsUnlockedByCollectionLevel": {"3": true, "15": true}, "setsUnlockedByCollectionLevelVariant": {"20": true},
        "collectionLevelIncreases": [2, 1, 4], "tileSetCurrsTotalsVersion": 1,
        "rewardCycle": [{"chestType": "wood", "grant": {"grantType": "ResourceGrant", "grantSubjectId": 92653, "grantAmount": 9}},
                        {"chestType": "gold"}]}}})",
};

class TileCollectionTest : public test::CommandTest {
protected:
    TileCollectionTest() {
        // Makes the shipped sets premium and takes away their currency, so that random grants and
        // the ladder see just the two sets added next. It has to come first, or those two would be
        // changed as well.
        for (const game::EntityTemplate* set : Player().GetEntityTemplatesByTag(game::EntityTag::TileSet)) {
            Change(set->entity_template_id(), "tileSet", R"("isPremiumSet": true, "tileSetCurrencyEtid": 0)");
        }
        for (const std::string& entityTemplate : TwoSets) {
            UseContent({entityTemplate});
        }
        GivePlayer(R"({"wallet": {"92653": 0, "92657": 0}})");
    }

    // Only the named fields change and the rest of the template stays, except that a list given
    // here replaces the old list.
    static void Change(int etid, std::string_view component, std::string_view fields) {
        UseContent(
            {fmt::format(R"({{"entityTemplateId": {}, "components": {{"{}": {{{}}}}}}})", etid, component, fields)});
    }

    static void Tune(std::string_view fields) {
        Change(KnownETs::CollectionLevelTuning, "collectionLevelTuning", fields);
    }
    static CollectionLevelManager& Collection() { return *ServiceLocator::CollectionLevelManager; }
    static const game::CosmeticsState& Cosmetics() { return Record().cosmetics_state(); }
    // Sets the level directly: nothing is paid, no collection level is gained and no badge is
    // looked at.
    static void Own(int style, int level) {
        (*Record().mutable_cosmetics_state()->mutable_tile_states())[style].set_level(level);
    }
    // Goes through a command rather than the wallet, because badges, earned rungs and the totals
    // still needed are updated when a command changes a balance.
    static void Add(int etid, int amount) {
        Run(GrantResourceCommand::Create({.ResourceEtid = etid, .Amount = amount, .Source = "test"}));
    }
    static int Balance(int etid) { return Player().GetResourceValue(etid, Now()); }

    /// Returns the collection levels gained.
    static int Buy(int style) {
        return Run(BuyOrUpgradeTileCommand::Create({.TileEtid = style}))
            .buy_or_upgrade_tile_result()
            .collection_level_increase();
    }

    // Pays the grant at once and returns what it turned into, which for a random grant names the
    // currency or style drawn.
    static GrantLines Give(const game::Grant& grant) {
        return Lines(GrantManager::ProcessGrants({grant}, Player(), Now(), GrantContextType::Admin).AllGrants);
    }

    // Wraps the grant in a loot table with a single outcome that is taken every time. Processing
    // resolves random subjects but pays nothing until the result is executed.
    static LootTableResult Preview(const game::Grant& grant) {
        auto table = ParseProtoJson<game::LootTableComponent>(R"({"rolls": [{"rollType": "All", "rollCount": 1}]})");
        *table.mutable_rolls(0)->add_outcomes()->add_grants() = grant;
        return Player().Loot().Process(table);
    }

    /// How often each subject comes up in 1,200 previews of the grant.
    static std::map<int, int> Tally(const game::Grant& grant) {
        std::map<int, int> tally;
        for (int draw = 0; draw < 1200; ++draw) {
            const LootTableResult loot = Preview(grant);
            // Set currencies arrive as resource grants and tile parts as other grants, so the
            // first list that has something is used.
            ++tally[(loot.ResourceGrants.empty() ? loot.OtherGrants : loot.ResourceGrants).at(0).grant_subject_id()];
        }
        return tally;
    }

    /// More than five standard deviations of such a tally.
    static auto About(int count) { return AllOf(Gt(count - 90), Lt(count + 90)); }

    /// The ladder's first rungs, as "level reward".
    static std::vector<std::string> Rungs(int count) {
        // The ladder must have at least `count` rungs, as the span is cut without a check.
        std::vector<std::string> rungs;
        for (const auto& reward : std::span(Collection().CollectionLevelUnlocks()).first(count)) {
            rungs.push_back(fmt::format("{} {}", reward.collection_level_threshold(),
                                        reward.tile_set_unlock_etid() == LockedSet ? "set" : reward.chest_type()));
        }
        return rungs;
    }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(TileCollectionTest, TheLadderUnlocksSetsWhileThereAreAnyAndCyclesItsChests) {
    StartTileCollection();
    // The first three rungs are the initial thresholds; then come steps of 5 up to 20 and steps of
    // 10 after that. Levels 3 and 15 are both marked for sets, but there is one locked set, so 15
    // falls back to a chest. The set rung does not use up a place in the chest cycle.
    EXPECT_THAT(Rungs(7), ElementsAre("1 wood", "3 set", "10 gold", "15 wood", "20 gold", "30 wood", "40 gold"));
    // On reaching level 3 the counter that opens the set should stand at 1.
    EXPECT_THAT(Collection().NumTileSetUnlockCounterByCollectionLevel(), ElementsAre(Pair(3, 1)));
    EXPECT_EQ(Collection().CollectionLevelUnlocks().back().collection_level_threshold(), 500);

    GivePlayer(R"({"wallet": {"92654": 451}})");
    // A player at 451 needs rungs a hundred levels ahead, to 551, and the first step of 10 past
    // that is 560.
    EXPECT_EQ(StartTileCollection().CollectionLevelUnlocks().back().collection_level_threshold(), 560);
}

TEST_F(TileCollectionTest, ExperimentsMoveTheSetUnlocks) {
    SetVariant("cosmetics_v2", 1);
    StartTileCollection();
    // The variant's own list puts the set at level 20, and the chests alternate over the rungs
    // before it.
    EXPECT_THAT(Rungs(5), ElementsAre("1 wood", "3 gold", "10 wood", "15 gold", "20 set"));

    SetVariant("tile_meta_ftue_v2_02", 1);
    StartTileCollection();
    // With the second experiment the set moves to the very first rung and the chest cycle begins
    // at the second.
    EXPECT_THAT(Rungs(2), ElementsAre("1 set", "3 wood"));
}

TEST_F(TileCollectionTest, ALadderWithoutSpacingOrChestsEndsWithWhatItHas) {
    // A spacing of 0 would never get past level 10, so it is handled like a missing one: the
    // ladder stops and logs it. With no chests to give, levels 1 and 10 have no reward and only
    // the set's rung is listed.
    for (const char* spacing : {"[]", R"([{"frequency": 0}])"}) {
        Tune(fmt::format(R"("rewardCycle": [], "dynamicThresholds": {})", spacing));
        EXPECT_THAT(StartTileCollection().CollectionLevelUnlocksByLevel(), ElementsAre(Key(3)));
        EXPECT_TRUE(TookError("no spacing after level 10"));
    }
}

TEST_F(TileCollectionTest, AStyleIsUnlockedAndUpgradedToItsLastLevel) {
    StartTileCollection();
    const game::PlayerCommand buy = BuyOrUpgradeTileCommand::Create({.TileEtid = Cheap});
    Add(OpenCurrency, 19);
    EXPECT_EQ(Refusal(buy), "cant afford tile unlock");
    Add(OpenCurrency, 1);
    // The numbers returned by the three purchases, 2, 1 and 4, come from the tuning's list of
    // increases and add up to the 7 checked at the end.
    EXPECT_EQ(Buy(Cheap), 2);

    // Set currency is checked before upgrade currency, so with neither at hand this is the reason
    // given.
    EXPECT_EQ(Refusal(buy), "cant afford tile upgrade set");
    Add(OpenCurrency, 5);
    Add(UpgradeCurrency, 49);
    EXPECT_EQ(Refusal(buy), "cant afford tile upgrade");
    // Completes the 50 for the first upgrade and adds the 70 for the second, so both balances
    // should end at exactly 0.
    Add(UpgradeCurrency, 1 + 70);
    EXPECT_EQ(Buy(Cheap), 1);
    EXPECT_EQ(Balance(OpenCurrency), 0);

    // The last step asks for no set currency, because its requirement fails.
    EXPECT_EQ(Buy(Cheap), 4);
    EXPECT_EQ(Refusal(buy), "max upgrade level");
    EXPECT_EQ(OwnedTileLevel(Player(), Cheap), 3);
    EXPECT_EQ(Balance(UpgradeCurrency), 0);
    EXPECT_EQ(Balance(CollectionLevel), 7);
}

TEST_F(TileCollectionTest, ANegativePriceIsRefusedAndPaysNothing) {
    StartTileCollection();
    const game::PlayerCommand buy = BuyOrUpgradeTileCommand::Create({.TileEtid = Cheap});
    // Paying a price of -20 would add 20 to the balance, so the purchase must stop before anything
    // is written.
    Change(Cheap, "tileStyle", R"("unlockCost": -20)");
    EXPECT_EQ(Refusal(buy), "bad tile price");
    EXPECT_EQ(Balance(OpenCurrency), 0);
    EXPECT_EQ(OwnedTileLevel(Player(), Cheap), std::nullopt);

    // A price of 0 is allowed and the unlock goes through. The negative costs sit on the upgrade,
    // once in each of its two currencies, and both are refused with the style left at level 1.
    Change(Cheap, "tileStyle", R"("unlockCost": 0, "upgradeLevels": [{"tileUpgradeCurrencyCost": -50}])");
    EXPECT_EQ(Buy(Cheap), 2);
    EXPECT_EQ(Refusal(buy), "bad tile price");
    Change(Cheap, "tileStyle", R"("upgradeLevels": [{"tileSetCurrencyCost": -5}])");
    EXPECT_EQ(Refusal(buy), "bad tile price");
    EXPECT_EQ(Balance(UpgradeCurrency), 0);
    EXPECT_EQ(Balance(OpenCurrency), 0);
    EXPECT_EQ(OwnedTileLevel(Player(), Cheap), 1);
}

TEST_F(TileCollectionTest, AStyleMayHaveItsOwnCurrencyButMustHaveASet) {
    // Points the style at an entity that is not a tile set. A wrong style id and a wrong set id
    // are told apart by the refusal.
    Change(Dear, "tileStyle", R"("tileSetEtid": 92653)");
    EXPECT_EQ(Refusal(BuyOrUpgradeTileCommand::Create({.TileEtid = Coins})), "bad tile id");
    EXPECT_EQ(Refusal(BuyOrUpgradeTileCommand::Create({.TileEtid = Dear})), "bad tile set id");

    // The exclusive style costs 40 and overrides its set's currency with coins, so 1 of the 41 is
    // left.
    Add(Coins, 41);
    Buy(Exclusive);
    EXPECT_EQ(Balance(Coins), 1);
}

TEST_F(TileCollectionTest, ASetUnlocksWhenItsLevelIsReachedAndAChestPaysWhenClaimed) {
    StartTileCollection();
    // Passes the rungs at 1 and 3. The chest's coins wait for a claim, so the balance is still 0.
    Add(CollectionLevel, 3);
    EXPECT_EQ(Balance(Coins), 0);

    EXPECT_EQ(
        Lines(
            Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 1})).generic_grants_command_result().grants()),
        (GrantLines{{Coins, 9}}));
    // The rung of a set can be claimed like the others but has no grants to report.
    EXPECT_FALSE(Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 3})).has_generic_grants_command_result());
    EXPECT_EQ(Balance(Coins), 9);
    EXPECT_EQ(Player().GetCounterValue("collection_set_unlocked"), 1);

    // The first claim took level 1 out of the uncollected rungs, so a second one finds nothing in
    // the player's state.
    EXPECT_EQ(Refusal(ClaimCollectionLevelCommand::Create({.CollectionLevel = 1})),
              "failed collection level reward in state");
    // Level 2 is marked as uncollected by hand although the ladder has no rung there, which
    // reaches the second check.
    GivePlayer(R"({"collectionLevelThresholdsUncollected": {"2": true}})");
    EXPECT_EQ(Refusal(ClaimCollectionLevelCommand::Create({.CollectionLevel = 2})),
              "failed collection level reward in data");
}

// The ladder is built at the start up to a hundred levels ahead; a session that climbs past its top still earns the
// rungs that it passes, and they can be claimed before the next start has built them.
TEST_F(TileCollectionTest, ARungAboveTheLadderBuiltAtTheStartIsEarnedAndClaimed) {
    GivePlayer(R"({"wallet": {"92654": 451}})");
    ASSERT_EQ(StartTileCollection().CollectionLevelUnlocks().back().collection_level_threshold(), 560);

    // Goes from 451 to 571, past the rungs from 460 to 570. The last of them lies above the built
    // ladder and still pays 9 coins, the wood chest that the cycle gives at that place.
    Add(CollectionLevel, 120);

    EXPECT_THAT(Record().collection_level_thresholds_uncollected(),
                UnorderedElementsAre(Key(460), Key(470), Key(480), Key(490), Key(500), Key(510), Key(520), Key(530),
                                     Key(540), Key(550), Key(560), Key(570)));
    EXPECT_EQ(Lines(Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = 570}))
                        .generic_grants_command_result()
                        .grants()),
              (GrantLines{{Coins, 9}}));
    EXPECT_EQ(Balance(Coins), 9);
}

TEST_F(TileCollectionTest, AMissedSetUnlockIsRepairedOnce) {
    GivePlayer(R"({"wallet": {"92654": 3}})");
    StartTileCollection();
    const auto counterAfterAnyChange = [] {
        // Undoes the unlock while the collection level stays at 3. The coin that follows has
        // nothing to do with the set; it just runs a command that changes a balance, which is when
        // the repair may happen.
        Player().SetCounter("collection_set_unlocked", 0);
        Add(Coins, 1);
        return Player().GetCounterValue("collection_set_unlocked");
    };

    EXPECT_EQ(counterAfterAnyChange(), 0);
    SetVariant("cosmetics_counter_fix", 1);
    EXPECT_EQ(counterAfterAnyChange(), 1);
    // The repair has been used, so resetting the counter once more does not bring the unlock back.
    EXPECT_EQ(counterAfterAnyChange(), 0);
}

TEST_F(TileCollectionTest, OnlyAnOwnedStyleOrNoneCanBeEquipped) {
    const auto equip = [](int style) {
        Run(EquipTileCommand::Create({.TileEtid = style}));
        return std::array{Cosmetics().equipped_tile_etid(), Record().player_stats().equipped_tile_etid(),
                          Record().player_stats().equipped_tile_level()};
    };
    // Equipping no style is allowed, and the level published for it is 1 rather than 0.
    EXPECT_THAT(equip(NULL_ETID), ElementsAre(NULL_ETID, NULL_ETID, 1));
    EXPECT_EQ(Refusal(EquipTileCommand::Create({.TileEtid = Cheap})), "failed to get tile state");
    Own(Cheap, 2);
    // The style and its level are copied into the player's statistics, besides the cosmetics
    // state.
    EXPECT_THAT(equip(Cheap), ElementsAre(Cheap, Cheap, 2));
}

// Opponents draw my letters at the level that my statistics publish.
TEST_F(TileCollectionTest, TheEquippedStyleIsPublishedAtTheLevelThatItsUpgradeReaches) {
    StartTileCollection();
    Add(OpenCurrency, 20 + 5);
    Add(UpgradeCurrency, 50);
    Buy(Cheap);
    Run(EquipTileCommand::Create({.TileEtid = Cheap}));
    ASSERT_EQ(Record().player_stats().equipped_tile_level(), 1);
    // No second equip command is run, so the upgrade itself has to refresh the published level.
    Buy(Cheap);
    EXPECT_EQ(OwnedTileLevel(Player(), Cheap), 2);
    EXPECT_EQ(Record().player_stats().equipped_tile_level(), 2);
    EXPECT_EQ(Record().player_stats().equipped_tile_etid(), Cheap);
}

TEST_F(TileCollectionTest, ADismissedBadgeReturnsOnlyAfterTheBalanceHasFallenBelowThePrice) {
    StartTileCollection();
    const auto badgeAfter = [](int change) {
        Add(OpenCurrency, change);
        return Cosmetics().badges_active().contains(OpenCurrency);
    };

    // The cheapest style costs 20, so 19 raises no badge and one more unit does. The lookup
    // returns the currency that can buy something, or 0.
    EXPECT_FALSE(badgeAfter(19));
    EXPECT_EQ(Collection().CanAffordAnyTile(Player(), Now()), 0);
    EXPECT_TRUE(badgeAfter(1));
    EXPECT_EQ(Collection().CanAffordAnyTile(Player(), Now()), OpenCurrency);

    Run(ClearTilesBadgeCommand::Create());
    EXPECT_EQ(Player().GetTimer("clear_tiles_badge"), ToUnixSeconds(Now()));
    // At 25 the style is still affordable, but the dismissal holds because the balance has not
    // been below 20 since.
    EXPECT_FALSE(badgeAfter(5));

    // After the badge is set again it follows the balance: on at 20, off at 19 and on again at 20.
    Run(SetTilesBadgeCommand::Create({.TileCurrEtid = OpenCurrency}));
    EXPECT_TRUE(badgeAfter(-5));
    EXPECT_FALSE(badgeAfter(-1));
    EXPECT_TRUE(badgeAfter(1));
}

// The open set sells its styles for 20 and 30: once the cheap one is bought, the badge waits for the dear one's price,
// and once both are, nothing raises it.
TEST_F(TileCollectionTest, TheBadgeFollowsThePriceOfTheStylesLeftToBuy) {
    StartTileCollection();
    const auto badgedAt = [](int balance) {
        // Adds the difference to the wanted balance. The command is run even when that is 0, so
        // the badge is worked out anew each time.
        Add(OpenCurrency, balance - Balance(OpenCurrency));
        return std::pair(Cosmetics().badges_active().contains(OpenCurrency),
                         Collection().CanAffordAnyTile(Player(), Now()) == OpenCurrency);
    };

    EXPECT_EQ(badgedAt(25), std::pair(true, true));
    Buy(Cheap);
    // The purchase took 20 of the 25. The remaining 5 match the set currency cost of the next
    // upgrade, yet no badge appears.
    EXPECT_EQ(badgedAt(5), std::pair(false, false));
    EXPECT_EQ(badgedAt(29), std::pair(false, false));
    EXPECT_EQ(badgedAt(30), std::pair(true, true));
    Buy(Dear);
    EXPECT_EQ(badgedAt(0), std::pair(false, false));
    EXPECT_EQ(badgedAt(100), std::pair(false, false));
}

TEST_F(TileCollectionTest, WhatIsStillNeededFallsWithGainsAndIsWorkedOutAnewForANewVersion) {
    const auto needed = [] { return Cosmetics().tile_set_currs_totals().at(OpenCurrency); };
    StartTileCollection();
    // The open set needs 30 + 20 for its styles and 5 + 7 for the upgrades of the cheap one, 62 in
    // total. The locked set counts its single style at 40.
    EXPECT_THAT(Cosmetics().tile_set_currs_totals(),
                UnorderedElementsAre(Pair(OpenCurrency, 62), Pair(LockedCurrency, 40)));

    // A gain of 10 lowers the need to 52, and spending 4 does not raise it again. Owning the cheap
    // style at level 2 makes no difference on a restart, because totals of the same version are
    // kept.
    Add(OpenCurrency, 10);
    Add(OpenCurrency, -4);
    Own(Cheap, 2);
    StartTileCollection();
    EXPECT_EQ(needed(), 52);

    // A new version number forces a fresh count from what is owned: 30 for the dear style and 7
    // for the last upgrade of the cheap one.
    Tune(R"("tileSetCurrsTotalsVersion": 2)");
    StartTileCollection();
    EXPECT_EQ(needed(), 30 + 7);
}

TEST_F(TileCollectionTest, TellsWhatACurrencyIsStillGoodFor) {
    StartTileCollection();
    const auto use = [](int currency) { return Collection().IsTileSetCurrency(Player(), currency); };
    const game::EntityTemplate* openSet = Player().GetEntityTemplateById(OpenSet);

    // Both styles can still be bought and the lower price is 20. Once both are owned the price
    // reads -1; the dear style has no upgrades and drops out, while the cheap one at level 2 has
    // one to go.
    EXPECT_THAT(use(OpenCurrency), Optional(FieldsAre(openSet, ElementsAre(Dear, Cheap), 20, false)));
    Own(Dear, 1);
    Own(Cheap, 2);
    EXPECT_THAT(use(OpenCurrency), Optional(FieldsAre(openSet, ElementsAre(Cheap), -1, true)));
    // The default currency belongs to the premium set, although the fixture took the currency off
    // that set's template.
    EXPECT_THAT(use(KnownETs::ResourceTileSetDefault),
                Optional(FieldsAre(Player().GetEntityTemplateById(KnownETs::PremiumTileSet),
                                   ElementsAre(KnownETs::DefaultYellowTile), Gt(0), false)));
    EXPECT_FALSE(use(Coins));

    EXPECT_TRUE(Collection().HasTileStyle(Dear));
    EXPECT_FALSE(Collection().HasTileStyle(KnownETs::DefaultYellowTile));
}

TEST_F(TileCollectionTest, CurrencyGrantsFavourTheUnlockedSetsWithMostLeftToBuy) {
    StartTileCollection();
    const game::Grant grant = MakeGrant(game::TileSetCurrencyGrant, 0, 6);
    // With the other set locked there is a single candidate, so the whole amount goes to the open
    // set's currency.
    EXPECT_EQ(Give(grant), (GrantLines{{OpenCurrency, 6}}));

    Player().SetCounter("collection_set_unlocked", 1);
    // The set with more left to buy is expected three times out of five, 720 of 1,200 draws, and
    // the other twice.
    EXPECT_THAT(Tally(grant), ElementsAre(Pair(OpenCurrency, About(720)), Pair(LockedCurrency, About(480))));
    // The locked set's one style has no upgrades, so owning it leaves nothing to buy and its
    // currency is not drawn.
    Own(Exclusive, 2);
    EXPECT_THAT(Tally(grant), ElementsAre(Key(OpenCurrency)));
    // Run with empty parameters, after which neither set is favoured and the draw is even.
    Run(SetTileCurrTotalCommand::Create({}));
    EXPECT_THAT(Tally(grant), ElementsAre(Pair(OpenCurrency, About(600)), Pair(LockedCurrency, About(600))));

    // The thousands of previews have paid nothing: the balance is still the 6 from the one grant
    // given.
    EXPECT_EQ(Balance(OpenCurrency), 6);
}

TEST_F(TileCollectionTest, TheSameSaveGrantsTheSameCurrencyWhateverTheProcessDraws) {
    StartTileCollection();
    Player().SetCounter("collection_set_unlocked", 1);
    const game::Player saved = Record();
    std::vector<GrantLines> given;
    for (int seed = 1; seed <= 12; ++seed) {
        // The record is put back before each grant while the process-wide generator gets a new
        // seed, so an unchanged result shows that the draw depends on the record alone.
        Record() = saved;
        Random::Shared() = Random(seed);
        given.push_back(Give(MakeGrant(game::TileSetCurrencyGrant, 0, 6)));
    }
    EXPECT_THAT(given, Each(given.front()));
}

// A pick-a-prize jackpot of a set's currency shows ahead the set and the amount that its run draws, whatever the
// process draws meanwhile, and the look ahead moves none of the player's own streams.
TEST_F(TileCollectionTest, AJackpotOfACurrencyShowsOnePrizeForItsRunAndDrawsNothingOfThePlayers) {
    UseContent({R"({"entityTemplateId": "e_feature_pick_prize", "components": {"pickPrize": {"stages": [
        {"cards": 3, "jackpot": true, "loot": {"rolls": [{"rollCount": 1, "rollType": "Uniform", "outcomes": [
            {"grants": [{"grantType": "TileSetCurrencyGrant", "minAmount": 4, "maxAmount": 40, "metaData": "show"}]}]}]}}]}}})"});
    StartTileCollection();
    Player().SetCounter("collection_set_unlocked", 1);
    const game::Player saved = Record();
    std::set<std::pair<int, int>> shown;
    std::set<std::pair<int, int>> runs;
    for (int seed = 1; seed <= 12; ++seed) {
        Random::Shared() = Random(seed);
        game::PickPrizeState run;
        // The same run id under twelve seeds must give one prize. The ids from 1 to 12 used below
        // stand for different runs and must not all agree.
        run.set_id(7);
        const game::Grant prize = PickPrizeManager::JackpotPeekRewards(Player(), run, false, Now()).at(0);
        shown.emplace(prize.grant_subject_id(), prize.grant_amount());
        run.set_id(seed);
        const game::Grant other = PickPrizeManager::JackpotPeekRewards(Player(), run, false, Now()).at(0);
        runs.emplace(other.grant_subject_id(), other.grant_amount());
    }
    EXPECT_EQ(shown.size(), 1U) << "one prize for one run";
    EXPECT_GT(runs.size(), 1U) << "drawn for each run";
    // Compares the records field by field, so a random stream that had moved on would count as a
    // difference.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(Record(), saved))
        << "the player's streams are as they were";
}

TEST_F(TileCollectionTest, CurrencyGrantsFollowTheExperiments) {
    Change(KnownETs::DefaultYellowTile, "tileStyle", R"("unlockCost": 11)");
    StartTileCollection();
    // Equal bounds fix the drawn amount at 4, which leaves the choice of currency as the thing
    // tested.
    const game::Grant grant = MakeGrant(game::TileSetCurrencyGrant, 0, 0, R"("minAmount": 4, "maxAmount": 4)");

    SetVariant("tile_meta_ftue_v2_02", 1);
    // At collection level 0 the experiment ignores the grant's own amount and gives exactly the 11
    // that the default tile costs. From level 1 on, the grant is paid as written.
    EXPECT_EQ(Give(grant), (GrantLines{{KnownETs::ResourceTileSetDefault, 11}}));
    GivePlayer(R"({"wallet": {"92654": 1}})");
    EXPECT_EQ(Give(grant), (GrantLines{{OpenCurrency, 4}}));
    // Neither an amount nor bounds: nothing is given and an error is logged.
    EXPECT_THAT(Give(MakeGrant(game::TileSetCurrencyGrant, 0, 0)), IsEmpty());
    EXPECT_TRUE(TookError("invalid tile set currency grant amount"));

    SetVariant("cosmetics_v2", 1);
    EXPECT_THAT(Give(grant), IsEmpty());
}

TEST_F(TileCollectionTest, WithNoSetOpenAGrantIsWorthAGemAtMost) {
    // Premium sets take no part in random grants, and the other set is still locked, so no
    // candidate is left.
    Change(OpenSet, "tileSet", R"("isPremiumSet": true)");
    StartTileCollection();
    for (const int variant : {0, 1}) {
        SetVariant("cosmetics_grant_fix", variant);
        // The variant doubles as the number of expected lines: none for 0, and one line of 1 coin
        // for 1. The parentheses matter, as braces would list elements instead of giving a count.
        EXPECT_EQ(Give(MakeGrant(game::TileSetCurrencyGrant, 0, 5)), GrantLines(variant, {Coins, 1}));
        EXPECT_EQ(Give(MakeGrant(game::TilePartGrant, 0, 5)), GrantLines(variant, {Coins, 1}));
        EXPECT_EQ(Lines(Preview(MakeGrant(game::TilePartGrant, 0, 5)).OtherGrants), GrantLines(variant, {Coins, 1}));
        EXPECT_TRUE(TookError("no valid tile set currencies found"));
    }
    // Two grants were paid under variant 1; the preview beside them added no coin.
    EXPECT_EQ(Balance(Coins), 2);
}

TEST_F(TileCollectionTest, RandomPartsAreWeightedByThePartsHeld) {
    GivePlayer(R"({"cosmeticsState": {"tilePartsByTileEtid": {"900011": 2}}})");
    // The dear style holds 2 of its 3 parts and the cheap one none. The even type ignores that,
    // the old type favours the started style three to one, and the new type turns this round.
    for (const auto& [type, dearShare] : {std::pair{"Even", 600}, {"Old", 900}, {"New", 300}}) {
        Tune(fmt::format(R"("tilePartGrantType": "CollectionTilePartGrantType_{}")", type));
        StartTileCollection();
        EXPECT_THAT(Tally(MakeGrant(game::TilePartGrant, 0, 1)), ElementsAre(Pair(Dear, About(dearShare)), Key(Cheap)))
            << type;
    }
}

TEST_F(TileCollectionTest, AStyleThatIsCompletedGetsNoFurtherParts) {
    GivePlayer(R"({"cosmeticsState": {"tilePartsByTileEtid": {"900011": 2}}})");
    Tune(R"("tilePartGrantType": "CollectionTilePartGrantType_Old")");
    StartTileCollection();

    // The dear style needs one more part and takes no more than that, even though the grant asks
    // for 4 and the tuning prefers it.
    EXPECT_THAT(
        Give(MakeGrant(game::TilePartGrant, 0, 4)),
        UnorderedElementsAre(GrantLine{Dear, 1, game::TilePartGrant}, GrantLine{Cheap, 1, game::TilePartGrant}));
    EXPECT_EQ(OwnedTileLevel(Player(), Dear), 1);
    // Completing a style with parts unlocks it and earns the same 2 collection levels as buying
    // it.
    EXPECT_EQ(Balance(CollectionLevel), 2);
}

TEST_F(TileCollectionTest, PartsOfANamedStyleAreOnlyRecordedUntilTheLootIsExecuted) {
    StartTileCollection();

    const LootTableResult loot = Preview(MakeGrant(game::TilePartGrant, Cheap, 2));
    EXPECT_EQ(Lines(loot.OtherGrants), (GrantLines{{Cheap, 2, game::TilePartGrant}}));
    // The preview names the parts but leaves the state alone; they are recorded when the loot is
    // executed.
    EXPECT_THAT(Cosmetics().tile_parts_by_tile_etid(), IsEmpty());

    loot.Execute(Player(), Now(), GrantContextType::Admin);
    EXPECT_THAT(Cosmetics().tile_parts_by_tile_etid(), ElementsAre(Pair(Cheap, 2)));
}

TEST_F(TileCollectionTest, BotsGetTilesOnceTheFeatureIsOpenAndKeepThemUntilTheyExpire) {
    Change(KnownETs::GlobalTuningEtid, "globalTuning",
           R"("botUsingTilePercent": 50, "botTileLevelsPercents": [0, 50], "botTileRefreshSeconds": 600)");
    StartTileCollection();
    std::vector<std::int64_t> bots(1200);
    std::iota(bots.begin(), bots.end(), 1);
    // Returns a copy of the stored tiles, so a result can be iterated without being touched by a
    // later refresh.
    const auto refresh = [](std::span<const std::int64_t> botIds) {
        Collection().RefreshBotTiles(Player(), Now(), botIds);
        return Record().bot_tiles_state().bot_tiles();
    };
    // The feature's requirements are not met yet. Removing them below opens it for the same bots.
    EXPECT_THAT(refresh(bots), IsEmpty());

    Change(KnownETs::FeatureCosmetics, "feature", R"("requirements": null)");
    std::map<int, int> styles;
    std::map<int, int> levels;
    for (const auto& [bot, tile] : refresh(bots)) {
        ++styles[tile.tile_id()];
        ++levels[tile.tile_level()];
    }
    // Half of the 1,200 bots use a tile, and those 600 are split evenly between the two styles of
    // the open set.
    EXPECT_THAT(styles, ElementsAre(Pair(Dear, About(300)), Pair(Cheap, About(300))));
    // The half that the percentages leave over falls to level 1.
    EXPECT_THAT(levels, ElementsAre(Pair(1, About(300)), Pair(2, About(300))));

    // Tiles last 600 seconds, so they are there at 599 and gone at 600. A refresh without bots
    // creates nothing but still removes what has expired.
    PassTime(599s);
    EXPECT_THAT(refresh({}), Not(IsEmpty()));
    PassTime(1s);
    EXPECT_THAT(refresh({}), IsEmpty());

    // Each level takes its share of the draw after the shares of the levels below it.
    Change(KnownETs::GlobalTuningEtid, "globalTuning",
           R"("botUsingTilePercent": 100, "botTileLevelsPercents": [50, 30, 20], "botTileRefreshSeconds": 600)");
    PassTime(600s);
    levels.clear();
    for (const auto& [bot, tile] : refresh(bots)) {
        ++levels[tile.tile_level()];
    }
    // All 1,200 bots use a tile now, so 50, 30 and 20 percent come to 600, 360 and 240.
    EXPECT_THAT(levels, ElementsAre(Pair(1, About(600)), Pair(2, About(360)), Pair(3, About(240))));
}

using ShippedCollectionTest = test::CommandTest;

TEST_F(ShippedCollectionTest, EveryRungOfTheLadderCanBeClaimedAndTogetherTheyOpenEverySet) {
    // The plain command fixture leaves the shipped sets and tuning as they are, so this fails when
    // a content change breaks the ladder.
    const CollectionLevelManager& collection = StartTileCollection();
    // Earns the rungs up to level 500 in a single gain, before the loop claims them one by one.
    Run(GrantResourceCommand::Create({.ResourceEtid = CollectionLevel, .Amount = 500, .Source = "test"}));

    for (const auto& [level, reward] : collection.CollectionLevelUnlocksByLevel()) {
        const CommandResult result = Run(ClaimCollectionLevelCommand::Create({.CollectionLevel = level}));
        // A rung either opens a set or pays something: the grants must be empty exactly when a set
        // is named.
        EXPECT_NE(result.generic_grants_command_result().grants().empty(), reward.tile_set_unlock_etid() == 0) << level;
    }
    for (const game::EntityTemplate* set : collection.TileSetEts()) {
        // Uses the requirements that apply to this player, and checks them after the claims, when
        // the set counters should have reached their final value.
        EXPECT_TRUE(RequirementManager::CheckUnlock(TileSetRequirements(Player(), set->components().tile_set())))
            << set->entity_template_id();
    }
}

} // namespace
} // namespace glimmer
