/*
 * Shows the screens, dialogs, lobby cells and HUD of the score events in a world that runs a
 * high-score, a total-score and a solo event. Tests find the running instance through HighScore,
 * TotalScore or Solo, put points in with Score, and then open the view on that instance. Scoring
 * goes through EventFacade as an action of one kind, which is why a high-score action also moves
 * the solo event on. Where an event has to end, the test holds its instance first and then moves
 * the clock past its end.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/events/ScoreEventCommands.h"
#include "gallery/Gallery.h"
#include "game/LocalMatches.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"
#include "support/Finger.h"
#include "support/game/Events.h"
#include "support/game/Grants.h"
#include "support/game/Rewards.h"
#include "ui/MainScene.h"
#include "ui/events/EventDialogs.h"
#include "ui/events/EventGameEndOverlay.h"
#include "ui/events/EventHUD.h"
#include "ui/events/EventScreens.h"
#include "ui/events/EventViews.h"
#include "ui/events/EventsTutorialDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer::test {
namespace {

class EventJourney : public GalleryWorld {
protected:
    // The world is built with the solo event and high-score prizes from the start. The player has
    // the tutorial flags set, so those introductions count as seen.
    EventJourney() : GalleryWorld(WithSoloEvent(/*highScorePrizes=*/true)) {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }
};

class EventGallery : public GalleryOn<EventJourney> {
protected:
    static EventInstancePtr HighScore() { return ServiceLocator::HighScoreEventManager->HasActiveLeaderboard(); }
    static EventInstancePtr TotalScore() { return ServiceLocator::TotalScoreEventManager->HasActiveLeaderboard(); }
    static EventInstancePtr Solo() {
        // Returns the first active event with a solo scope. It throws when there is none, so
        // callers never get a null instance.
        for (const EventInstancePtr& event : ServiceLocator::Events->GetActiveEvents()) {
            if (event->Configuration.Scope.IsSolo()) {
                return event;
            }
        }
        throw std::runtime_error("no solo event");
    }

    /// Enters the running events of the kind and scores in them.
    static void Score(EventActionType action, int score) {
        // A refused score throws instead of asserting, because an assertion would leave only this
        // helper and the test would go on to show a view without the score.
        if (!Await(EventFacade::LogAction(action, {}, score, false))) {
            throw std::runtime_error("the score was not taken");
        }
    }

    static void ShowScreen(const char* screenId, EventInstancePtr event) {
        // The instance travels in the screen's arguments, so the caller chooses which event the
        // screen is about.
        ServiceLocator::UI->ActiveScene->ShowScreen(screenId, BaseEventScreenView::Args{.EventInstance = event});
        RunFor(2s);
    }
};

TEST_F(EventGallery, HighScoreEventScreenView) {
    Start();
    ShowScreen(MainScene::HighScoreEventScreenViewId, HighScore());
    Picture("prizes");
    // The first picture is taken before the player has begun or scored. The begin command and the
    // score of 1460 follow, and the screen is opened again to show the entry.
    Run(EventHighScoreBeginCommand::Create({.EventId = HighScore()->UniqueId}));
    Score(EventActionType::HighScoreEvent, 1460);
    ShowScreen(MainScene::HighScoreEventScreenViewId, HighScore());
}

TEST_F(EventGallery, TotalScoreEventScreenView) {
    Start();
    ShowScreen(MainScene::TotalScoreEventScreenViewId, TotalScore());
    Picture("prizes");
    // Unlike the high-score test, this one scores with no begin command before it.
    Score(EventActionType::TotalScoreEvent, 7350);
    ShowScreen(MainScene::TotalScoreEventScreenViewId, TotalScore());
}

TEST_F(EventGallery, EventDetailsDialog) {
    Start();
    Score(EventActionType::HighScoreEvent, 1460);
    WrapErrors(EventDetailsDialog::Display(HighScore()));
    RunFor(2s);
}

TEST_F(EventGallery, SoloEventDetailsDialog) {
    Start();
    Score(EventActionType::HighScoreEvent, 1850);
    WrapErrors(SoloEventDetailsDialog::Display(Solo()));
}

// Open as the feature bar claims the first prize.
TEST_F(EventGallery, SoloEventDetailsDialogClaimed) {
    Start();
    // The dialog is opened before the score is logged, so it has to take in the change while it is
    // on screen.
    WrapErrors(SoloEventDetailsDialog::Display(Solo()));
    Score(EventActionType::HighScoreEvent, 3200);
}

TEST_F(EventGallery, EventNotRegisteredDialog) {
    Start();
    EventInstancePtr coming;
    for (const EventInstancePtr& event : ServiceLocator::Events->GetUpcomingEvents()) {
        // The loop does not stop at a match, so the last upcoming total-score event is kept: with
        // two of them, the second is used. With none, coming stays null and the assertion below
        // ends the test.
        coming = event->Configuration.Scope.IsTotalScore() ? event : coming;
    }
    ASSERT_TRUE(coming);
    WrapErrors(EventNotRegisteredDialog::Display(coming));
    RunFor(1s);
    Picture("coming");
    PressBack();
    // The same dialog for an event that is already running, in which this test has logged no
    // score.
    WrapErrors(EventNotRegisteredDialog::Display(TotalScore()));
}

