#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/events/ScoreEventCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "engine/ui/TextLabel.h"
#include "game/LocalMatches.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/rules/MatchState.h"
#include "monetization/ads/AdMediationManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Events.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "support/game/Videos.h"
#include "ui/events/EventGameEndOverlay.h"
#include "ui/events/EventScreens.h"
#include "ui/events/EventViews.h"
#include "ui/events/EventsTab.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

class EventScreenJourney : public JourneyTest {
protected:
    EventScreenJourney() {
        KeepFeaturesOff();
        // Past the first games, which unlock events; the events tab has introduced itself.
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }

    static EventInstancePtr HighScoreEvent() { return ServiceLocator::HighScoreEventManager->HasActiveLeaderboard(); }
    static int Tickets() { return Player().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now()); }
    static int Coins() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    /// The play button that the event's screen shows.
    static std::string PlayButton() {
        for (const char* button : {"playFreeButton", "playRvButton", "playTicketButton", "endedButton"}) {
            if (IsShowing(fmt::format("HighScoreEventScreenView/{}", button))) {
                return button;
            }
        }
        return "none";
    }

    /// Starts the game, and waits until videos are offered, from 15 s after the start.
    EventInstancePtr StartWithVideosOffered() {
        Start();
        RunFor(16s);
        return HighScoreEvent();
    }

    static void OpenEventsTab() {
        TapOn("eventsTabButton");
        RunFor(1s);
    }

    /// From the events tab, the running high-score event's screen.
    static void OpenHighScoreScreen() {
        OpenEventsTab();
        TapOn("HighScoreEventTabItem/row");
        WaitFor("HighScoreEventScreenView");
        RunFor(1.5s);
    }

    /// Plays the event's game that the screen has opened, to its end.
    static void PlayEventGame() {
        WaitFor("GameScreenView");
        // Every board of the event has five slots, so five turns.
        for (int turn = 0; turn < 5 && WaitForOpenTurn(); ++turn) {
            PlayTurnByTaps();
        }
        WaitFor("eventGameEnd");
        RunFor(1s);
        if (IsShowing("EventGameEndOverlay/collectButton")) {
            TapOn("EventGameEndOverlay/collectButton");
            RunFor(3s);
        }
    }

    /// Taps the button that opens the event's game and, while the game opens under the loading cover, the back key.
    static void PressBackWhileItOpens(std::string_view playButton) {
        TapOn(playButton);
        RunFor(0.2s);
        ASSERT_TRUE(IsShowing("LoadingScreen/group")) << "the game is on its way";
        PressBack();
    }

    /// From the game's end through Continue to the event's screen, and back from there.
    static void ContinueToTheEventAndBack(std::string_view screen) {
        TapOn("EventGameEndOverlay/continueButton");
        WaitFor(screen);
        RunFor(1.5s);
        PressBack();
        RunFor(1.5s);
    }

    void TakeEarlyClaimErrors() {
        RunFor(1s);
        _sandbox.TakeErrors("Failed to retrieve configuration correctly");
        _sandbox.TakeErrors("Automatically closing since we failed to load event rewards");
    }

    /// The running high-score event, which I have begun and scored 5,000 in.
    EventInstancePtr StartAndScoreTheHighScoreEvent() {
        Start();
        EventInstancePtr event = HighScoreEvent();
        if (event) {
            Run(EventHighScoreBeginCommand::Create({.EventId = event->UniqueId}));
            EXPECT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 5000, false)));
        }
        return event;
    }

    static Seconds UntilEnd(const EventInstance& event) {
        return Seconds((event.EndsOn - GameTime::Now()).TotalSeconds());
    }

    static std::vector<std::string> Entries(StatsAction play, StatsRecorder& stats) {
        std::vector<std::string> entries;
        for (const StatsProperties& properties : stats.Of(play)) {
            entries.push_back(GetAnalyticsValueString(properties.at(StatsProp::entry)));
        }
        return entries;
    }
};

