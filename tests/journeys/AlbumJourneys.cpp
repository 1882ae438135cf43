#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/album/AlbumCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/ui/TextLabel.h"
#include "game/album/AlbumEventManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/Grants.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/album/AlbumDialogs.h"
#include "ui/album/CardPackDialog.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer::test {
namespace {

using namespace testing;

constexpr int AlbumEtid = 640001;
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
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1},
                       "wallet": {"92653": 0, "92657": 0}})");
        Audio::SoundPlayed.Subscribe(&_listener, [this](const std::string& name, float delay) {
            _played.push_back({name, Clock::Time(), delay});
        });
    }

    static game::AlbumEventState& State() {
        return (*Record().mutable_album_state()->mutable_album_event_states())[AlbumEtid];
    }
    static int StarsOf(int card) { return Player().RequireEntityTemplate(card).components().album_card().stars_amount(); }
    static std::vector<int> AllCards() {
        std::vector<int> cards;
        for (const auto& page : Player().RequireEntityTemplate(AlbumEtid).components().album_event().album_subcategories()) {
            cards.insert(cards.end(), page.card_etids().begin(), page.card_etids().end());
        }
        return cards;
    }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static int Balance(int etid) { return Player().GetResourceValue(etid, GameTime::Now()); }

    /// A player who has seen the intro and owns every card but `missing`, with some stars to trade.
    void GiveAlbumWithout(int missing, int stars) {
        std::string owned;
        for (const int card : AllCards()) {
            if (card != missing) {
                owned += fmt::format(R"({}"{}": {{}})", owned.empty() ? "" : ",", card);
            }
        }
        GivePlayer(fmt::format(R"({{"albumState": {{"albumEventStates": {{"{}": {{"eventIntroPopupSeen": true,
            "starsForExchangeAmount": {}, "ownedCards": {{{}}}}}}}}}}})",
                               AlbumEtid, stars, owned));
    }

    std::vector<Played> PlayedNamed(std::string_view name) const {
        std::vector<Played> found;
        std::ranges::copy_if(_played, std::back_inserter(found), [&](const Played& sound) { return sound.Name == name; });
        return found;
    }

    /// Taps the pack open and waits until its closing button shows.
    static void DealPack() {
        DoubleTapOn("CardPackDialog/cardPack");
        ASSERT_TRUE(RunUntil([] { return IsShowing("CardPackDialog/continueButton") || IsShowing("goToAlbumButton"); }));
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
    EXPECT_THAT(_stats.Of(StatsAction::album_unlocked), ElementsAre(Contains(Pair(StatsProp::type, StatValue("pond_album")))));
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
    EXPECT_EQ(TextOf("AlbumTab/albumCompletionProgressText"), fmt::format("{}/30", State().owned_cards_size()));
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
    EXPECT_EQ(TextOf("AlbumTab/albumCompletionProgressText"), "29/30");
    EXPECT_TRUE(IsShowing("AlbumTab/albumExchangeStarsWarning"));

    TapOn("AlbumTab/starsButton");
    TapOn("AlbumEventStarsExchangeDialog/exchangeButton0");
    TapOn("IAPCelebrationDialog/clickCatch");
    WaitFor("CardPackDialog");
    EXPECT_EQ(TextOf("CardPackDialog/starsAmountText"), "15") << "the counter starts from the stars before the pack";
    EXPECT_THAT(_stats.Of(StatsAction::album_trade_repeated_cards), ElementsAre(Contains(Pair(StatsProp::type, StatValue("1")))));

    EXPECT_TRUE(State().owned_cards().contains(FirstPageGold));
    // The gold card is new; the seven other cards are duplicates, and the counter climbs to the balance.
    EXPECT_GT(State().stars_for_exchange_amount(), 15 + 7 - 1);
    DealPack();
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

    EXPECT_EQ(TextOf("AlbumTab/albumCompletionProgressText"), "30/30");
    EXPECT_TRUE(IsShowing("AlbumTab/completedHint"));
    EXPECT_FALSE(IsShowing("AlbumTab/collectHint"));
    SavePicture("/tmp/album-journey-completed.png");

    // Another trade finds every page complete: nothing pays again.
    TapOn("AlbumTab/starsButton");
    TapOn("AlbumEventStarsExchangeDialog/exchangeButton0");
    TapOn("IAPCelebrationDialog/clickCatch");
    DealPack();
    TapOn("CardPackDialog/continueButton");
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 2250);
    EXPECT_EQ(Balance(KnownETs::Coins), 100);
    EXPECT_THAT(_stats.Of(StatsAction::album_complete_subtheme), SizeIs(1));
}