TEST_F(EventGallery, EventRewardsDialog) {
    Start();
    Score(EventActionType::HighScoreEvent, 9999);
    // Held before the clock moves, because Solo searches only the active events and would throw
    // once this one had ended.
    const EventInstancePtr solo = Solo();
    // The time left plus one second lands just past the end: with 600 seconds to go, the clock
    // moves 601.
    PassTime(Seconds((solo->EndsOn - GameTime::Now()).TotalSeconds()) + 1s);
    WrapErrors(EventRewardsDialog::Display(solo->UniqueId));
    RunFor(2s);
}

TEST_F(EventGallery, EventsTutorialDialog) {
    Start();
    EventsTutorialDialog::Display();
}

TEST_F(EventGallery, EventsTabContent) {
    Start();
    Run(EventHighScoreBeginCommand::Create({.EventId = HighScore()->UniqueId}));
    Score(EventActionType::HighScoreEvent, 1460);
    FindView<LobbyScreenView>()->OpenTab("events");
    RunFor(2s);
}

// The tab left open as its high-score event ends: the event moves under the completed header with its prize, and
// the next events run once the prizes are collected.
TEST_F(EventGallery, EventsTabContentAsItsEventEnds) {
    Start();
    // Kept for the whole test, since HighScore asks for the active board and the end time is still
    // needed further down.
    const EventInstancePtr event = HighScore();
    Run(EventHighScoreBeginCommand::Create({.EventId = event->UniqueId}));
    Score(EventActionType::HighScoreEvent, 1460);
    FindView<LobbyScreenView>()->OpenTab("events");
    RunFor(2s);
    Picture("running");
    PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() + 1));
    RunFor(3s);
    Picture("prize");
    // The prizes' dialogs open over the tab, one for each kind; back collects each.
    for (int dialog = 0; dialog < 2; ++dialog) {
        PressBack();
        RunFor(3s);
    }
}

TEST_F(EventGallery, SimpleEventHUD) {
    Start();
    Score(EventActionType::HighScoreEvent, 1460);
    RunFor(2s);
    WaitFor("SimpleEventHUD");
}

TEST_F(EventGallery, EventGameEndOverlay) {
    Start();
    Score(EventActionType::HighScoreEvent, 1500);
    // The leaderboard is fetched before the overlay is made, so that its standings are already at
    // hand.
    Await(EventViews::FetchLeaderboard(HighScore()));
    game::LocalMatch local;
    local.set_unique_id(HighScoreEventManager::HighScoreMatchId);
    local.set_status("Complete");
    local.set_event_id(HighScore()->UniqueId);
    // The event's id is set twice, on the match itself and here in its game state.
    local.mutable_game_state()->set_high_score_event_id(HighScore()->UniqueId);
    game::MatchGamePlayer& me = *local.mutable_game_state()->add_players();
    me.set_player_id(Player().Id());
    // Below the 1500 logged above, so this match does not beat the player's best in the event.
    me.set_score(1200);
    local.mutable_game_state()->add_players()->set_player_id(-1); // the board's own bot, as in every local match
    local.set_local_match_type(game::LocalMatchType::HighScoreEvent);
    game::ResolvedMatchCommandResult result;
    *result.add_rewards() = MakeResourceGrant(KnownETs::Coins, 12);
    *result.add_rewards() = MakeResourceGrant(KnownETs::Xp, 30);
    auto& overlay = AddOverlay<EventGameEndOverlay>("UI/MatchEnd/EventGameEndOverlay");
    overlay.Display(ToMatch(local), result);
    RunFor(2s);
    Picture("rewards");
    TapOn("EventGameEndOverlay/collectButton");
    RunFor(4s);
}

TEST_F(EventGallery, EventHUDScore) {
    Start();
    Score(EventActionType::HighScoreEvent, 1460);
    auto& score = AddOverlay<EventHUDScore>("UI/Events/EventHUDScore");
    score.CenterInParent();
    // Init sets the level type before the single point arrives, so the score has its form by the
    // time it counts up.
    score.Init(EventHUDScore::LevelType::Progression);
    score.ReceiveSingleScoreDoober(1);
}

TEST_F(EventGallery, LobbyEventCellView) {
    Start();
    RunFor(2s);
}

TEST_F(EventGallery, EventCarouselView) {
    UseContent({FeatureGate("e_feature_lobby_carousel", true)});
    SetVariant("carousel", 1);
    Start();
    RunFor(2s);
    // Waits in steps of four seconds, eight at most, so the event's page gets up to 32 seconds to
    // come round. If it is already showing, the loop does not run at all.
    for (int turn = 0; turn < 8 && !IsShowing("EventCarouselView"); ++turn) {
        RunFor(4s); // the carousel turns by itself
    }
    WaitFor("EventCarouselView");
}

} // namespace
} // namespace glimmer::test
