/*
 * Drives the player's resource calls against a small content set and checks both the balance they
 * return and the traces they leave in the saved record, the raised events, the logged errors and
 * the stats. In the wallet tests one made-up resource does most of the work: a test may reshape
 * its template, then grants, lends or spends, moves the clock and reads back. Content and clock
 * changes take effect from that point on, so the order of steps within a test matters.
 */
#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "events/ModelEventBus.h"
#include "player/GrantContext.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::Pair;

// The same number is typed out in the fixture's JSON and in the event subject below, so all three
// change together.
constexpr int Shells = 500'001;
constexpr int Hour = 3600;
constexpr auto Reason = GrantContextType::Admin;

// The tests' numbers start from this template: a fresh player has 10 shells from the initial
// value, and 100 is the ceiling.
class Wallet : public test::CommandTest {
protected:
    Wallet() {
        UseContent({R"({"entityTemplateId": 500001, "name": "e_shells", "components": {"resource": {
            "storage": "WalletStorageLocation", "maxValue": 100, "initialValues": [{"value": 10}]}}})"});
    }

    // Both arguments are raw JSON: an object for the resource, and list items with their own
    // quotes for the tags. The doubled braces are what fmt needs to print single ones.
    static void ChangeShells(std::string_view resource, std::string_view tags = "") {
        UseContent({fmt::format(R"({{"entityTemplateId": {}, "tags": [{}], "components": {{"resource": {}}}}})", Shells,
                                tags, resource)});
    }

    // A negative amount is a spend.
    static void Grant(int amount, int etid = Shells) { Player().GrantResource(etid, amount, Now(), Reason); }
    static void Lend(int amount, int seconds) {
        Player().GrantExpiringResource(Shells, amount, Now(), seconds, Reason);
    }
    // Passing false leaves the lent units out. With 10 in the balance and 3 lent, this gives 10
    // and Total gives 13.
    static int Stored() { return Player().GetResourceValue(Shells, Now(), false); }
    static int Total() { return Player().GetResourceValue(Shells, Now()); }

    /// The amounts of the events raised since the last call.
    static std::vector<int> AnnouncedChanges() {
        // No command runs in these tests, so the hook that hands the queued events to a command's
        // result is called by hand. The subject check limits this helper to tests that change
        // nothing but shells.
        game::PlayerCommandResult result;
        Player().Events().OnPostCommandExecute(game::PlayerCommand(), result);
        std::vector<int> amounts;
        for (const game::ModelEvent& event : result.model_events()) {
            EXPECT_EQ(event.subject(), "500001");
            amounts.push_back(event.resource_changed().amount_changed());
        }
        return amounts;
    }
};

// The flag is not set at first, so the value 5 is passed over and 3 applies.
TEST_F(Wallet, AResourceStartsAtItsFirstPassingInitialValueUntilThatIsStored) {
    ChangeShells(R"({"initialValues": [
        {"value": 5, "requirements": [{"requirementType": "FlagRequirement", "checkSubject": "rich", "checkAmount": 1}]},
        {"value": 3}]})",
                 R"("ResourceWithIV")");
    EXPECT_EQ(Total(), 3);
    // Reading the total worked the 3 out without writing it to the wallet.
    EXPECT_FALSE(Record().wallet().contains(Shells));

    // The 3 has to be stored before the flag arrives. The second call then meets a stored value
    // and must leave it, although the initial value worked out anew would be 5.
    Player().AssertAllResourceInitialValues();
    GivePlayer(R"({"flags": {"rich": 1}})");
    Player().AssertAllResourceInitialValues();

    EXPECT_EQ(Player().GetInitialResourceValue(Shells), 5);
    EXPECT_EQ(Total(), 3);
}

TEST_F(Wallet, WritesStopAtTheBoundsAndAnnounceWhatReallyChanged) {
    // The sum of 10 and INT_MAX does not fit an int, yet the balance must end at the ceiling, a
    // change of 90.
    Grant(INT_MAX);
    EXPECT_EQ(Stored(), 100);
    // At the ceiling nothing is added, but an event with the amount 0 is still raised. INT_MIN
    // then takes the whole 100 and stops at 0.
    Grant(1);
    Grant(INT_MIN);
    EXPECT_EQ(Stored(), 0);
    EXPECT_THAT(AnnouncedChanges(), ElementsAre(90, 0, -100));

    // With bounds that contradict each other the lower one wins: 7 is neither kept nor cut to 5,
    // but comes out as 10.
    ChangeShells(R"({"minValue": 10, "maxValue": 5})");
    EXPECT_EQ(Player().SetResourceValue(Shells, 7, Now(), Reason), 10);
}