TEST_F(EventScreenJourney, AScoreEventIsEnteredFreeThenByVideoThenByTicketAndPaysItsChestByRankAtItsEnd) {
    const EventInstancePtr event = StartWithVideosOffered();
    ASSERT_TRUE(event);
    OpenHighScoreScreen();
    EXPECT_EQ(PlayButton(), "playFreeButton");
    EXPECT_TRUE(IsShowing("HighScoreEventScreenView/rewardState")) << "the prizes show until I have scored";
    EXPECT_FALSE(IsShowing("HighScoreEventScreenView/resultsState"));
    const int tickets = Tickets();

    TapOn("HighScoreEventScreenView/playFreeButton");
    PlayEventGame();
    EXPECT_EQ(Tickets(), tickets) << "the free try is free";
    TapOn("EventGameEndOverlay/continueButton");
    WaitFor("HighScoreEventScreenView");
    RunFor(1.5s);
    ASSERT_GT(EventViews::MyScore(*event), 0);
    EXPECT_TRUE(IsShowing("HighScoreEventScreenView/resultsState")) << "a score swaps the prizes for the standings";
    EXPECT_FALSE(IsShowing("HighScoreEventScreenView/rewardState"));
    EXPECT_EQ(PlayButton(), "playRvButton");

    TapOn("HighScoreEventScreenView/playRvButton");
    TapOn("ConfirmDialog/confirmButton");
    PlayEventGame();
    EXPECT_EQ(Tickets(), tickets) << "a game by video is free";
    TapOn("EventGameEndOverlay/continueButton");
    WaitFor("HighScoreEventScreenView");
    RunFor(1.5s);
    EXPECT_EQ(PlayButton(), "playTicketButton");

    // One ticket short of a game: the tickets are offered instead.
    const int cost = ServiceLocator::HighScoreEventManager->TicketCost();
    ASSERT_GT(cost, 0);
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceEventTicket, .Amount = cost - 1 - tickets}));
    TapOn("HighScoreEventScreenView/playTicketButton");
    WaitFor("TicketPurchaseDialog");
    EXPECT_EQ(Tickets(), cost - 1);
    PressBack();
    RunFor(1s);

    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceEventTicket, .Amount = 1}));
    TapOn("HighScoreEventScreenView/playTicketButton");
    PlayEventGame();
    EXPECT_EQ(Tickets(), 0) << "the third game costs its ticket";
    EXPECT_THAT(Entries(StatsAction::high_score_event_play, _stats), ElementsAre("free", "RV", "ticket"));
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_tries(), 3);
    TapOn("EventGameEndOverlay/continueButton");
    WaitFor("HighScoreEventScreenView");
    RunFor(1.5s);

    // The end: the board is as the service has it, and my place prices the chest.
    const auto board = Await(EventViews::FetchLeaderboard(event));
    ASSERT_TRUE(board && board->Me);
    const int place = board->Me->Rank + 1;
    const ScoreEventReward reward = ServiceLocator::HighScoreEventManager->GetRewardForEvent(*event);
    ASSERT_EQ(reward.RewardedRank, place);
    const int coins = Coins();
    PassTime(UntilEnd(*event));
    // The feature bar offers the event's end as soon as the game's clock has passed it, which may be a moment before
    // the service's: a claim that is refused as early is offered again, and then taken.
    TakeEarlyClaimErrors();
    RunFor(1.5s);
    EXPECT_EQ(TextOf("HighScoreEventScreenView/timeLabel"), Loc::alize("event_ended"));
    int paid = 0;
    if (reward.RewardTier) {
        for (const game::Grant& grant : reward.RewardTier->grants()) {
            if (grant.grant_subject_id() == KnownETs::Coins) {
                paid += grant.grant_amount();
            }
        }
        EXPECT_TRUE(OpenEventChest()) << "one chest, for place " << place;
    }
    RunFor(1.5s);
    EXPECT_EQ(PlayButton(), "endedButton");
    EXPECT_EQ(Coins(), coins + paid) << "place " << place;
    EXPECT_FALSE(Record().event_high_score_states().contains(event->UniqueId)) << "collected";
    // Later ticks find nothing more to collect.
    RunFor(3s);
    EXPECT_EQ(Coins(), coins + paid);
    EXPECT_FALSE(IsShowing("EventChestOverlayDialog"));
}

