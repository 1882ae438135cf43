#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/album/AlbumCommands.h"
#include "commands/economy/RewardCommands.h"
#include "commands/match/MatchCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/ui/TextLabel.h"
#include "game/album/AlbumEventManager.h"
#include "game/rules/MatchState.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/store/DesktopStore.h"
#include "player/RandomManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/Grants.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "ui/album/AlbumCardPackOffers.h"
#include "ui/album/AlbumDialogs.h"
#include "ui/album/CardPackDialog.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/prompts/PromptPurchase.h"

#include <numeric>

namespace glimmer::test {
namespace {

using namespace testing;

constexpr int AlbumEtid = 640001;
constexpr int FirstCard = 640100;
constexpr int CardCount = 30;
constexpr int FirstPageGold = 640104; // the last card of the first page, with six stars

/// A sound as it was asked for: when it was asked for and how long after that it plays.
struct Played {
    std::string Name;
    double At = 0;
    double Delay = 0;
};

class AlbumJourney : public JourneyTest {
protected:
    AlbumJourney() {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1},
                       "wallet": {"92653": 0, "92657": 0}})");
        Audio::SoundPlayed.Subscribe(&_listener, [this](const std::string& name, float delay) {
            _played.push_back({name, Clock::Time(), delay});
        });
    }

    static game::AlbumEventState& State() {
        return (*Record().mutable_album_state()->mutable_album_event_states())[AlbumEtid];
    }
    static int StarsOf(int card) {
        return Player().RequireEntityTemplate(card).components().album_card().stars_amount();
    }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static int Balance(int etid) { return Player().GetResourceValue(etid, GameTime::Now()); }

    /// A player who has seen the intro and owns every card but `missing`, with some stars to trade.
    void GiveAlbumWithout(int missing, int stars, bool remindersSeen = false) {
        GiveAlbumWithout(std::vector{missing}, stars, remindersSeen);
    }
    void GiveAlbumWithout(const std::vector<int>& missing, int stars, bool remindersSeen = false) {
        std::string owned;
        for (int card = FirstCard; card < FirstCard + CardCount; ++card) {
            if (std::ranges::find(missing, card) == missing.end()) {
                owned += fmt::format(R"({}"{}": {{}})", owned.empty() ? "" : ",", card);
            }
        }
        GivePlayer(fmt::format(R"({{"albumState": {{"albumEventStates": {{"{}": {{"eventIntroPopupSeen": true,
            "weeklyReminderSeen": {}, "endReminderSeen": {}, "starsForExchangeAmount": {}, "ownedCards": {{{}}}}}}}}}}})",
                               AlbumEtid, remindersSeen, remindersSeen, stars, owned));
    }

    std::vector<Played> PlayedNamed(std::string_view name) const {
        std::vector<Played> found;
        std::ranges::copy_if(_played, std::back_inserter(found),
                             [&](const Played& sound) { return sound.Name == name; });
        return found;
    }

    /// The stars' trade open, with one offer, ten stars for a red pack whose first card is the one card the album
    /// lacks.
    void OpenTheStarsTradeForThePackOfTheLastCard(int stars = 25) {
        UseContent(
            {R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"starsExchangeDefinitions": [
            {"starsCost": 10, "grants": [{"grantType": "AlbumCardPackGrant", "grantAmount": 1, "grantSubjectId": 150978}]}]}}})"});
        GiveAlbumWithout(FirstPageGold, stars);
        Start();
        TapOn("albumTabButton");
        TapOn("AlbumTabContent/starsButton");
    }

    /// Stars traded for that pack; its dialog is up, unopened.
    void TradeStarsForThePackOfTheLastCard(int stars = 25) {
        OpenTheStarsTradeForThePackOfTheLastCard(stars);
        TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");
        TapOn("IAPCelebrationDialog/clickCatch");
        WaitFor("CardPackDialog");
    }

    /// Taps the pack open and waits until its closing button shows.
    static void DealPack() {
        DoubleTapOn("CardPackDialog/cardPack");
        ASSERT_TRUE(
            RunUntil([] { return IsShowing("CardPackDialog/continueButton") || IsShowing("goToAlbumButton"); }));
    }

    Object _listener;
    std::vector<Played> _played;
};