TEST_F(Wallet, SpendingTakesTheUnitsThatExpireSoonestAndThenTheBalance) {
    // Lent out of order, so that taking the first or the last one lent would leave other
    // expirations than those checked below.
    Lend(1, 3 * Hour);
    Lend(1, Hour);
    Lend(1, 2 * Hour);
    EXPECT_EQ(Total(), 13);

    Grant(-1);
    const ExpiringUnits left = Player().GetExpiringUnits(Shells, Now());
    EXPECT_EQ(left.Count, 2);
    EXPECT_EQ(left.FirstExpiration, Now().AddHours(2));
    EXPECT_EQ(left.LastExpiration, Now().AddHours(3));

    // The balance grows to 14 beside two lent units. Spending 3 uses up both of those and takes 1
    // from the balance, which leaves 13 with nothing lent.
    Grant(4);
    Grant(-3);
    EXPECT_EQ(Stored(), 13);
    EXPECT_EQ(Total(), 13);
    // Lending announces its units, but a spend announces only what it took from the balance: 0 for
    // the first, -1 for the second.
    EXPECT_THAT(AnnouncedChanges(), ElementsAre(1, 1, 1, 0, 4, -1));
}

TEST_F(Wallet, AUnitCannotBeSpentAtTheMomentItExpires) {
    Lend(2, Hour);
    // Now equals the expiration exactly, and the two units no longer count.
    PassTime(1h);
    EXPECT_EQ(Total(), 10);

    // The spend has to come out of the balance, 10 to 9, and the expired units must be gone from
    // the record afterwards.
    Grant(-1);

    EXPECT_EQ(Total(), 9);
    EXPECT_TRUE(ValueAt(Record().expiring_wallet(), Shells).expirations().empty());
}

TEST_F(Wallet, OnlyASpendFromAFullResourceStartsItsRegeneration) {
    ChangeShells(R"({"regenerateResourceSeconds": 60, "regenerateResourceMaxAmount": 10})",
                 R"("RegeneratingResource")");
    // Worked out before the clock moves, from the moment of the first spend.
    const DateTime due = Now().AddSeconds(60);

    Grant(-1);
    PassTime(10s);
    // The amount is already below 10, so the running timer stays. A restart here would put the due
    // time ten seconds later.
    Grant(-1);

    EXPECT_EQ(ToDateTime(ValueAt(Record().regenerating_resource_state(), Shells)), due);
}

TEST_F(Wallet, ACollectibleRemembersItsLatestGain) {
    ChangeShells("{}", R"("Collectible")");
    const std::int64_t gained = ToUnixSeconds(Now());

    Grant(1);
    PassTime(10s);
    // A spend is no gain, so the timestamp must stay at the moment of the grant.
    Grant(-1);

    EXPECT_EQ(ValueAt(Record().collectible_timestamps(), Shells), gained);
}

TEST_F(Wallet, WhatCannotBeStoredIsLoggedAndLeftAlone) {
    // This template exists but holds no resource, so the grant is logged and makes no wallet
    // entry.
    Grant(1, KnownETs::GlobalTuningEtid);
    EXPECT_TRUE(TookError("92815 wasn't a resource"));

    // Here the resource is real but its storage is not one the player supports: the grant is
    // dropped and a read gives 0.
    ChangeShells(R"({"storage": "UnknownStorageLocation"})");
    Grant(1);
    EXPECT_EQ(Total(), 0);
    EXPECT_TRUE(TookError("Unsupported resource location UnknownStorageLocation"));
    EXPECT_FALSE(Record().wallet().contains(Shells));
    EXPECT_FALSE(Record().wallet().contains(KnownETs::GlobalTuningEtid));
}