// An event without free tries offers no free game, not even the first: neither the lobby nor the screen says free, and
// the play that it offers costs what it says.
TEST_F(EventScreenJourney, WithoutFreeTriesEvenTheFirstGameIsOfferedForAVideoOrATicket) {
    UseContent({R"({"entityTemplateId": "e_feature_high_score_event", "components": {"highScoreEvent": {
        "numFreeTries": 0}}})"});
    GivePlayer(R"({"wallet": {"92659": 0}})");
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    EXPECT_FALSE(ServiceLocator::HighScoreEventManager->HasFreePlay()) << "the lobby's rows and badges";
    OpenHighScoreScreen();
    EXPECT_EQ(PlayButton(), "playRvButton");

    TapOn("HighScoreEventScreenView/playRvButton");
    TapOn("ConfirmDialog/confirmButton");
    PlayEventGame();
    EXPECT_EQ(Tickets(), 0) << "a game by video is free";
    ASSERT_TRUE(Record().event_high_score_states().contains(event->UniqueId));
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_rv(), 1);
    TapOn("EventGameEndOverlay/continueButton");
    WaitFor("HighScoreEventScreenView");
    RunFor(1.5s);
    EXPECT_EQ(PlayButton(), "playTicketButton");
    TapOn("HighScoreEventScreenView/playTicketButton");
    WaitFor("TicketPurchaseDialog");
}

// The game that a video paid for is kept as it opens: killed a moment later, the event's screen offers that game to
// play on, with its letters, and neither another video nor a ticket.
TEST_F(EventScreenJourney, AGameWonByAVideoIsKeptThroughACrashAMomentAfterItOpens) {
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    for (int free = 0; free < ServiceLocator::HighScoreEventManager->NumFreeTries(); ++free) {
        Run(EventHighScoreBeginCommand::Create({.EventId = event->UniqueId}));
    }
    OpenHighScoreScreen();
    ASSERT_EQ(PlayButton(), "playRvButton");
    const int tickets = Tickets();
    SaveASecondAgo();
    TapOn("HighScoreEventScreenView/playRvButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
    const std::string letters = Record().local_matches().at(LocalMatchIds::HighScoreEvent).game_state().match_letters();
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_rv(), 1) << "the video is counted";
    ASSERT_TRUE(Record().local_matches().contains(LocalMatchIds::HighScoreEvent)) << "the game it paid for is kept";
    OpenHighScoreScreen();
    EXPECT_EQ(PlayButton(), "playFreeButton") << "the game goes on";
    TapOn("HighScoreEventScreenView/playFreeButton");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
    EXPECT_EQ(Record().local_matches().at(LocalMatchIds::HighScoreEvent).game_state().match_letters(), letters);
    EXPECT_EQ(Tickets(), tickets);
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_tries(),
              ServiceLocator::HighScoreEventManager->NumFreeTries() + 1);
}

// A video that cannot be shown yet says so, rather than leave the button that offers it doing nothing; so does one
// that went after the screen showed, once.
TEST_F(EventScreenJourney, AVideoButtonWithNoVideoToShowSaysSo) {
    Start();
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    Run(EventHighScoreBeginCommand::Create({.EventId = event->UniqueId})); // the free try is spent
    OpenHighScoreScreen();
    ASSERT_EQ(PlayButton(), "playRvButton");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";

    TapOn("HighScoreEventScreenView/playRvButton");
    EXPECT_EQ(TextOf("AlertDialog/bodyText"), Loc::alize("rv_not_available_body"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_EQ(PlayButton(), "playRvButton");
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_rv(), 0);

    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    TakeTheVideosBack();
    TapBeforeAnyVideo(WaitFor("HighScoreEventScreenView/playRvButton"));
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_rv(), 0);
}

// A Skip-It that the video button shows pays for the game even before a video is ready.
TEST_F(EventScreenJourney, AVideoButtonPaysWithTheSkipItThatItShowsWhenNoVideoIsReady) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 1}})");
    Start();
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    Run(EventHighScoreBeginCommand::Create({.EventId = event->UniqueId}));
    OpenHighScoreScreen();
    ASSERT_EQ(PlayButton(), "playRvButton");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());

    TapOn("HighScoreEventScreenView/playRvButton");
    WaitFor("GameScreenView");
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()), 0);
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_rv(), 1);
}