TEST_F(AlbumJourney, TheTabsIntroGivesTheWelcomePackWhoseCardsAreDealtHalfASecondApart) {
    Start();
    TapOn("albumTabButton");
    WaitFor("AlbumEventIntroDialog");
    PressBack();
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("AlbumEventIntroDialog")) << "only its go button leaves the intro";

    TapOn("AlbumEventIntroDialog/goButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    WaitFor("CardPackDialog");

    EXPECT_TRUE(State().event_intro_popup_seen());
    EXPECT_THAT(_stats.Of(StatsAction::album_unlocked),
                ElementsAre(Contains(Pair(StatsProp::type, StatValue("pond_album")))));
    ASSERT_THAT(_stats.Of(StatsAction::album_open_pack), SizeIs(1));
    EXPECT_THAT(_stats.Of(StatsAction::album_open_pack)[0],
                IsSupersetOf({Pair(StatsProp::type, StatValue("BlueIntro")),
                              Pair(StatsProp::source, StatValue("AlbumEventIntro"))}));
    std::vector<int> owned;
    for (const auto& [card, state] : State().owned_cards()) {
        owned.push_back(card);
        EXPECT_TRUE(state.is_new());
    }
    EXPECT_THAT(owned, Contains(ResultOf(&AlbumJourney::StarsOf, 6))) << "the welcome pack brings a gold card";

    // A second tap while the cards fly deals nothing more.
    DealPack();
    const std::vector<Played> draws = PlayedNamed("AlbumDrawCard");
    ASSERT_THAT(draws, SizeIs(5));
    EXPECT_THAT(PlayedNamed("AlbumOpen"), SizeIs(1));
    for (std::size_t k = 0; k < draws.size(); ++k) {
        EXPECT_NEAR(draws[k].At + draws[k].Delay - (draws[0].At + draws[0].Delay), 0.5 * static_cast<double>(k), 1e-3);
    }
    const std::vector<Played> flips = PlayedNamed("AlbumCardFlip");
    ASSERT_THAT(flips, SizeIs(5));
    for (std::size_t k = 1; k < flips.size(); ++k) {
        EXPECT_NEAR(flips[k].At - flips[k - 1].At, 0.5, 0.05) << "each card turns half a second after the one before";
    }
    SavePicture("/tmp/album-journey-dealt.png");

    // The album tab is on show already, so the pack offers no way to it.
    TapOn("CardPackDialog/continueButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CardPackDialog"); }));
    EXPECT_EQ(TextOf("AlbumTabContent/albumCompletionProgressText"), fmt::format("{}/30", State().owned_cards_size()));
}

// A lesson can open the album's help from the album's tab, and goes on once the help shows.
TEST_F(AlbumJourney, AnIntroTakenAMomentBeforeACrashKeepsItsPackAndIsReportedOnce) {
    Start();
    TapOn("albumTabButton");
    WaitFor("AlbumEventIntroDialog");
    SaveASecondAgo();
    TapOn("AlbumEventIntroDialog/goButton");
    WaitFor("IAPCelebrationDialog");
    ASSERT_THAT(_stats.Of(StatsAction::album_unlocked), SizeIs(1));
    const int owned = State().owned_cards_size();
    ASSERT_GT(owned, 0);
    KillAMillisecondLater();

    Start();
    TapOn("albumTabButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("AlbumEventIntroDialog"));
    EXPECT_TRUE(State().event_intro_popup_seen());
    EXPECT_EQ(State().owned_cards_size(), owned) << "the welcome pack's cards, once";
    EXPECT_THAT(_stats.Of(StatsAction::album_unlocked), SizeIs(1));
}

TEST_F(AlbumJourney, ALessonOpensTheAlbumsHelp) {
    UseContent({R"({"entityTemplateId": "e_album_help_lesson", "tags": ["UXScript"], "components": {"uxscript":
        {"states": [{"actions": [{"openAlbumEventHelpDialog": {},
                                  "viewEvent": {"events": [{"eventName": "AlbumEventHelpDialogOpened"}]}}]}]}}})"});
    GiveAlbumWithout({}, 0, /*remindersSeen=*/true);
    Start();
    TapOn("albumTabButton");
    WaitFor("AlbumTabContent");
    const game::EntityTemplate& lesson = Player().RequireEntityTemplate(Etid("e_album_help_lesson"));
    ServiceLocator::UXScripts->BeginUXScript(lesson);
    WaitFor("AlbumTutorialDialog");
    EXPECT_TRUE(RunUntil([&lesson] { return Player().IsUXScriptComplete(lesson.entity_template_id()); }));
    TapOn("AlbumTutorialDialog/okButton");
    EXPECT_TRUE(RunUntil([] { return !IsShowing("AlbumTutorialDialog"); }));
}