TEST_F(AlbumJourney, TheWheelRearmsTwoHoursAfterASpin) {
    GiveAlbumWithout(FirstPageGold, 0);
    Start();
    const game::AlbumEventState& fresh = AlbumEventManager::GetAlbumEventState(AlbumEtid);
    EXPECT_LE(ToDateTime(fresh.next_album_pack_wheel_spin_available_time()), GameTime::Now()) << "a spin is due at once";

    const DateTime spun = GameTime::Now();
    Run(AlbumEventAlbumPackPrizeWheelUsedCommand::Create({.AlbumEventEtid = AlbumEtid}));
    EXPECT_EQ(ToDateTime(State().next_album_pack_wheel_spin_available_time()), spun.AddHours(2));

    Relaunch(1h);
    EXPECT_GT(ToDateTime(State().next_album_pack_wheel_spin_available_time()), GameTime::Now());
    Relaunch(1h);
    EXPECT_LE(ToDateTime(State().next_album_pack_wheel_spin_available_time()), GameTime::Now());
}

TEST_F(AlbumJourney, ADuelDropsABrownOrGreenPackOnceTheIntroIsSeen) {
    Start();
    SkipFirstTimeMatches();
    const ZorbickGameManager::MatchRewards before = FinishDuel(StartBotDuel());
    ASSERT_TRUE(before);
    EXPECT_THAT(Lines(before->rewards()), Not(Contains(Field(&GrantLine::Type, game::AlbumCardPackGrant))))
        << "no pack before the intro";

    Run(AlbumEventIntroPopupSeenCommand::Create({.AlbumEventEtid = AlbumEtid}));
    ShowNewBotDuel();
    PlayDuelByTaps();
    TapOn("MatchEndOverlay/collectButton");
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

TEST_F(AlbumJourney, AnEndedAlbumStaysWhileItsStarsStillBuyAPack) {
    // The album ends an hour after the start, and its one trade gives coins.
    UseContent({R"({"entityTemplateId": "e_album_event_pond", "components": {"albumEvent": {
        "endCalendarDate": {"year": 2026, "month": 3, "day": 11, "hour": 13, "type": "DateType_Utc"}}}})",
                R"({"entityTemplateId": "e_global_tuning", "components": {"globalTuning": {"starsExchangeDefinitions": [
        {"starsCost": 10, "grants": [{"grantType": "ResourceGrant", "grantAmount": 5, "grantSubjectId": 92657}]}]}}})"});
    GiveAlbumWithout(FirstPageGold, 12);
    GivePlayer(fmt::format(R"({{"albumState": {{"albumEventStates": {{"{}": {{"weeklyReminderSeen": true,
        "endReminderSeen": true}}}}}}}})", AlbumEtid));
    Start();
    TapOn("albumTabButton");
    EXPECT_TRUE(IsShowing("AlbumTab/freePacksButton"));

    PassTime(1h);
    RunFor(1s);
    ASSERT_TRUE(IsShowing("AlbumTab")) << "twelve stars still buy the trade";
    EXPECT_FALSE(IsShowing("AlbumTab/freePacksButton"));
    SavePicture("/tmp/album-journey-ended.png");

    TapOn("AlbumTab/starsButton");
    TapOn("AlbumEventStarsExchangeDialog/exchangeButton0");
    TapOn("IAPCelebrationDialog/clickCatch");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("IAPCelebrationDialog"); }));
    EXPECT_EQ(State().stars_for_exchange_amount(), 2);
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade), 5);
    TapOn("AlbumEventStarsExchangeDialog/closeButton");

    ASSERT_TRUE(RunUntil([] { return !IsShowing("AlbumTab"); }));
    EXPECT_TRUE(LobbyScreenView::Active()->HomeTabButton->IsActive());
    EXPECT_FALSE(IsShowing("albumTabButton"));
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

} // namespace
} // namespace glimmer::test