// An event that ends while its screen shows takes its play button with it, also from a player who never played it
// and so has nothing to claim: no try, video or ticket goes on a game that counts for nothing.
TEST_F(EventScreenJourney, AnEventThatEndsWhileItsScreenShowsEndsItsPlayButtonWithNothingToClaim) {
    Start();
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    OpenHighScoreScreen();
    ASSERT_EQ(PlayButton(), "playFreeButton");
    ASSERT_FALSE(Record().event_high_score_states().contains(event->UniqueId));
    PassTime(UntilEnd(*event));
    TakeEarlyClaimErrors();
    RunFor(1.5s);
    EXPECT_EQ(TextOf("HighScoreEventScreenView/timeLabel"), Loc::alize("event_ended"));
    EXPECT_EQ(PlayButton(), "endedButton");
}

// A soak found these: the back key a moment after Play took the event's screen away under the cover, the game opened
// over the lobby, and the event's screen that its end led back to had nothing behind it.
TEST_F(EventScreenJourney, TheBackKeyWhileAHighScoreGameOpensWaitsAndTheEventLeadsHomeAfterIt) {
    Start();
    ASSERT_TRUE(HighScoreEvent());
    OpenHighScoreScreen();
    PressBackWhileItOpens("HighScoreEventScreenView/playFreeButton");
    WaitFor("GameScreenView");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("LobbyScreenView"));
    PlayEventGame();
    ContinueToTheEventAndBack("HighScoreEventScreenView");
    EXPECT_TRUE(IsShowing("LobbyScreenView")) << "the event leads home";
    EXPECT_TRUE(CanTouch(WaitFor("eventsTabButton")));
}

TEST_F(EventScreenJourney, TheBackKeyWhileATotalScoreGameOpensLeavesTheEventBehindTheGame) {
    Start();
    OpenEventsTab();
    TapOn("TotalScoreEventTabItem/row");
    WaitFor("TotalScoreEventScreenView");
    RunFor(1.5s);
    PressBackWhileItOpens("TotalScoreEventScreenView/playFreeButton");
    WaitFor("GameScreenView");
    RunFor(1s);
    TapOn("GameScreenView/backButton");
    TapOn("ConfirmDialog/confirmButton"); // to leave the game
    ASSERT_TRUE(RunUntil([] { return IsShowing("TotalScoreEventScreenView"); }, 5s)) << "the game leads back to it";
    RunFor(1.5s);
    PressBack();
    RunFor(1.5s);
    EXPECT_TRUE(IsShowing("LobbyScreenView"));
}