TEST_F(AlbumJourney, TradedStarsOpenAPackWhoseDuplicatesCountUpAndWhosePagePaysOnce) {
    // The one trade is a red pack, whose first card is the missing gold card; the album pays no pack of its own.
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"starsExchangeDefinitions": [
        {"starsCost": 10, "grants": [{"grantType": "AlbumCardPackGrant", "grantAmount": 1, "grantSubjectId": 150978}]}]}}})",
                R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {"albumCompletionRewards": [
        {"grantType": "ResourceGrant", "grantAmount": 100, "grantSubjectId": 92653},
        {"grantType": "ResourceGrant", "grantAmount": 2000, "grantSubjectId": 92657}]}}})"});
    GiveAlbumWithout(FirstPageGold, 25);
    Start();
    TapOn("albumTabButton");
    EXPECT_EQ(TextOf("AlbumTabContent/albumCompletionProgressText"), "29/30");
    EXPECT_TRUE(IsShowing("AlbumTabContent/albumExchangeStarsWarning"));

    TapOn("AlbumTabContent/starsButton");
    WaitFor("AlbumEventStarsExchangeDialog/offer0");
    EXPECT_FALSE(IsShowing("AlbumEventStarsExchangeDialog/offer1") || IsShowing("AlbumEventStarsExchangeDialog/offer2"))
        << "one trade, one offer: no slot offers a trade that is not there";
    TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    WaitFor("CardPackDialog");
    EXPECT_THAT(_stats.Of(StatsAction::album_trade_repeated_cards),
                ElementsAre(Contains(Pair(StatsProp::type, StatValue("1")))));

    EXPECT_TRUE(State().owned_cards().contains(FirstPageGold));
    // The gold card is new; the seven other cards are duplicates, and the counter climbs to the balance.
    EXPECT_GT(State().stars_for_exchange_amount(), 15 + 7 - 1);
    DoubleTapOn("CardPackDialog/cardPack");
    // The counter shows with the first duplicate, at the stars from before the pack, and climbs to the balance.
    EXPECT_EQ(TextOf("CardPackDialog/starsAmountText"), "15");
    ASSERT_TRUE(RunUntil([] { return IsShowing("CardPackDialog/continueButton"); }));
    EXPECT_EQ(TextOf("CardPackDialog/starsAmountText"), std::to_string(State().stars_for_exchange_amount()));
    EXPECT_THAT(PlayedNamed("AlbumDuplicate"), SizeIs(7));
    // Page one paid 250 coins, then the album 100 gems and 2,000 coins.
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 2250);
    EXPECT_EQ(Balance(KnownETs::Coins), 100);
    EXPECT_THAT(_stats.Of(StatsAction::album_complete_subtheme),
                ElementsAre(Contains(Pair(StatsProp::type, StatValue("Mossmere")))));
    EXPECT_THAT(_stats.Of(StatsAction::album_complete), SizeIs(1));

    TapOn("CardPackDialog/continueButton");
    EXPECT_EQ(TextOf("CardPackDialog/subcategoryNameText"), "Mossmere");
    TapOn("CardPackDialog/claimSubcategoryButton");
    WaitFor("CardPackDialog/albumCompletionDialog");
    TapOn("CardPackDialog/claimAlbumButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CardPackDialog"); }));
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 2250) << "claiming only moves the dialog on";
    TapOn("AlbumEventStarsExchangeDialog/closeButton");

    EXPECT_EQ(TextOf("AlbumTabContent/albumCompletionProgressText"), "30/30");
    EXPECT_TRUE(IsShowing("AlbumTabContent/completedHint"));
    EXPECT_FALSE(IsShowing("AlbumTabContent/collectHint"));
    SavePicture("/tmp/album-journey-completed.png");

    // Another trade finds every page complete: nothing pays again.
    TapOn("AlbumTabContent/starsButton");
    TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    DealPack();
    EXPECT_THAT(PlayedNamed("LevelComplete"), SizeIs(2)) << "the page panel and the album panel, once each";
    TapOn("CardPackDialog/continueButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CardPackDialog"); }));
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 2250);
    EXPECT_EQ(Balance(KnownETs::Coins), 100);
    EXPECT_THAT(_stats.Of(StatsAction::album_complete_subtheme), SizeIs(1));
}

// The page and the album are reported once they are kept: a crash a moment after the pack that completes them neither
// loses them nor has them completed, paid and reported a second time.
TEST_F(AlbumJourney, AnAlbumCompletedAMomentBeforeACrashIsKeptAndReportedOnce) {
    OpenTheStarsTradeForThePackOfTheLastCard();
    SaveASecondAgo();
    TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");
    ASSERT_THAT(_stats.Of(StatsAction::album_complete), SizeIs(1));
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(State().owned_cards().contains(FirstPageGold));
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 2250) << "the page and the album paid once";
    EXPECT_THAT(_stats.Of(StatsAction::album_complete_subtheme), SizeIs(1));
    EXPECT_THAT(_stats.Of(StatsAction::album_complete), SizeIs(1));
}

