/*
 * Opens card packs into an album event and checks what comes out: which event takes them at a
 * given time, what the pack's record says, and what the player gains. The fixture bends the
 * album's window to fit the test clock and reads the player's event state by reference, so a test
 * can set owned cards, stars or a streak and the next pack starts from them. Packs go through
 * GrantManager rather than straight to AlbumEventManager, and come back as grant records with
 * their cards nested inside. The last two tests check draw thresholds and JSON without a player.
 */
#include "app/Registry.h"
#include "game/album/AlbumEventManager.h"

#include "commands/economy/GrantManager.h"
#include "common/ProtoJson.h"
#include "common/Random.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "player/RandomManager.h"
#include "support/game/Grants.h"
#include "support/game/PlayerTest.h"

#include <google/protobuf/util/message_differencer.h>

#include <set>

namespace glimmer {
namespace {

using namespace testing;
using Meta = AlbumEventManager::AlbumCardPackGrantMetaData;

constexpr char Album[] = "e_album_event_pond";
// The completion tests leave this card as the one gap in the album. It sits on page 0, so drawing
// it completes that page and the whole album in one pack.
constexpr char GoldOfFirstPage[] = "e_album_card_croakley";

/// The real album, its window bent to end one day after the test's start, with the album feature unlocked.
class AlbumEventManagerTest : public test::PlayerTest {
protected:
    AlbumEventManagerTest() {
        UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
            "startCalendarDate": {"year": 2026, "month": 3, "day": 1, "type": "DateType_Utc"},
            "endCalendarDate": {"year": 2026, "month": 3, "day": 12, "hour": 12, "type": "DateType_Utc"}}}})"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "wallet": {"92653": 0, "92657": 0}})");
        ServiceLocator::AlbumEventManager.Emplace();
    }

    static AlbumEventManager& Albums() { return *ServiceLocator::AlbumEventManager; }
    static const game::AlbumEventComponent& Event() { return Template(Album).components().album_event(); }
    // A live reference into the player's saved state: what a test writes through it is what the
    // next pack reads. Take a copy to keep the values from before a pack.
    static game::AlbumEventState& State() {
        return AlbumEventManager::GetAlbumEventState(Etid(Album), Player(), Now());
    }
    static const std::vector<int>& AllCards() { return Albums().GetAllAlbumEventCardsEtids(Event()); }
    static int StarsOf(int card) {
        return Player().RequireEntityTemplate(card).components().album_card().stars_amount();
    }

    // Inserting the map entry is what makes a card owned. The false it gets is the field's
    // default, so the write matters for the entry it creates and not for the value.
    static void Own(const std::vector<int>& cards) {
        for (const int card : cards) {
            (*State().mutable_owned_cards())[card].set_is_new(false);
        }
    }
    static void OwnAllBut(int missing) {
        std::vector<int> cards = AllCards();
        std::erase(cards, missing);
        Own(cards);
    }

    static game::Grant Pack(int packEtid, int amount = 1) {
        return test::MakeGrant(game::AlbumCardPackGrant, packEtid, amount);
    }
    /// The record of each pack that the grants opened.
    static std::vector<game::Grant> Open(const GrantSequence& grants) {
        const GrantResult result = GrantManager::ProcessGrants(grants, Player(), Now(), GrantContextType::Admin);
        std::vector<game::Grant> packs;
        // Keeps pack records alone, whatever else the grants produced. An empty result therefore
        // means that no pack was opened, while an opened pack without cards still counts as one.
        std::ranges::copy_if(result.AllGrants, std::back_inserter(packs),
                             [](const game::Grant& grant) { return grant.grant_type() == game::AlbumCardPackGrant; });
        return packs;
    }
    static std::vector<int> Cards(const game::Grant& pack) {
        std::vector<int> cards;
        for (const game::Grant& card : pack.nested_grants()) {
            cards.push_back(card.grant_subject_id());
        }
        return cards;
    }
    static int Balance(int etid) { return Player().GetResourceValue(etid, Now()); }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(AlbumEventManagerTest, TheWindowHoldsBothEndsAndAFinishedEventServesAWeekMore) {
    EXPECT_EQ(Albums().GetActiveAlbumEvent(), &Event());
    EXPECT_TRUE(Albums().IsAlbumEventActive());
    EXPECT_FALSE(Albums().ShouldShowAlbumFeature()) << "the intro is unseen";

    // Steps are measured from the current time to a point relative to the event's end, so calls do
    // not add up. From one day before the end, the first call passes 86,399 s and the second 2 s.
    // Targets have to go forward in time, since PassTime is given the difference.
    const auto passUntil = [](TimeSpan afterEnd) {
        PassTime(Seconds((AlbumEventManager::EndOf(Event()) + afterEnd - Now()).TotalSeconds()));
    };
    passUntil(-TimeSpan::FromSeconds(1));
    EXPECT_EQ(Albums().GetActiveAlbumEvent(), &Event());
    passUntil(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Albums().GetActiveAlbumEvent(), nullptr);
    EXPECT_EQ(Albums().GetRecentlyFinishedAlbumEvent(), &Event());
    // The event is still served 604,799 s after its end and gone at 604,801 s, which puts the
    // limit at seven days to within a second.
    passUntil(TimeSpan::FromDays(7) - TimeSpan::FromSeconds(1));
    EXPECT_EQ(Albums().GetRecentlyFinishedAlbumEvent(), &Event());
    EXPECT_THAT(Open({Pack(KnownETs::AlbumPackBrown)}), SizeIs(1)) << "a finished event still takes packs";
    passUntil(TimeSpan::FromDays(7) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(Albums().GetRecentlyFinishedAlbumEvent(), nullptr);
    EXPECT_THAT(Open({Pack(KnownETs::AlbumPackBrown)}), IsEmpty()) << "a pack with no event to go into vanishes";
}

TEST_F(AlbumEventManagerTest, TheFeatureShowsOnceTheIntroIsSeenAndTheFeatureUnlocked) {
    // The features offer their parts of the hubs once a process, as the game does at start-up.
    Registry::InstallFeatures();
    const auto requirementValue = [](DateTime asked) {
        return Player().GetCurrentRequirementsValue(
            ParseProtoJson<game::Requirement>(R"({"requirementType": "AlbumEventActiveRequirement"})"), asked);
    };
    EXPECT_EQ(requirementValue(Now()), 0);
    State().set_event_intro_popup_seen(true);
    EXPECT_TRUE(Albums().ShouldShowAlbumFeature());
    EXPECT_EQ(requirementValue(Now()), 1);
    // Measured as at the time asked about, as a command held past the event's end asks, whatever the clock says.
    EXPECT_EQ(requirementValue(AlbumEventManager::EndOf(Event()).AddSeconds(1)), 0);
    EXPECT_EQ(requirementValue(AlbumEventManager::StartOf(Event()).AddSeconds(-1)), 0);

    // Locks the feature without creating the manager again, so the checks below also show that the
    // requirements are read when asked and not once at creation.
    UseContent({R"({"entityTemplateId": "e_feature_album", "components": {"feature": {"requirements":
        {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
    EXPECT_FALSE(Albums().IsAlbumEventActive()) << "the album feature is locked";
    EXPECT_FALSE(Albums().ShouldShowAlbumFeature());
    EXPECT_EQ(requirementValue(Now()), 0);
    EXPECT_THAT(Open({Pack(KnownETs::AlbumPackBrown)}), SizeIs(1)) << "packs still open into the running event";
}

TEST_F(AlbumEventManagerTest, OneGrantOpensOnePackWhateverItsAmountAndItsRecordNeverOpensAgain) {
    const std::vector<game::Grant> packs = Open({Pack(KnownETs::AlbumPackGreen, 3)});
    ASSERT_THAT(packs, SizeIs(1));
    const game::Grant& record = packs[0];
    EXPECT_EQ(record.grant_subject_id(), KnownETs::AlbumPackGreen);
    EXPECT_EQ(record.grant_amount(), 1);
    EXPECT_THAT(record.nested_grants(), SizeIs(4)) << "the green pack holds four cards";
    EXPECT_EQ(record.meta_data(), fmt::format(R"({{"EventEtid":{},"CardPackType":1,"StarsBefore":0,)"
                                              R"("NewlyCompletedSubcategoryIndexes":[],"AlbumRewardGiven":false}})",
                                              Etid(Album)));
    for (const game::Grant& card : record.nested_grants()) {
        EXPECT_EQ(card.grant_type(), game::AlbumSingleCardGrant);
        EXPECT_THAT(AllCards(), Contains(card.grant_subject_id()));
    }

    // Has to be a copy: State gives a reference, and comparing that with itself after the second
    // run would pass whatever changed.
    const game::AlbumEventState before = State();
    EXPECT_THAT(Open({record}), IsEmpty());
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(State(), before));
}

TEST_F(AlbumEventManagerTest, DuplicatesAddTheirStarsFromTheBalanceBeforeThePack) {
    // With each card owned, the draw can give nothing but duplicates, so the star total and the
    // stats are certain whichever cards come.
    Own(AllCards());
    State().set_stars_for_exchange_amount(7);

    const std::vector<game::Grant> packs = Open({Pack(KnownETs::AlbumPackBrown)});

    ASSERT_THAT(packs, SizeIs(1));
    const Meta meta = Meta::FromJson(packs[0].meta_data());
    EXPECT_EQ(meta.StarsBefore, 7);
    int added = 0;
    for (const game::Grant& card : packs[0].nested_grants()) {
        EXPECT_TRUE(AlbumEventManager::AlbumCardGrantMetaData::FromJson(card.meta_data()).IsDuplicate);
        added += StarsOf(card.grant_subject_id());
    }
    // Each duplicate adds its card's stars to the 7 held before: cards of 1, 1 and 3 stars would
    // make 12. StarsBefore stays at 7, because it holds the balance from before the pack.
    EXPECT_EQ(State().stars_for_exchange_amount(), 7 + added);
    EXPECT_EQ(_stats.Of(StatsAction::album_open_pack).back(),
              (StatsProperties{{StatsProp::type, "Brown"},
                               {StatsProp::source, "Admin"},
                               {StatsProp::new_cards_obtained, 0},
                               {StatsProp::repeated_cards_obtained, 3}}));
}

TEST_F(AlbumEventManagerTest, APageAndTheAlbumPayOnceWhenThePackCompletesThem) {
    const int gold = Etid(GoldOfFirstPage);
    OwnAllBut(gold);

    // A red pack's first card is a missing gold card: the only one left.
    const std::vector<game::Grant> first = Open({Pack(KnownETs::AlbumPackRed)});

    ASSERT_THAT(first, SizeIs(1));
    EXPECT_THAT(Cards(first[0]), Contains(gold));
    const Meta meta = Meta::FromJson(first[0].meta_data());
    EXPECT_THAT(meta.NewlyCompletedSubcategoryIndexes, ElementsAre(0));
    EXPECT_TRUE(meta.AlbumRewardGiven);
    EXPECT_TRUE(Albums().IsAlbumCompleted(Event()));
    // The first page pays 250 coins, the album 2,000 coins and 100 gems, and a red pack that opens at once.
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 2250);
    EXPECT_EQ(Balance(KnownETs::Coins), 100);
    EXPECT_THAT(_stats.Of(StatsAction::album_complete_subtheme), SizeIs(1));
    EXPECT_THAT(_stats.Of(StatsAction::album_complete), SizeIs(1));

    // Everything is owned by now, so this pack can complete nothing new. The balance staying at
    // 2250 shows that a reward follows from the step to completion and not from being complete.
    const std::vector<game::Grant> second = Open({Pack(KnownETs::AlbumPackRed)});
    const Meta again = Meta::FromJson(second.at(0).meta_data());
    EXPECT_THAT(again.NewlyCompletedSubcategoryIndexes, IsEmpty());
    EXPECT_FALSE(again.AlbumRewardGiven);
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 2250);
    EXPECT_THAT(_stats.Of(StatsAction::album_complete), SizeIs(1));
}

TEST_F(AlbumEventManagerTest, TheIntroPackBringsAGoldCard) {
    const std::vector<game::Grant> packs = Open({Pack(KnownETs::AlbumPackBlueIntro)});
    ASSERT_THAT(packs, SizeIs(1));
    EXPECT_THAT(Cards(packs[0]), Contains(ResultOf(&AlbumEventManagerTest::StarsOf, 6)));
    EXPECT_EQ(Meta::FromJson(packs[0].meta_data()).CardPackType, game::BlueIntro);
}

TEST_F(AlbumEventManagerTest, APurplePackEndsOnAMissingRareCardOnceItsStreakCallsForIt) {
    const int gold = Etid(GoldOfFirstPage);
    OwnAllBut(gold);
    // At a streak of 4 the boost applies even to the highest roll, 1, as the table test near the
    // end shows, so the outcome does not hang on chance.
    State().set_purple_pack_streak_without_missing_card_grant(4);

    const std::vector<game::Grant> packs = Open({Pack(KnownETs::AlbumPackPurple)});

    EXPECT_THAT(Cards(packs.at(0)), Contains(gold));
    EXPECT_EQ(State().purple_pack_streak_without_missing_card_grant(), 0) << "a new card ends the streak";

    Open({Pack(KnownETs::AlbumPackPurple)});
    EXPECT_EQ(State().purple_pack_streak_without_missing_card_grant(), 1) << "a pack of duplicates lengthens it";
}

TEST_F(AlbumEventManagerTest, AnEmptyPackStillLeavesItsRecord) {
    UseContent(
        {R"({"entityTemplateId": "e_album_pack_purple", "components": {"albumCardPack": {"cardGrantsCount": 0}}})"});
    State().set_stars_for_exchange_amount(12);

    const std::vector<game::Grant> packs = Open({Pack(KnownETs::AlbumPackPurple)});

    ASSERT_THAT(packs, SizeIs(1));
    EXPECT_THAT(packs[0].nested_grants(), IsEmpty());
    EXPECT_EQ(Meta::FromJson(packs[0].meta_data()).StarsBefore, 12);
    EXPECT_EQ(State().purple_pack_streak_without_missing_card_grant(), 1);
}

TEST_F(AlbumEventManagerTest, TheSameMissingCardTwiceInAPackIsNewOnceAndADuplicateOnce) {
    // An album of a single card, so that every roll draws it.
    UseContent(
        {R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {"albumCompletionRewards": [],
        "albumSubcategories": [
        {"name": "Solo", "cardEtids": ["e_album_card_pip"],
         "subcategoryCompletionReward": {"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": 92657}}]}}})"});
    // The manager made in the constructor dates from the full album, so it is created again for
    // the replaced pages.
    ServiceLocator::AlbumEventManager.Emplace();

    const std::vector<game::Grant> packs = Open({Pack(KnownETs::AlbumPackBrown)});

    ASSERT_THAT(packs.at(0).nested_grants(), SizeIs(3));
    int duplicates = 0;
    for (const game::Grant& card : packs[0].nested_grants()) {
        duplicates += AlbumEventManager::AlbumCardGrantMetaData::FromJson(card.meta_data()).IsDuplicate;
    }
    // Three copies of one card: the first is new, the other two find it owned within the same
    // pack. Those two alone add stars, and the page's reward of 5 is paid once.
    EXPECT_EQ(duplicates, 2);
    EXPECT_EQ(State().stars_for_exchange_amount(), 2 * StarsOf(Etid("e_album_card_pip")));
    EXPECT_THAT(Meta::FromJson(packs[0].meta_data()).NewlyCompletedSubcategoryIndexes, ElementsAre(0));
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 5);
}