// An event's game is not resigned from the options, as giving it up is asked on the way out, but a turn of it can be
// skipped there.
TEST_F(EventScreenJourney, TheOptionsOfATotalScoreGameSkipATurnAndOfferNoResigning) {
    Start();
    OpenEventsTab();
    TapOn("TotalScoreEventTabItem/row");
    WaitFor("TotalScoreEventScreenView");
    RunFor(1.5s);
    TapOn("TotalScoreEventScreenView/playFreeButton");
    WaitFor("GameScreenView");
    ASSERT_TRUE(WaitForOpenTurn());
    TapOn("GameScreenView/settingsButton");
    WaitFor("GameSettingsOverlay");
    EXPECT_FALSE(IsShowing("GameSettingsOverlay/resignButton"));
    TapOn("GameSettingsOverlay/skipButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(GameScreen().GetRoundNumber(), 2);
}

// A try given up is ended in the save before its loss is reported: killed a moment later, the next start neither has
// the given-up game to play on nor a loss to report again for it.
TEST_F(EventScreenJourney, ATryGivenUpStaysGivenUpThroughACrashAMomentLater) {
    Start();
    ASSERT_TRUE(HighScoreEvent());
    OpenHighScoreScreen();
    TapOn("HighScoreEventScreenView/playFreeButton");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
    const auto letters = [] {
        return Record().local_matches().at(LocalMatchIds::HighScoreEvent).game_state().match_letters();
    };
    const std::string givenUp = letters();
    SaveASecondAgo();
    TapOn("GameScreenView/backButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("HighScoreEventScreenView") && !GameScreenView::Active(); }, 5s));
    ASSERT_EQ(_stats.Of(StatsAction::high_score_event_lose).size(), 1u);
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(Contains(Record().resolved_matches(), std::string(LocalMatchIds::HighScoreEvent)));
    OpenHighScoreScreen();
    if (PlayButton() == "playFreeButton") {
        TapOn("HighScoreEventScreenView/playFreeButton");
        ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
        EXPECT_NE(letters(), givenUp) << "a new try, not the given-up game to play on";
    }
    EXPECT_EQ(_stats.Of(StatsAction::high_score_event_lose).size(), 1u);
}

// A try that has ended has been scored: the back key over its end asks nothing of giving it up, and waits for the
// end's own button.
TEST_F(EventScreenJourney, TheBackKeyOverAnEndedTryAsksNothingOfGivingItUp) {
    Start();
    ASSERT_TRUE(HighScoreEvent());
    OpenHighScoreScreen();
    TapOn("HighScoreEventScreenView/playFreeButton");
    PlayEventGame();
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_TRUE(_stats.Of(StatsAction::high_score_event_lose).empty());
    ContinueToTheEventAndBack("HighScoreEventScreenView");
}

// A game of the event that was begun elsewhere than on the event's screen, as the one that a crash interrupted is
// taken up again, ends on that screen with no screen behind it: back from it is the lobby.
TEST_F(EventScreenJourney, AnEventScreenWithNothingBehindItLeadsBackToTheLobby) {
    Start();
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    RunFor(1s);
    WrapErrors(ServiceLocator::HighScoreEventManager->PlayHighScoreEvent("events_tab", event->UniqueId, false));
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    PlayEventGame();
    ContinueToTheEventAndBack("HighScoreEventScreenView");
    EXPECT_TRUE(IsShowing("LobbyScreenView"));
    EXPECT_FALSE(IsShowing("HighScoreEventScreenView"));
    EXPECT_TRUE(CanTouch(WaitFor("eventsTabButton")));
}

TEST_F(EventScreenJourney, TheGameEndAddsTheMatchToMyBestAndMyTotalInTheEvent) {
    Start();
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 1500, false)));
    ASSERT_TRUE(Await(EventViews::FetchLeaderboard(event))->Me);

    game::LocalMatch local;
    local.set_unique_id(HighScoreEventManager::HighScoreMatchId);
    local.set_local_match_type(game::LocalMatchType::HighScoreEvent);
    local.set_status("Complete");
    local.set_event_id(event->UniqueId);
    game::MatchGameState& state = *local.mutable_game_state();
    state.set_high_score_event_id(event->UniqueId);
    game::MatchGamePlayer& me = *state.add_players();
    me.set_player_id(Player().Id());
    me.set_score(1200);
    state.add_players()->set_player_id(-1); // the board's own bot, as in every local match
    auto& overlay = AddOverlay<EventGameEndOverlay>("UI/MatchEnd/EventGameEndOverlay");
    overlay.Display(ToMatch(local), std::nullopt);
    RunFor(1s);
    EXPECT_EQ(TextOf("EventGameEndOverlay/myScoreLabel"), "1,200");
    EXPECT_EQ(TextOf("EventGameEndOverlay/bestScoreLabel"), "1,500");
    EXPECT_EQ(TextOf("EventGameEndOverlay/totalScoreLabel"), "2,700");
    EXPECT_TRUE(IsShowing("EventGameEndOverlay/continueButton")) << "no rewards to collect first";
}

// The tab follows its events while it shows: one that ends moves under the completed header and offers its prize
// within a second or two, with no tap, and the next one that starts is listed.
TEST_F(EventScreenJourney, TheEventsTabListsWhatRunsMovesAnEventThatEndsWhileItShowsToItsClaimAndPaysItOnce) {
    const EventInstancePtr event = StartAndScoreTheHighScoreEvent();
    ASSERT_TRUE(event);

    OpenEventsTab();
    EXPECT_THAT(VisibleText(*FindView<EventsTabContent>()), testing::HasSubstr(Loc::alize("events_tab_active")));
    EXPECT_TRUE(IsShowing("HighScoreEventTabItem/activeState"));
    EXPECT_TRUE(IsShowing("TotalScoreEventTabItem/activeState")) << "a running event is listed before I play it";

    PassTime(UntilEnd(*event) - 2s);
    RunFor(1s);
    EXPECT_TRUE(IsShowing("HighScoreEventTabItem/activeState"));
    const int coins = Coins();
    ASSERT_TRUE(RunUntil([] { return IsShowing("HighScoreEventTabItem/claimButton"); }, 3s))
        << "the tab, still open, offers the prize of the event that ended";
    TakeEarlyClaimErrors();
    EXPECT_THAT(VisibleText(*FindView<EventsTabContent>()), testing::HasSubstr(Loc::alize("events_tab_complete")));
    const EventInstancePtr next = HighScoreEvent();
    ASSERT_TRUE(next && next->UniqueId != event->UniqueId) << "the next event runs";
    EXPECT_TRUE(IsShowing("HighScoreEventTabItem/activeState")) << "the row of the event that has just started";
    const ScoreEventReward reward = ServiceLocator::HighScoreEventManager->GetRewardForEvent(*event);
    ASSERT_TRUE(reward.RewardTier);
    int prize = 0;
    for (const game::Grant& grant : reward.RewardTier->grants()) {
        prize += grant.grant_subject_id() == KnownETs::Coins ? grant.grant_amount() : 0;
    }

    TapOn("HighScoreEventTabItem/claimButton"); // the chest then covers the row, so no second tap lands
    EXPECT_TRUE(OpenEventChest());
    EXPECT_EQ(Coins(), coins + prize);
    WaitFor("HighScoreEventScreenView");

    // Claimed, the event leaves the tab, and nothing pays twice.
    PressBack();
    RunFor(1.5s);
    EXPECT_FALSE(IsShowing("HighScoreEventTabItem/claimButton"));
    EXPECT_EQ(Coins(), coins + prize);
    EXPECT_FALSE(Record().event_high_score_states().contains(event->UniqueId));
}