TEST_F(AlbumJourney, StarsTradedAMomentBeforeACrashStaySpentOnTheirPackAndAreReportedOnce) {
    UseContent({R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"starsExchangeDefinitions": [
        {"starsCost": 10, "grants": [{"grantType": "AlbumCardPackGrant", "grantAmount": 1, "grantSubjectId": 150978}]}]}}})"});
    // Half the album missing, so that the pack cannot complete it.
    std::vector<int> missing;
    for (int card = FirstCard; card < FirstCard + CardCount / 2; ++card) {
        missing.push_back(card);
    }
    GiveAlbumWithout(missing, 25);
    Start();
    TapOn("albumTabButton");
    TapOn("AlbumTabContent/starsButton");
    SaveASecondAgo();
    TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");
    WaitFor("IAPCelebrationDialog");
    ASSERT_THAT(_stats.Of(StatsAction::album_trade_repeated_cards), SizeIs(1));
    const int stars = State().stars_for_exchange_amount();
    const int owned = State().owned_cards_size();
    ASSERT_GT(owned, CardCount - static_cast<int>(missing.size()));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(State().stars_for_exchange_amount(), stars);
    EXPECT_EQ(State().owned_cards_size(), owned);
    EXPECT_THAT(_stats.Of(StatsAction::album_trade_repeated_cards), SizeIs(1));
}

// A pack is reported once its cards are kept, whichever command opens it, as a chest's loot does without a save of its
// own: a crash a moment later neither takes the cards back nor has the pack opened and reported a second time.
TEST_F(AlbumJourney, APackOpenedAMomentBeforeACrashKeepsItsCardsAndIsReportedOnce) {
    std::vector<int> everyCard(CardCount);
    std::iota(everyCard.begin(), everyCard.end(), FirstCard);
    GiveAlbumWithout(everyCard, 0);
    Start();
    SaveASecondAgo();
    game::Grant pack;
    pack.set_grant_type(game::AlbumCardPackGrant);
    pack.set_grant_subject_id(KnownETs::AlbumPackGreen);
    Run(RewardGrantsCommand::Create({.Rewards = {pack}, .GrantContextType = GrantContextType::AlbumCardPack}));
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::album_open_pack).empty(); }));
    const int owned = State().owned_cards_size();
    ASSERT_GT(owned, 0);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(State().owned_cards_size(), owned);
    EXPECT_THAT(_stats.Of(StatsAction::album_open_pack), SizeIs(1));
}

TEST_F(AlbumJourney, APackClosedByTheBackKeyAsItOpensKeepsItsCardsAndDealsNone) {
    TradeStarsForThePackOfTheLastCard();

    DoubleTapOn("CardPackDialog/cardPack");
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CardPackDialog"); }));
    RunFor(8s);
    EXPECT_THAT(PlayedNamed("AlbumOpen"), SizeIs(1));
    EXPECT_THAT(PlayedNamed("AlbumDrawCard"), IsEmpty()) << "a closed pack deals no card";
    EXPECT_THAT(PlayedNamed("AlbumCardFlip"), IsEmpty());
    EXPECT_TRUE(State().owned_cards().contains(FirstPageGold)) << "the pack was the player's once it opened";
    EXPECT_TRUE(IsShowing("AlbumEventStarsExchangeDialog"));
}

TEST_F(AlbumJourney, TheBackKeyOnACompletedPageLetsTheDialogGo) {
    TradeStarsForThePackOfTheLastCard();
    DealPack();
    const int paid = Balance(KnownETs::ResourceTileUpgrade);
    TapOn("CardPackDialog/continueButton");
    EXPECT_EQ(TextOf("CardPackDialog/subcategoryNameText"), "Mossmere");
    std::weak_ptr<CardPackDialog> dialog = Share(FindView<CardPackDialog>().Get());
    ASSERT_FALSE(dialog.expired());

    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CardPackDialog"); }));
    RunFor(1s);
    EXPECT_TRUE(dialog.expired()) << "nothing waits on a page that has gone";
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), paid) << "the page was paid with the pack, once";
    EXPECT_TRUE(IsShowing("AlbumEventStarsExchangeDialog"));
}

TEST_F(AlbumJourney, AShownPageLosesItsNewMarksAndLendsNoBadgeToTheNextPage) {
    GivePlayer(fmt::format(R"({{"albumState": {{"albumEventStates": {{"{}": {{"eventIntroPopupSeen": true,
        "ownedCards": {{"{}": {{"isNew": true}}}}}}}}}}}})",
                           AlbumEtid, FirstCard));
    Start();
    TapOn("albumTabButton");
    WaitFor("AlbumSubcategoryCardUI");
    GameObject& firstTile = *FindAll("AlbumSubcategoryCardUI").at(0);
    EXPECT_EQ(Find("badgeNew/label", firstTile)->GetComponent<TextLabel>()->Text(), "1");

    TapOn(firstTile);
    WaitFor("AlbumSubcategoryCardsOverlay/newBadge");
    EXPECT_EQ(FindAll("AlbumSubcategoryCardsOverlay/newBadge").size(), 1u) << "the page shows its new card as new";
    EXPECT_FALSE(State().owned_cards().at(FirstCard).is_new());
    EXPECT_FALSE(Find("badgeNew", firstTile)) << "the tile behind has been drawn again";

    TapOn("AlbumSubcategoryCardsOverlay/nextButton");
    RunFor(1s);
    EXPECT_EQ(TextOf("AlbumSubcategoryCardsOverlay/navigationText"), "2/6");
    EXPECT_FALSE(IsShowing("AlbumSubcategoryCardsOverlay/newBadge")) << "the same card view shows a card not owned";
    TapOn("AlbumSubcategoryCardsOverlay/backButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("AlbumSubcategoryCardsOverlay/newBadge")) << "seen, the card is new no more";
}