TEST_F(Wallet, EveryCollectionLevelPassedIsReportedAndItsRewardWaits) {
    UseContent({R"({"entityTemplateId": "e_collection_level_tuning", "components": {"collectionLevelTuning": {
        "initialThresholds": [3, 6, 7], "rewardCycle": [{"chestType": "wood", "grant": {}}, {"grant": {}}]}}})"});
    // The starting level is written straight into the record below, past GrantResource, so that
    // only the step from 2 to 7 is reported.
    ServiceLocator::CollectionLevelManager.Emplace().Init(Player(), Now());
    (*Record().mutable_wallet())[KnownETs::ResourceCollectionLevel] = 2;

    Grant(5, KnownETs::ResourceCollectionLevel);

    std::vector<std::string> rewards;
    for (const StatsProperties& stat : _stats.Of(StatsAction::collection_level_increase)) {
        rewards.push_back(GetAnalyticsValueString(stat.at(StatsProp::reward)));
    }
    // Levels 3 to 7 are five steps and give five reports, while only the three thresholds among
    // them are left waiting to be collected.
    EXPECT_THAT(rewards, ElementsAre("chest_wood", "none", "none", "tiles", "xp"));
    EXPECT_THAT(SortedKeys(Record().collection_level_thresholds_uncollected()), ElementsAre(3, 6, 7));
    EXPECT_EQ(Player().GetCounterValue(CollectionLevelManager::kCollectionSetUnlockCounter), 1);
}

TEST_F(Wallet, OnlyAPlainCoinLetterCanBeRedeemed) {
    const int before = Player().GetCoins(Now());
    game::CoinLetter letter;
    letter.set_coin_type(game::CoinLetterType_Default);
    Player().RedeemCoin(letter, Now());

    letter.set_coin_type(game::CoinLetterType_Red);
    // The refusal must come before any payment; the balance below has grown by the plain letter's
    // one coin alone.
    EXPECT_THAT([&] { Player().RedeemCoin(letter, Now()); },
                testing::ThrowsMessage<std::invalid_argument>("Unimplemented letter type Red"));
    EXPECT_EQ(Player().GetCoins(Now()), before + 1);
}

TEST_F(Wallet, DiscountsRunOneAfterAnotherStrongestFirst) {
    const auto grant = [](int percentage, int hours, int etid = Shells) {
        Player().GrantResourceDiscount(etid, percentage, Now(), hours * Hour, Reason);
    };
    grant(5, 1, KnownETs::Coins);
    grant(20, 2);
    grant(50, 1);
    grant(10, 1);
    grant(20, 1);
    // Zero hours: although the strongest, it must never show up.
    grant(90, 0);

    std::vector<int> byHour;
    for (int hour = 0; hour < 6; ++hour) {
        byHour.push_back(Player().GetResourceDiscount(Shells));
        EXPECT_EQ(Player().GetResourceDiscount(KnownETs::Coins), hour == 0 ? 5 : 0);
        PassTime(1h);
    }
    // The 50 runs for its hour, the two grants of 20 add up to three hours, then comes the 10.
    // Each reading after the first falls exactly on an hour's end, where the next discount already
    // counts.
    EXPECT_THAT(byHour, ElementsAre(50, 20, 20, 20, 10, 0));

    // Everything granted before has run out, the coins' discount included, so the new one is the
    // only entry left.
    grant(30, 1);
    EXPECT_EQ(Record().discounted_resources_size(), 1);
    EXPECT_THAT(_stats.Of(StatsAction::discount_granted).back(),
                testing::IsSupersetOf({Pair(StatsProp::source, StatValue("Admin")),
                                       Pair(StatsProp::entity_template_name, StatValue("e_shells"))}));
}

TEST_F(Wallet, AStreakIsPricedByItsBandInTheFirstTuningThatApplies) {
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"keepStreakTuning": [
        {"requirements": [{"requirementType": "Unachieveable"}], "costs": [
            {"minStreak": 1, "maxStreak": 3, "coinCost": 10},
            {"minStreak": 4, "coinCost": 20, "streakStateSwitch": "hot"}]},
        {"requirements": [{"requirementType": "FlagRequirement", "checkSubject": "cheap", "checkAmount": 1}],
         "costs": [{"coinCost": 1}]}]}}})"});

    // No tuning's requirements pass yet, and the bands of the first one are used as the fallback.
    // Streak 0 lies below its lowest band and costs nothing.
    EXPECT_EQ(Player().GetKeepWinStreakCoinCost(0).CoinCost, 0);
    EXPECT_EQ(Player().GetKeepWinStreakCoinCost(3).CoinCost, 10);
    // A band without a maximum has no upper end, so 9 falls into the one that starts at 4.
    EXPECT_EQ(Player().GetKeepWinStreakCoinCost(9).CoinCost, 20);
    EXPECT_EQ(Player().GetKeepWinStreakCoinCost(9).State, "hot");

    // Now the second tuning passes and goes before the fallback; its band has no limits and takes
    // any streak.
    GivePlayer(R"({"flags": {"cheap": 1}})");
    EXPECT_EQ(Player().GetKeepWinStreakCoinCost(9).CoinCost, 1);
}