// An ended event whose entry goes while the tab shows, as the start's cleanup of events that the service forgot takes
// it, leaves the tab with its claim.
TEST_F(EventScreenJourney, AnEndedEventsRowLeavesTheOpenTabAsItsEntryGoes) {
    const EventInstancePtr event = StartAndScoreTheHighScoreEvent();
    ASSERT_TRUE(event);
    OpenEventsTab();
    PassTime(UntilEnd(*event) + 1s);
    ASSERT_TRUE(RunUntil([] { return IsShowing("HighScoreEventTabItem/claimButton"); }, 3s));
    TakeEarlyClaimErrors();

    Run(EventHighScoreCleanupCommand::Create({.EventIds = {event->UniqueId}}));
    RunFor(2s);
    EXPECT_FALSE(IsShowing("HighScoreEventTabItem/claimButton"));
}

TEST_F(EventScreenJourney, TheEventsTabSaysWhatTheTicketsBesideItsTitleAreFor) {
    Start();
    OpenEventsTab();
    EXPECT_TRUE(IsShowing("EventsTabContent/ticketsNote"));
    EXPECT_EQ(TextOf("EventsTabContent/ticketsNote"), "Ticket: Your way into an event game.");
}

TEST_F(EventScreenJourney, ABoardThatCannotBeFetchedLeavesTheScreenUnblockedWithItsPrizes) {
    Start();
    ASSERT_TRUE(HighScoreEvent());
    Backend().InjectFault("RefreshEventLeaderboard", backend::Fault::Fail, 20);
    OpenHighScoreScreen();
    RunFor(5s);
    EXPECT_FALSE(IsShowing("LoadingScreen/group")) << "the overlay has gone";
    EXPECT_TRUE(IsShowing("HighScoreEventScreenView/rewardState"));
    EXPECT_EQ(PlayButton(), "playFreeButton");
    TapOn("HighScoreEventScreenView/playFreeButton");
    WaitFor("GameScreenView");
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
}

/// A player of each language, on a phone set to it.
class EventScreenLanguageJourney : public InEachLanguage<EventScreenJourney> {};

TEST_P(EventScreenLanguageJourney, TheHighScoreEventsPrizeBandsNameTheirPlacesAloneOrFromFirstToLast) {
    Start();
    OpenHighScoreScreen();
    Look("high-score-event-prizes");
    ExpectRoomy(WaitFor("HighScoreEventScreenView"), "high-score-event-prizes");
    std::vector<std::string> places;
    for (const Ref<GameObject>& band : FindAll("HighScoreEventScreenView/HighScoreEventRewardTier")) {
        places.push_back(Find("rankLabel", *band)->GetComponent<TextLabel>()->Text());
    }
    const auto place = [](int rank) { return StringUtils::GetOrdinal(rank); };
    EXPECT_THAT(places,
                ElementsAre(place(1), place(2), place(3), place(4) + " - " + place(10), place(11) + " - " + place(25)));
}

INSTANTIATE_TEST_SUITE_P(Languages, EventScreenLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