// An album that pays two things shows two, in its row and in its tooltip, a tile by its name, and no blank slots.
TEST_F(AlbumJourney, TheAlbumsRewardsShowAsManySlotsAsItPaysAndATileAsASpecialTile) {
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {"albumCompletionRewards": [
        {"grantType": "ResourceGrant", "grantAmount": 100, "grantSubjectId": "e_resource_gems"},
        {"grantType": "TileStyleGrant", "grantAmount": 1, "grantSubjectId": "e_tile_style_cloud",
         "overrideIcon": {"path": "UI/Tiles/Cloud"}}]}}})"});
    GiveAlbumWithout(FirstPageGold, 0, /*remindersSeen=*/true);
    Start();
    TapOn("albumTabButton");
    TapOn("AlbumTabContent/rewardsButton");
    const auto shown = [](std::string_view row) {
        std::vector<std::string> amounts;
        for (const Ref<GameObject>& slot : WaitFor(row).Children()) {
            if (slot->ActiveSelf()) {
                amounts.push_back(Find("amount", *slot)->GetComponent<TextLabel>()->Text());
            }
        }
        return amounts;
    };
    EXPECT_THAT(shown("AlbumTabContent/albumRewardsMain"), ElementsAre("×100", "SPECIAL TILE"));
    EXPECT_THAT(shown("AlbumTabContent/albumRewardsTooltip"), ElementsAre("×100", "×1"));
}

TEST_F(AlbumJourney, AReminderOfferSurvivesACancelledPurchaseAndThenOpensItsPacks) {
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 14, "type": "DateType_Utc"}}}})"});
    // A player who owns no card yet, so that the two packs fill no page and the album stays to be reminded of.
    std::vector<int> missing(CardCount);
    std::iota(missing.begin(), missing.end(), FirstCard);
    GiveAlbumWithout(missing, 0);
    DesktopStore& store = StandIn<DesktopStore>();
    store.ScriptedAnswers = {DesktopStore::Answer::Cancel, DesktopStore::Answer::Succeed};
    Start();
    WaitFor("AlbumEventReminderDialog");
    GameObject& pair = *FindAll("AlbumCardPackOfferUI/purchaseButton").at(0);

    TapOn(pair);
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(TookError("Failed to purchase"));
    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlertDialog") && !IsShowing("LoadingOverlay"); }));
    EXPECT_THAT(_stats.Of(StatsAction::album_open_pack), IsEmpty());

    TapOn(pair); // the cancelled purchase left the offer free to be tapped again
    TapOn("IAPCelebrationDialog/clickCatch");
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 1.99));
    // One pack dialog after the other, as the purchase's two packs were opened.
    for (int pack = 0; pack < 2; ++pack) {
        WaitFor("CardPackDialog");
        DealPack();
        TapOn("CardPackDialog/continueButton");
        RunFor(1s);
    }
    EXPECT_FALSE(IsShowing("CardPackDialog"));
    ASSERT_THAT(_stats.Of(StatsAction::album_open_pack), SizeIs(2));
    EXPECT_THAT(_stats.Of(StatsAction::album_open_pack)[0], Contains(Pair(StatsProp::type, StatValue("Blue"))));
    EXPECT_THAT(_stats.Of(StatsAction::album_open_pack)[1], Contains(Pair(StatsProp::type, StatValue("Green"))));
    EXPECT_TRUE(IsShowing("AlbumEventReminderDialog"));
}

// Opened before the store has answered, as after a failed start tried again, the offers say "Buy" and then, as the
// store answers, their prices: they said "Buy" until the reminder was opened again.
TEST_F(AlbumJourney, TheReminderOffersShowTheirPricesOnceTheStoreHasLoaded) {
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 14, "type": "DateType_Utc"}}}})"});
    GiveAlbumWithout(FirstPageGold, 0);
    SetVariant("iap_init_retry", 1);
    DesktopStore& store = StandIn<DesktopStore>();
    store.InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    WaitFor("AlbumEventReminderDialog");
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    const auto prices = [] {
        std::vector<std::string> texts;
        for (const auto& label : FindAll("AlbumCardPackOfferUI/purchasePrice")) {
            texts.push_back(label->GetComponent<TextLabel>()->Text());
        }
        return texts;
    };
    const std::vector<int>& offers = AlbumCardPackIapOffersUI::OfferEtids();
    ASSERT_THAT(prices(), SizeIs(offers.size()));
    EXPECT_THAT(prices(), Each(Loc::alize("buy_button_text")));

    store.InitFailure.reset();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    RunFrames();
    std::vector<std::string> expected;
    for (const int offer : offers) {
        expected.push_back(PromptPriceText(offer));
        EXPECT_NE(expected.back(), Loc::alize("buy_button_text"));
    }
    EXPECT_EQ(prices(), expected);
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
}