class Collections : public test::PlayerTest {};

TEST_F(Collections, ATileIsUnlockedByItsPartsOnlyOnce) {
    UseContent({R"({"entityTemplateId": "e_tile", "components": {"tileStyle": {"numTileParts": 5}}})"});
    const int tile = Etid("e_tile");
    // The 3 is what the collection level gains when the tile is unlocked, not a number of parts.
    const auto grantParts = [&](int parts) { Player().GrantTilePart(tile, parts, 3, Now(), Reason); };
    const auto collectionLevel = [] { return Player().GetResourceValue(KnownETs::ResourceCollectionLevel, Now()); };
    const int before = collectionLevel();

    grantParts(4);
    EXPECT_FALSE(Record().cosmetics_state().tile_states().contains(tile));

    grantParts(1);
    game::TileStyleState& state = ValueAt(*Record().mutable_cosmetics_state()->mutable_tile_states(), tile);
    EXPECT_EQ(state.level(), 1);

    // An unlock that ran again would set the level back to 1 and add another 3 to the collection
    // level.
    state.set_level(3);
    grantParts(1);
    EXPECT_EQ(state.level(), 3);
    EXPECT_EQ(collectionLevel(), before + 3);
}

TEST_F(Collections, ADuplicateCardTurnsIntoStarsOfItsOwnEvent) {
    UseContent({R"({"entityTemplateId": "e_card", "components": {"albumCard": {"starsAmount": 3}}})"});
    const int card = Etid("e_card");

    Player().GrantAlbumCard(card, 1);
    Player().GrantAlbumCard(card, 1);
    // The card is already owned in event 1, but event 2 counts it as new and pays no stars.
    Player().GrantAlbumCard(card, 2);

    const auto& events = Record().album_state().album_event_states();
    EXPECT_EQ(ValueAt(events, 1).stars_for_exchange_amount(), 3);
    EXPECT_EQ(ValueAt(events, 2).stars_for_exchange_amount(), 0);
    EXPECT_TRUE(ValueAt(ValueAt(events, 2).owned_cards(), card).is_new());
}

// A grant may name a tile or a card that the content lacks: the command that pays it goes on.
TEST_F(Collections, PartsAndCardsOfWhatIsNoTileOrCardAreLoggedAndPayNothing) {
    UseContent({R"({"entityTemplateId": "e_pebble", "components": {"resource": {"maxValue": 10}}})"});
    const int pebble = Etid("e_pebble");
    const int before = Player().GetResourceValue(KnownETs::ResourceCollectionLevel, Now());

    // One id has a template of another kind, the other has none. Both end in the same message, and
    // the second also logs the failed lookup.
    for (const int tile : {pebble, 999'999}) {
        EXPECT_NO_THROW(Player().GrantTilePart(tile, 5, 3, Now(), Reason));
        EXPECT_TRUE(TookError(fmt::format("{} wasn't a tile style", tile)));
    }
    EXPECT_TRUE(TookError("Failed to find entity template by id 999999"));
    EXPECT_FALSE(Record().has_cosmetics_state());
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceCollectionLevel, Now()), before);

    Player().GrantAlbumCard(999'998, 1);
    // Granted twice because a duplicate is what pays stars; without a card template there is no
    // amount to pay.
    EXPECT_NO_THROW(Player().GrantAlbumCard(999'998, 1));
    EXPECT_TRUE(TookError("999998 wasn't an album card"));
    EXPECT_TRUE(TookError("Failed to find entity template by id 999998"));
    EXPECT_EQ(ValueAt(Record().album_state().album_event_states(), 1).stars_for_exchange_amount(), 0);
}

} // namespace
} // namespace glimmer