TEST_F(AlbumEventManagerTest, TheSameSaveOpensTheSameCardsWhateverTheProcessDraws) {
    // A copy of the whole record, restored before each run, since opening a pack changes the owned
    // cards and so could change what the next run draws.
    const game::Player saved = Player().Record();
    std::set<std::vector<int>> packs;
    for (const int seed : {1, 2, 3}) {
        Player().Record() = saved;
        // Seeds the process-wide generator differently in each run. Equal card lists collapse in
        // the set, so a size of 1 means that the three runs agreed and the draw did not depend on
        // this generator.
        Random::Shared() = Random(seed);
        packs.insert(Cards(Open({Pack(KnownETs::AlbumPackGreen)}).at(0)));
    }
    EXPECT_THAT(packs, SizeIs(1));
}

TEST(AlbumDrawRules, TheStarRollAndThePurpleBoostFollowTheirTables) {
    // Each threshold belongs to the higher star count: 0.3499 gives 1 and 0.35 gives 2. The pairs
    // around 0.35, 0.61 and 0.95 check both sides of a step, and a roll of exactly 1 still gives
    // 6.
    const std::vector<std::pair<float, int>> rolls{{0, 1},     {0.3499f, 1}, {0.35f, 2},   {0.6099f, 2}, {0.61f, 3},
                                                   {0.79f, 4}, {0.89f, 5},   {0.9499f, 5}, {0.95f, 6},   {1, 6}};
    for (const auto& [roll, stars] : rolls) {
        EXPECT_EQ(AlbumEventManager::DetermineStarsFromRoll(roll), stars) << roll;
    }
    // The first argument is the streak and the second the roll, which has to be below the streak's
    // limit: 0.33 at a streak of 2, 0.66 at 3. At 1 even a roll of 0 fails, and at 4 even a roll
    // of 1 passes.
    EXPECT_FALSE(AlbumEventManager::ShouldApplyPurpleBoost(1, 0));
    EXPECT_TRUE(AlbumEventManager::ShouldApplyPurpleBoost(2, 0.32f));
    EXPECT_FALSE(AlbumEventManager::ShouldApplyPurpleBoost(2, 0.33f));
    EXPECT_TRUE(AlbumEventManager::ShouldApplyPurpleBoost(3, 0.65f));
    EXPECT_FALSE(AlbumEventManager::ShouldApplyPurpleBoost(3, 0.66f));
    EXPECT_TRUE(AlbumEventManager::ShouldApplyPurpleBoost(4, 1));
}

TEST(AlbumPackRecord, ReadsWhatItWroteAndTreatsAMissingListAsEmpty) {
    const Meta written{.EventEtid = 9,
                       .CardPackType = game::Red,
                       .StarsBefore = 4,
                       .NewlyCompletedSubcategoryIndexes = {1, 3},
                       .AlbumRewardGiven = true};
    const Meta read = Meta::FromJson(written.ToJson());
    EXPECT_EQ(read.EventEtid, 9);
    EXPECT_EQ(read.CardPackType, game::Red);
    EXPECT_EQ(read.StarsBefore, 4);
    EXPECT_THAT(read.NewlyCompletedSubcategoryIndexes, ElementsAre(1, 3));
    EXPECT_TRUE(read.AlbumRewardGiven);
    // The list is null here, and the fields other than the id are absent. Reading still gives an
    // empty list, as for a pack that completed no page.
    EXPECT_THAT(
        Meta::FromJson(R"({"EventEtid":9,"NewlyCompletedSubcategoryIndexes":null})").NewlyCompletedSubcategoryIndexes,
        IsEmpty());
}

} // namespace
} // namespace glimmer