TEST_F(AlbumJourney, TheWheelRearmsTwoHoursAfterASpin) {
    GiveAlbumWithout(FirstPageGold, 0);
    Start();
    const game::AlbumEventState& fresh = AlbumEventManager::GetAlbumEventState(AlbumEtid);
    EXPECT_LE(ToDateTime(fresh.next_album_pack_wheel_spin_available_time()), GameTime::Now())
        << "a spin is due at once";

    const DateTime spun = GameTime::Now();
    Run(AlbumEventAlbumPackPrizeWheelUsedCommand::Create({.AlbumEventEtid = AlbumEtid}));
    EXPECT_EQ(ToDateTime(State().next_album_pack_wheel_spin_available_time()), spun.AddHours(2));

    Relaunch(1h);
    EXPECT_GT(ToDateTime(State().next_album_pack_wheel_spin_available_time()), GameTime::Now());
    Relaunch(1h);
    EXPECT_LE(ToDateTime(State().next_album_pack_wheel_spin_available_time()), GameTime::Now());
}

// A screen that drew from my default stream outside any command, as the five-letter mode's once did, is reported, and
// a copy of me that did not draw between two duels, as the cloud's simulation of my commands, is paid the same packs.
TEST_F(AlbumJourney, AWonDuelsPackDoesNotFollowWhatTheScreensDrawFromThePlayer) {
    Start();
    Run(AlbumEventIntroPopupSeenCommand::Create({.AlbumEventEtid = AlbumEtid}));
    const game::Player saved = Record();
    const auto packs = [&](bool screensDraw) {
        Record() = saved;
        std::vector<int> packs;
        for (int duel = 0; duel < 12; ++duel) {
            if (screensDraw) {
                Player().Random().RollExclusive(0, 3);
                EXPECT_TRUE(TookError("is drawn outside a command on its player"));
            }
            game::MatchCompletionPerformance won;
            won.set_did_win(true);
            const game::PlayerCommandResult result =
                Run(ResolvedMatchCommand::Create({.MatchId = fmt::format("duel-{}", duel),
                                                  .PlayerPerformance = won,
                                                  .OpponentId = 101,
                                                  .IsBotMatch = true}));
            for (const game::Grant& grant : result.resolved_match_result().rewards()) {
                if (grant.grant_type() == game::AlbumCardPackGrant) {
                    packs.push_back(grant.grant_subject_id());
                }
            }
        }
        return packs;
    };
    const std::vector<int> quiet = packs(false);
    EXPECT_EQ(packs(true), quiet);
    EXPECT_THAT(quiet, AllOf(SizeIs(12), Contains(KnownETs::AlbumPackBrown), Contains(KnownETs::AlbumPackGreen)));
}

TEST_F(AlbumJourney, AWonDuelDropsABrownOrGreenPackOnceTheIntroIsSeen) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    Start();
    SkipFirstTimeMatches();
    // Each duel is played, given up by the bot and resolved as the game resolves a won duel.
    const auto winDuel = [] {
        const std::string id = StartBotDuel();
        PlayMyTurns(id);
        const MatchPtr match = Duel(id);
        match->Conceded = true;
        match->ConcededBy = match->OpponentId();
        game::MatchCompletionPerformance won;
        won.set_did_win(true);
        won.set_total_score(RequireMyPlayer(DuelState(id)).score());
        const game::PlayerCommandResult result = Run(ResolvedMatchCommand::Create(
            {.MatchId = id, .PlayerPerformance = won, .OpponentId = match->OpponentId(), .IsBotMatch = true}));
        return std::pair(match, result.resolved_match_result());
    };
    EXPECT_THAT(Lines(winDuel().second.rewards()), Not(Contains(Field(&GrantLine::Type, game::AlbumCardPackGrant))))
        << "no pack before the intro";

    Run(AlbumEventIntroPopupSeenCommand::Create({.AlbumEventEtid = AlbumEtid}));
    const auto [match, rewards] = winDuel();
    const auto packs = std::ranges::count(Lines(rewards.rewards()), game::AlbumCardPackGrant, &GrantLine::Type);
    EXPECT_EQ(packs, 1);
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(match, rewards);
    TapOn("MatchEndOverlay/collectButton");
    TapOn("LevelUpDialog/collectButton"); // the two wins made a level
    WaitFor("CardPackDialog");

    ASSERT_THAT(_stats.Of(StatsAction::album_open_pack), SizeIs(1));
    const StatsProperties& opened = _stats.Of(StatsAction::album_open_pack)[0];
    EXPECT_THAT(GetAnalyticsValueString(opened.at(StatsProp::type)), AnyOf("Brown", "Green"));
    const int fresh = std::get<int32_t>(opened.at(StatsProp::new_cards_obtained).Value());
    const int cards = fresh + std::get<int32_t>(opened.at(StatsProp::repeated_cards_obtained).Value());
    EXPECT_EQ(cards, GetAnalyticsValueString(opened.at(StatsProp::type)) == "Brown" ? 3 : 4);
    EXPECT_EQ(State().owned_cards_size(), fresh);

    DealPack();
    TapOn("CardPackDialog/continueButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CardPackDialog") && IsShowing("rematchButton"); }));
}

// The album's tab comes into the bar as the album unlocks, while the lobby shows.
TEST_F(AlbumJourney, ItsTabComesAsTheAlbumUnlocksWhileTheLobbyShows) {
    UseContent({R"({"entityTemplateId": "e_feature_album", "components": {"feature": {"requirements": {"unlock": [
        {"requirementType": "FlagRequirement", "checkSubject": "album_open", "checkType": "GreaterThan",
         "checkAmount": 0}]}}}})"});
    Start();
    RunFor(1s);
    ASSERT_FALSE(IsShowing("albumTabButton"));
    Run(SetFlagCommand::Create({.FlagName = "album_open", .FlagValue = 1}));
    RunFor(1s);
    EXPECT_TRUE(IsShowing("albumTabButton"));
    TapOn("albumTabButton");
    WaitFor("AlbumEventIntroDialog");
}

TEST_F(AlbumJourney, AnEndedAlbumStaysWhileItsStarsStillBuyAPack) {
    // The album ends an hour after the start, and its one trade gives coins.
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 11, "hour": 13, "minute": 0, "second": 0,
                            "type": "DateType_Utc"}}}})",
                R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"starsExchangeDefinitions": [
        {"starsCost": 10, "grants": [{"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": 92657}]}]}}})"});
    GiveAlbumWithout(FirstPageGold, 12, /*remindersSeen=*/true);
    Start();
    TapOn("albumTabButton");
    EXPECT_TRUE(IsShowing("AlbumTabContent/freePacksButton"));

    PassTime(1h);
    RunFor(1s);
    ASSERT_TRUE(IsShowing("AlbumTabContent")) << "twelve stars still buy the trade";
    EXPECT_FALSE(IsShowing("AlbumTabContent/freePacksButton"));
    SavePicture("/tmp/album-journey-ended.png");

    TapOn("AlbumTabContent/starsButton");
    TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("IAPCelebrationDialog"); }));
    EXPECT_EQ(State().stars_for_exchange_amount(), 2);
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 5);
    TapOn("AlbumEventStarsExchangeDialog/closeButton");

    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlbumTabContent"); }));
    EXPECT_TRUE(LobbyScreenView::Active()->HomeTabButton->IsActive());
    EXPECT_FALSE(IsShowing("albumTabButton"));
}

// An album that ends while another tab of the lobby shows leaves the bar as it ends, not at the next command, which
// may be a minute away.
TEST_F(AlbumJourney, ItsTabLeavesAsTheAlbumEndsWhileAnotherTabShows) {
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 11, "hour": 12, "minute": 0, "second": 20,
                            "type": "DateType_Utc"}}}})"});
    GiveAlbumWithout(FirstPageGold, 0, /*remindersSeen=*/true);
    Start();
    RunFor(1s);
    ASSERT_TRUE(IsShowing("albumTabButton"));
    const DateTime end = DateTime::Utc(2026, 3, 11, 12, 0, 20);
    ASSERT_TRUE(RunUntil([&] { return GameTime::Now() > end; }, 120s));
    RunFor(1.5s);
    EXPECT_FALSE(IsShowing("albumTabButton"));
    EXPECT_TRUE(LobbyScreenView::Active()->HomeTabButton->IsActive());
}

TEST_F(AlbumJourney, TheLobbyRemindsOnceInTheLastWeek) {
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 14, "type": "DateType_Utc"}}}})"});
    GiveAlbumWithout(FirstPageGold, 4);
    Start();
    WaitFor("AlbumEventReminderDialog");
    EXPECT_EQ(TextOf("AlbumEventReminderDialog/cardsOwnedText"), "29/30");
    EXPECT_TRUE(IsShowing("AlbumEventReminderDialog/weeklyTitle"));
    EXPECT_FALSE(IsShowing("AlbumEventReminderDialog/starsExchangeBadge"));
    EXPECT_TRUE(State().weekly_reminder_seen());
    TapOn("AlbumEventReminderDialog/closeButton");

    Relaunch(1h);
    RunFor(3s);
    EXPECT_FALSE(IsShowing("AlbumEventReminderDialog"));
}

// Only the welcome pack leads on to the album: stars traded from the lobby's reminder open a pack that closes with
// its continue button, back to the reminder that the trade was made from.
TEST_F(AlbumJourney, APackTradedFromTheRemindersStarsClosesBackToTheReminder) {
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 14, "type": "DateType_Utc"}}}})",
                R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"starsExchangeDefinitions": [
        {"starsCost": 10, "grants": [{"grantType": "AlbumCardPackGrant", "grantAmount": 1, "grantSubjectId": 150977}]}]}}})"});
    std::vector<int> everyCard(CardCount);
    std::iota(everyCard.begin(), everyCard.end(), FirstCard);
    GiveAlbumWithout(everyCard, 25); // three new cards can fill no page of five
    Start();
    WaitFor("AlbumEventReminderDialog");
    TapOn("AlbumEventReminderDialog/starsButton");
    TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    WaitFor("CardPackDialog");
    DealPack();
    EXPECT_TRUE(IsShowing("CardPackDialog/continueButton"));
    EXPECT_FALSE(IsShowing("CardPackDialog/goToAlbumButton"));
    TapOn("CardPackDialog/continueButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CardPackDialog"); }));
    EXPECT_TRUE(IsShowing("AlbumEventStarsExchangeDialog"));
    EXPECT_TRUE(LobbyScreenView::Active()->HomeTabButton->IsActive());
}

/// An album played for long, on a phone of each language: every count of its stars is written as the player writes
/// figures, the pack's counter as the tab's and the trade's.
class AlbumFiguresInEachLanguage : public InEachLanguage<AlbumJourney> {};

TEST_P(AlbumFiguresInEachLanguage, ThePacksStarCounterGroupsItsFiguresAsTheTradeDoes) {
    // The album that the pack completes pays coins, so that the stars counted are those of this pack alone.
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {"albumCompletionRewards": [
        {"grantType": "ResourceGrant", "grantAmount": 100, "grantSubjectId": 92653}]}}})"});
    TradeStarsForThePackOfTheLastCard(12010);
    DoubleTapOn("CardPackDialog/cardPack");
    // The counter shows with the first duplicate, at the stars from before the pack, and climbs to the balance.
    EXPECT_EQ(TextOf("CardPackDialog/starsAmountText"), FormatGrouped(12000));
    const std::string balance = FormatGrouped(State().stars_for_exchange_amount());
    EXPECT_TRUE(RunUntil([&] { return TextOf("CardPackDialog/starsAmountText") == balance; }, 5s))
        << TextOf("CardPackDialog/starsAmountText") << " is not " << balance;
    Look("album-pack-stars");
    EXPECT_NE(FormatGrouped(12000), "12000");
}

INSTANTIATE_TEST_SUITE_P(Languages, AlbumFiguresInEachLanguage, testing::ValuesIn(GameLanguages), LanguageTestName);

// The balance decides a trade, not the offers the dialog drew: stars spent by another claim since then leave the tap
// trading nothing, and the player is told so rather than celebrated.
class AlbumTradeInEachLanguage : public InEachLanguage<AlbumJourney> {};

TEST_P(AlbumTradeInEachLanguage, ATradeTheStarsNoLongerCoverTradesNothingAndSaysSo) {
    OpenTheStarsTradeForThePackOfTheLastCard();
    WaitFor("AlbumEventStarsExchangeDialog/offer0");
    game::CardStarsExchangeDefinition elsewhere;
    elsewhere.set_stars_cost(20);
    Run(AlbumEventStarsExchangePackClaim::Create(
        {.AlbumEventEtid = AlbumEtid, .CardStarsExchangeDefinition = elsewhere}));
    ASSERT_EQ(State().stars_for_exchange_amount(), 5);
    const int owned = State().owned_cards_size();

    TapOn("AlbumEventStarsExchangeDialog/offer0/exchangeButton");

    EXPECT_EQ(TextOf("AlertDialog/bodyText"), Loc::alize("album_exchange_short_body"));
    RunFor(1s); // the alert's fade-in
    Look("album-trade-refused");
    ExpectRoomy(WaitFor("AlertDialog"), "album-trade-refused");
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog"));
    EXPECT_EQ(State().stars_for_exchange_amount(), 5);
    EXPECT_EQ(State().owned_cards_size(), owned) << "no pack opened";
    EXPECT_THAT(_stats.Of(StatsAction::album_trade_repeated_cards), IsEmpty());
    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlertDialog"); }));
    EXPECT_EQ(TextOf("AlbumEventStarsExchangeDialog/starsAmountText"), "5");
    EXPECT_FALSE(WaitFor("AlbumEventStarsExchangeDialog/offer0/exchangeButton").Interactable())
        << "the offer is drawn from the stars that are left";
}

INSTANTIATE_TEST_SUITE_P(Languages, AlbumTradeInEachLanguage, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
