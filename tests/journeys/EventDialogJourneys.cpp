#include "app/MainGame.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/events/EventRewardCommands.h"
#include "commands/events/ScoreEventCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/TextLabel.h"
#include "game/Deeds.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Events.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/MainScene.h"
#include "ui/events/EventDialogs.h"
#include "ui/events/EventHUD.h"
#include "ui/events/EventViews.h"
#include "ui/events/EventsTutorialDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/interstitials/InterstitialPlanner.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::HasSubstr;

/// With the backend's events and a daily solo event of two score prizes, whose first also pays the first places.
class EventDialogJourney : public JourneyTest {
protected:
    EventDialogJourney() : JourneyTest(WithSoloEvent()) {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }

    static EventInstancePtr Solo() {
        for (const EventInstancePtr& event : ServiceLocator::Events->GetActiveEvents()) {
            if (event->Configuration.Scope.IsSolo()) {
                return event;
            }
        }
        throw std::runtime_error("no solo event runs");
    }
    static EventInstancePtr HighScore() { return ServiceLocator::HighScoreEventManager->HasActiveLeaderboard(); }
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static Seconds UntilEnd(const EventInstance& event) {
        return Seconds((event.EndsOn - GameTime::Now()).TotalSeconds());
    }
    static std::vector<int64_t> HUDEvents() { return FindView<SimpleEventHUD>()->CurrentEventIds(); }
};

TEST_F(EventDialogJourney, AnEndedEventsPrizeShowsByPlaceAndIsBookedOnceAsItsDialogCloses) {
    Start();
    // Enters the high-score event and the solo event, whose first score prize the feature bar claims at once.
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    RunFor(2s);
    const EventInstancePtr solo = Solo();
    EXPECT_EQ(EventViews::HighestThresholdClaimed(*solo), 1);
    EXPECT_FALSE(IsShowing("SoloEventDetailsDialog")) << "a prize whose amount shows is claimed unseen";
    const int gems = Gems();

    PassTime(UntilEnd(*solo) + 2s);
    WaitFor("EventRewardsDialog/hasRewardState");
    EXPECT_THAT(TextOf("EventRewardsDialog/bodyText"), HasSubstr(EventViews::FullName(*solo)));
    EXPECT_THAT(TextOf("EventRewardsDialog/bodyText"), HasSubstr(" 1 "));
    EXPECT_EQ(TextOf("EventRewardsDialog/buttonText"),
              Loc::alize(LocalizationSheet::Events, "Event_RewardsButtonCollect"));
    EXPECT_EQ(TextOf("EventRewardsDialog/quantityLabel"), "120");
    EXPECT_EQ(Gems(), gems) << "nothing is paid before it closes";
    // Counted so far: the score prize, and the end of any other event of mine that ended meanwhile, which paid nothing.
    const std::size_t counted = _stats.Of(StatsAction::event_reward_claimed).size();

    TapOn("EventRewardsDialog/button");
    RunFor(2s);
    EXPECT_EQ(Gems(), gems + 120);
    EXPECT_THAT(Record().claimed_event_rewards(), testing::Contains(solo->UniqueId));
    EXPECT_EQ(_stats.Of(StatsAction::event_reward_claimed).size(), counted + 1);
    RunFor(3s);
    EXPECT_FALSE(IsShowing("EventRewardsDialog")) << "offered once";
    EXPECT_EQ(Gems(), gems + 120);
}

// The service books a score prize and an ended event's prize once, so a crash a moment after either leaves it paid.
TEST_F(EventDialogJourney, PrizesTheServiceBookedAMomentBeforeACrashStayPaid) {
    Start();
    SaveASecondAgo();
    const int gems = Gems();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    ASSERT_TRUE(RunUntil([] { return EventViews::HighestThresholdClaimed(*Solo()) == 1; }));
    ASSERT_EQ(Gems(), gems + 120);
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Gems(), gems + 120) << "the score prize";
    const EventInstancePtr solo = Solo();

    PassTime(UntilEnd(*solo) + 2s);
    WaitFor("EventRewardsDialog/hasRewardState");
    SaveASecondAgo();
    TapOn("EventRewardsDialog/button");
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 240; }));
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Gems(), gems + 240) << "the ended event's prize";
    EXPECT_THAT(Record().claimed_event_rewards(), testing::Contains(solo->UniqueId));
}

// The bar looks for prizes again while a claim is on its way, as the score's commands and the first prize's own end:
// each prize that the score reaches is asked for once, lowest first, and paid once.
TEST_F(EventDialogJourney, AScoreAboveBothPrizesClaimsEachOnceLowestFirst) {
    Start();
    const int gems = Gems();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 9999, false)));
    ASSERT_TRUE(RunUntil([] { return EventViews::HighestThresholdClaimed(*Solo()) == 2; }));
    RunFor(5s);
    EXPECT_EQ(Backend().RequestCount("EventAction=ClaimThresholdRewards"), 2);
    EXPECT_EQ(Record().claimed_event_reward_thresholds().at(Solo()->UniqueId), 2);
    EXPECT_EQ(Gems(), gems + 120 + 40);
    EXPECT_EQ(_stats.Of(StatsAction::event_reward_claimed).size(), 2);
}

// The bar claims a reached prize a moment after the score that reaches it: a solo event's details that are open by
// then show the prize claimed and the score that claimed it, as the bar's button does.
TEST_F(EventDialogJourney, ASoloEventsOpenDetailsShowThePrizeThatTheBarClaimsMeanwhile) {
    Start();
    const EventInstancePtr solo = Solo();
    WrapErrors(SoloEventDetailsDialog::Display(solo));
    WaitFor("SoloEventDetailsDialog/thresholdProgressAmount");
    EXPECT_FALSE(IsShowing("SoloEventDetailsDialog/thresholdRewardClaimedState"));

    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    ASSERT_TRUE(RunUntil([&] { return EventViews::HighestThresholdClaimed(*solo) == 1; }));
    RunFor(1s);
    EXPECT_TRUE(IsShowing("SoloEventDetailsDialog/thresholdRewardClaimedState"));
    EXPECT_THAT(TextOf("SoloEventDetailsDialog/thresholdProgressAmount"), HasSubstr(FormatGrouped(3200)));
}

TEST_F(EventDialogJourney, ARefusedClaimClosesUnseenAndIsOfferedAgain) {
    Start();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 1000, false)));
    const EventInstancePtr solo = Solo();
    Backend().InjectFault("ClaimRewards", backend::Fault::Refuse, 1);
    PassTime(UntilEnd(*solo) + 2s);
    RunFor(0.2s);
    EXPECT_EQ(_sandbox.TakeErrors("Automatically closing since we failed to load event rewards"), 1);
    _sandbox.TakeErrors("Failed to retrieve configuration correctly");
    // The new day's commands have the bar offer the ended prizes again at once: what is booked by then, a claim that
    // the service took booked.
    EXPECT_LE(std::ssize(Record().claimed_event_rewards()), Backend().RequestCount("EventAction=ClaimRewards") - 1)
        << "nothing booked by the refused claim";
    WaitFor("EventRewardsDialog/hasRewardState");
    TapOn("EventRewardsDialog/button");
    RunFor(1s);
    EXPECT_THAT(Record().claimed_event_rewards(), testing::Contains(solo->UniqueId));
}

// The bar's claim of an ended event's prize is answered once the player has gone into a game: the prize shows nothing
// over the game, waits unbooked for the lobby, and is paid once there.
TEST_F(EventDialogJourney, AnEndedEventsPrizeAnsweredOnceThePlayerIsInAGameWaitsForTheLobby) {
    Start();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    RunFor(2s);
    const EventInstancePtr solo = Solo();
    const int gems = Gems();
    ASSERT_NO_FATAL_FAILURE(AskThenGoIntoAGameWhileHeld("EventAction=ClaimRewards", backend::Fault::HoldAnswer,
                                                        [&] { PassTime(UntilEnd(*solo) + 2s); }));

    RunFor(3s);
    EXPECT_TRUE(GameScreenView::Active());
    EXPECT_FALSE(IsShowing("EventRewardsDialog")) << VisibleText();
    EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen()) << "nothing unseen takes the back key";
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(Contains(Record().claimed_event_rewards(), solo->UniqueId));

    TapOn("GameScreenView/backButton");
    WaitFor("EventRewardsDialog/hasRewardState");
    EXPECT_EQ(TextOf("EventRewardsDialog/quantityLabel"), "120");
    TapOn("EventRewardsDialog/button");
    RunFor(3s);
    EXPECT_EQ(Gems(), gems + 120);
    EXPECT_THAT(Record().claimed_event_rewards(), testing::Contains(solo->UniqueId));
    EXPECT_FALSE(IsShowing("EventRewardsDialog")) << "offered once";
}

// The service marks the prize collected and every answer is lost: the prize is offered again, and the claim sent again
// under its deed's key is told the prize, which is paid once.
TEST_F(EventDialogJourney, AnEndedEventsPrizeWhoseAnswersWereLostIsOfferedAgainAndPaidOnce) {
    Start();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    RunFor(2s);
    const EventInstancePtr solo = Solo();
    const int gems = Gems();
    Backend().InjectFault("EventAction=ClaimRewards", backend::Fault::LoseAnswer);
    PassTime(UntilEnd(*solo) + 2s);
    RunFor(2s);
    EXPECT_GE(_sandbox.TakeErrors("Automatically closing since we failed to load event rewards"), 1);
    Backend().ClearFaults();
    EXPECT_TRUE(TookError("Failed to load"));
    _sandbox.TakeErrors("Failed to retrieve configuration correctly");
    EXPECT_EQ(Gems(), gems);

    WaitFor("EventRewardsDialog/hasRewardState");
    EXPECT_EQ(TextOf("EventRewardsDialog/quantityLabel"), "120") << "the prize of the claim that the service took";
    TapOn("EventRewardsDialog/button");
    RunFor(2s);
    EXPECT_EQ(Gems(), gems + 120);
    EXPECT_THAT(Record().claimed_event_rewards(), testing::Contains(solo->UniqueId));
    EXPECT_FALSE(Deeds::Find(EventViews::PrizeDeed(solo->UniqueId))) << "booked with the prize";
    RunFor(3s);
    EXPECT_FALSE(IsShowing("EventRewardsDialog"));
    EXPECT_EQ(Gems(), gems + 120);
}

TEST_F(EventDialogJourney, ARefusedTierClaimIsLoggedPaysNothingAndIsNotAskedForAgain) {
    Start();
    Backend().InjectFault("ClaimThresholdRewards", backend::Fault::Refuse, 1);
    const int gems = Gems();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    RunFor(2s);
    EXPECT_TRUE(TookError("Failed to claim reward threshold for event id"));
    EXPECT_TRUE(
        TookError("Failed to claim event reward for tier 1 our existing high tier was 0 and our score was 3200"));
    EXPECT_EQ(EventViews::HighestThresholdClaimed(*Solo()), 1) << "the tier is not asked for again";
    RunFor(30s);
    EXPECT_EQ(Backend().RequestCount("EventAction=ClaimThresholdRewards"), 1);
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(IsShowing("SoloEventDetailsDialog"));
}

// The service grants a score tier and every answer is lost, and the game is killed before it hears: the next start's
// look sends the claim again under its deed's key, is told that it was granted, and pays the tier once.
TEST_F(EventDialogJourney, ATierWhoseAnswersWereLostIsPaidOnceByTheStartAfterAKill) {
    Start();
    const int gems = Gems();
    Backend().InjectFault("ClaimThresholdRewards", backend::Fault::LoseAnswer);
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    RunFor(2s);
    EXPECT_TRUE(TookError("Failed to load"));
    _sandbox.TakeErrors("Failed to claim reward threshold for event id");
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Record().pending_deeds_size(), 1) << "kept until its answer comes";

    Backend().ClearFaults();
    KillAMillisecondLater();
    Start();
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 120; })) << "paid at the start";
    EXPECT_EQ(EventViews::HighestThresholdClaimed(*Solo()), 1);
    EXPECT_EQ(Record().pending_deeds_size(), 0);
    RunFor(30s);
    EXPECT_EQ(Gems(), gems + 120) << "once";
}

// The planner's choice of event rewards (92716) opens the first ended event whose prize waits, and its answer is the
// dialog's. Played on the second day, whose solo event ends before that day's high-score event.
TEST_F(EventDialogJourney, ThePlannersEventRewardsOpenTheWaitingPrizeAndPayItOnce) {
    Start();
    PassTime(UntilEnd(*Solo()) + 2s);
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 1000, false)));
    const EventInstancePtr solo = Solo();
    ASSERT_LT(solo->EndsOn, HighScore()->EndsOn);
    // Another dialog holds off the feature bar, which would offer the prize itself; the planner's opens over it.
    EventsTutorialDialog::Display();
    WaitFor("EventsTutorialDialog");
    PassTime(UntilEnd(*solo) + 2s);
    RunFor(1s);
    EXPECT_THAT(ServiceLocator::Events->CheckForClaimableEvents(false), testing::ElementsAre(solo->UniqueId));
    const int gems = Gems();
    const auto offer = [] {
        return InterstitialPlanner::Display(
            InterstitialPlanner::Wrap({true, "lobby_auto_pop"}, "lobby_auto_pop", KnownETs::FeatureEvents), true);
    };

    const Task<bool> shown = offer();
    WaitFor("EventRewardsDialog/hasRewardState");
    EXPECT_EQ(FindAll("EventRewardsDialog").size(), 1u) << "the feature bar offers it no second time";
    EXPECT_THAT(TextOf("EventRewardsDialog/bodyText"), HasSubstr(EventViews::FullName(*solo)));
    EXPECT_EQ(TextOf("EventRewardsDialog/quantityLabel"), "120");
    EXPECT_EQ(Gems(), gems) << "nothing is paid before it closes";
    TapOn("EventRewardsDialog/button");
    EXPECT_TRUE(Await(shown));
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 120);
    EXPECT_THAT(Record().claimed_event_rewards(), testing::Contains(solo->UniqueId));
    EXPECT_TRUE(FindOrNull(Record().forced_presentations(), KnownETs::FeatureEvents));

    // Nothing waits any more: the same choice opens nothing, and answers no.
    EXPECT_FALSE(Await(offer()));
    TapOn("EventsTutorialDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("EventRewardsDialog"));
    EXPECT_EQ(Gems(), gems + 120);
}

TEST_F(EventDialogJourney, AComingEventsDialogCountsDownToItsStartThenToItsEndAndClosesAtItsEnd) {
    Start();
    EventInstancePtr coming;
    for (const EventInstancePtr& event : ServiceLocator::Events->GetUpcomingEvents()) {
        coming = event->Configuration.Scope.IsSolo() ? event : coming;
    }
    ASSERT_TRUE(coming);
    WrapErrors(EventNotRegisteredDialog::Display(coming));
    RunFor(1s);
    EXPECT_TRUE(IsShowing("EventNotRegisteredDialog/startingInTimer"));
    EXPECT_FALSE(IsShowing("EventNotRegisteredDialog/oKButton"));
    EXPECT_FALSE(IsShowing("EventNotRegisteredDialog/endingInTimer"));

    PassTime(Seconds((coming->StartsOn - GameTime::Now()).TotalSeconds()));
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("EventNotRegisteredDialog/oKButton"));
    EXPECT_TRUE(IsShowing("EventNotRegisteredDialog/endingInTimer"));
    EXPECT_FALSE(IsShowing("EventNotRegisteredDialog/startingInTimer"));

    PassTime(UntilEnd(*coming));
    RunFor(0.5s);
    EXPECT_FALSE(IsShowing("EventNotRegisteredDialog"));
}

TEST_F(EventDialogJourney, TheFeatureBarKeepsARunningEventAndItsDetailsMarkAnEndAsSeenOnce) {
    Start();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 1000, false)));
    RunFor(1s);
    const EventInstancePtr first = ServiceLocator::Events->GetActiveEvents().at(0);
    EXPECT_THAT(HUDEvents(), testing::ElementsAre(first->UniqueId)) << "one button: the first running event";
    EXPECT_TRUE(IsShowing("SimpleEventHUD"));

    const EventInstancePtr event = HighScore();
    WrapErrors(EventDetailsDialog::Display(event));
    RunFor(1s);
    EXPECT_TRUE(IsShowing("EventDetailsDialog/eventActiveState"));
    PassTime(UntilEnd(*event));
    RunFor(1s);
    EXPECT_TRUE(IsShowing("EventDetailsDialog/eventOverState"));
    EXPECT_FALSE(IsShowing("EventDetailsDialog/eventActiveState"));
    EXPECT_THAT(TextOf("EventDetailsDialog/rulesText"), HasSubstr(EventViews::FullName(*event)));
    const std::string flag = fmt::format("{}_OverSeen", event->UniqueId);
    EXPECT_EQ(Player().GetFlag(flag), 1);
    EXPECT_TRUE(EventViews::IsEndSeen(*event));
}

// The level screen's score widget: my score in the first running event that I am in, a point more with each that
// arrives, the event's dialog at a tap, and nothing on a daily level.
TEST_F(EventDialogJourney, TheScoreWidgetShowsMyScoreInARunningEventCountsPointsAndOpensItsDialog) {
    Start();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 1460, false)));
    RunFor(1s);

    auto& daily = AddOverlay<EventHUDScore>("UI/Events/EventHUDScore");
    daily.Init(EventHUDScore::LevelType::Daily);
    RunFor(0.2s);
    EXPECT_FALSE(IsShowing("EventHUDScore/displayContainer")) << "no event on a daily level";
    daily.DestroyImmediate();

    EventInstancePtr mine;
    for (const EventInstancePtr& event : ServiceLocator::Events->GetActiveEvents()) {
        if (!mine && event->IsRegistered() && event->HasStarted() && !event->HasEnded()) {
            mine = event;
        }
    }
    ASSERT_TRUE(mine);
    ASSERT_GT(EventViews::MyScore(*mine), 0);
    auto& widget = AddOverlay<EventHUDScore>("UI/Events/EventHUDScore");
    widget.Init(EventHUDScore::LevelType::Progression);
    RunFor(0.2s);
    EXPECT_EQ(TextOf("EventHUDScore/amountLabel"), FormatGrouped(EventViews::MyScore(*mine)));
    widget.ReceiveSingleScoreDoober(0);
    widget.ReceiveSingleScoreDoober(1);
    RunFor(0.5s);
    EXPECT_EQ(TextOf("EventHUDScore/amountLabel"), FormatGrouped(EventViews::MyScore(*mine) + 2));

    TapOn("EventHUDScore/displayContainer");
    const std::string dialog = mine->Configuration.Scope.IsSolo() ? "SoloEventDetailsDialog" : "EventDetailsDialog";
    WaitFor(dialog);
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing(dialog));

    // The event ends while the widget shows, and it says so.
    PassTime(UntilEnd(*mine) + 1s);
    RunFor(1.5s);
    EXPECT_EQ(TextOf("EventHUDScore/amountLabel"), Loc::alize("event_hud_over"));
}

/// The solo event whose first prize, reached at 3000 points, does not say how much it pays: the bar shows its details
/// once it has claimed it.
class HiddenPrizeJourney : public JourneyTest {
protected:
    HiddenPrizeJourney() : JourneyTest(WithSoloEvent(/*highScorePrizes=*/false, /*hideFirstPrizesAmount=*/true)) {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static void Score() {
        ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false)));
    }
};

TEST_F(HiddenPrizeJourney, AClaimedPrizeThatHidesItsAmountShowsItsEventsDetailsOnce) {
    Start();
    const int gems = Gems();
    ASSERT_NO_FATAL_FAILURE(Score());
    WaitFor("SoloEventDetailsDialog/thresholdRewardClaimedState");
    EXPECT_EQ(Gems(), gems + 120);
    PressBack();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("SoloEventDetailsDialog")) << "shown once";
    EXPECT_EQ(Gems(), gems + 120);
}

// The claim is answered once the player has gone into a game: the prize is paid, and its details stay away from the
// game.
TEST_F(HiddenPrizeJourney, APrizeAnsweredOnceThePlayerIsInAGameIsPaidAndShowsNothingOverIt) {
    Start();
    const int gems = Gems();
    ASSERT_NO_FATAL_FAILURE(AskThenGoIntoAGameWhileHeld("ClaimThresholdRewards", backend::Fault::HoldAnswer, [&] {
        WrapErrors(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 3200, false));
    }));
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 120; }));
    RunFor(3s);
    EXPECT_TRUE(GameScreenView::Active());
    EXPECT_FALSE(IsShowing("SoloEventDetailsDialog")) << VisibleText();
    EXPECT_EQ(Gems(), gems + 120);
}

/// With an event of the service's own that has no button here, as the daily boards, the team events and the journey
/// have none, listed first and starting two days in: the catalog puts it ahead of the events that have a button.
class AbsenceEventJourney : public JourneyTest {
protected:
    AbsenceEventJourney()
        : JourneyTest(WithEvents("buttonless-first", [](Json& events) {
              Json buttonless;
              for (const Json& kind : events["Events"]) {
                  if (kind["TemplateName"] == "daily_best_turn_dev") {
                      buttonless = kind;
                  }
              }
              buttonless["TemplateName"] = "weekend_best_turn";
              buttonless["IdBase"] = 200000000;
              buttonless["AnchorUnix"] = 1773360000; // two days after the first start
              buttonless["PeriodSeconds"] = 604800;
              buttonless["DurationSeconds"] = 259200;
              events["Events"].insert(events["Events"].begin(), buttonless);
          })) {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }
    static std::vector<int64_t> HUDEvents() { return FindView<SimpleEventHUD>()->CurrentEventIds(); }
};

// A jump of days in one frame, as a phone that slept: the event on show has ended, and the next one in the catalog
// has no button. The second jump outlasts the game's longest life: the game starts again once the lobby has nothing
// open over it, and loads.
TEST_F(AbsenceEventJourney, ALongAbsenceFillsTheFeatureBarOnlyWithEventsThatHaveAButtonAndARestartLoads) {
    Start();
    RunFor(1s);
    ASSERT_FALSE(HUDEvents().empty());
    const MainGame* const firstRoot = MainGame::Instance.Get();
    for (const Seconds away : {Seconds(80h), Seconds(static_cast<long>(MainGame::MaxLifeTimeSeconds))}) {
        Jump(away);
        RunFor(1s);
        WaitUntilLoaded();
        RunFor(2s);
        ASSERT_FALSE(HUDEvents().empty()) << "a running event with a button has the place";
        for (const int64_t id : HUDEvents()) {
            const EventInstancePtr event = ServiceLocator::Events->GetEvent(id);
            ASSERT_TRUE(event);
            EXPECT_FALSE(event->Configuration.Presentation.HudIconPrefab.empty()) << event->TemplateName;
        }
        EXPECT_TRUE(IsShowing("SimpleEventHUD"));
        EXPECT_TRUE(IsShowing("LobbyScreenView"));
    }
    for (int closing = 0; closing < 5 && ServiceLocator::UI->IsDialogOpen(); ++closing) {
        PressBack();
        RunFor(1s);
    }
    ASSERT_TRUE(RunUntil([&] { return MainGame::Instance.Get() != firstRoot; }, 10s));
    WaitUntilLoaded();
    EXPECT_TRUE(IsShowing("LobbyScreenView"));
}

/// The high-score event pays its first ten places from the service: [0..0], [1..2] and [3..9], 0 being the first.
class PrizedEventJourney : public JourneyTest {
protected:
    PrizedEventJourney() : JourneyTest(WithSoloEvent(/*highScorePrizes=*/true)) {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }
};

/// The high-score event's place, which both the service's rewards dialog and the event's own claim on the events tab
/// pay, is paid once, by the first to claim it, and the tab that shows under the dialog follows its claim at once.
class PaidOncePlaceJourney : public PrizedEventJourney {
protected:
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    /// Enters the high-score event with a score of the fourth to tenth places, and leaves the events tab open as the
    /// event ends. The solo event that the same score enters has had its end booked, so that only the high-score
    /// event's prize is offered.
    EventInstancePtr EndTheEventOverTheOpenTab() {
        Start();
        const EventInstancePtr event = ServiceLocator::HighScoreEventManager->HasActiveLeaderboard();
        Run(EventHighScoreBeginCommand::Create({.EventId = event->UniqueId}));
        EXPECT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 1460, false)));
        for (const EventInstancePtr& running : ServiceLocator::Events->GetActiveEvents()) {
            if (running->Configuration.Scope.IsSolo()) {
                Run(LogEventRewardClaimedCommand::Create({.EventId = running->UniqueId, .Threshold = -1}));
            }
        }
        TapOn("eventsTabButton");
        RunFor(1s);
        PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds()) + 1s);
        return event;
    }

    void TakeRefusedClaims() {
        RunFor(1s);
        _sandbox.TakeErrors("Automatically closing since we failed to load event rewards");
        _sandbox.TakeErrors("Failed to retrieve configuration correctly");
    }

    /// The tab's claim and the chest it opens, when the tab offers it.
    static void ClaimOnTheTab() {
        if (IsShowing("HighScoreEventTabItem/claimButton")) {
            TapOn("HighScoreEventTabItem/claimButton");
            EXPECT_TRUE(OpenEventChest());
            RunFor(2s);
        }
    }
};

TEST_F(PaidOncePlaceJourney, ThePlaceThatTheRewardsDialogPaidIsNoLongerClaimedOnTheTabNorAfterACrash) {
    const EventInstancePtr event = EndTheEventOverTheOpenTab();
    const int gems = Gems();
    WaitFor("EventRewardsDialog/hasRewardState");
    ASSERT_EQ(TextOf("EventRewardsDialog/quantityLabel"), "25");
    SaveASecondAgo();
    TapOn("EventRewardsDialog/button");
    RunFrames(2);
    EXPECT_EQ(Gems(), gems + 25);
    EXPECT_FALSE(IsShowing("HighScoreEventTabItem/claimButton")) << "the tab follows the dialog's claim at once";
    ClaimOnTheTab();
    EXPECT_EQ(Gems(), gems + 25);

    KillAMillisecondLater();
    Start();
    TapOn("eventsTabButton");
    RunFor(3s);
    EXPECT_FALSE(IsShowing("EventRewardsDialog"));
    ClaimOnTheTab();
    EXPECT_EQ(Gems(), gems + 25) << "the crash a moment after the claim left the place paid once";
    EXPECT_FALSE(Record().event_high_score_states().contains(event->UniqueId));
}

// The service refuses the dialog's claims for a while, as it refuses one that comes a moment before it has closed the
// event, so the tab's claim comes first.
TEST_F(PaidOncePlaceJourney, ThePlaceThatTheTabPaidIsNotPaidAgainByTheRewardsDialogAfterACrash) {
    Backend().InjectFault("EventAction=ClaimRewards", backend::Fault::Refuse);
    const EventInstancePtr event = EndTheEventOverTheOpenTab();
    const int gems = Gems();
    ASSERT_TRUE(RunUntil([] { return IsShowing("HighScoreEventTabItem/claimButton"); }, 3s));
    TakeRefusedClaims();
    SaveASecondAgo();
    ClaimOnTheTab();
    ASSERT_EQ(Gems(), gems + 40);
    TakeRefusedClaims();
    Backend().ClearFaults();
    KillAMillisecondLater();
    Start();
    ASSERT_EQ(Gems(), gems + 40) << "the tab's claim outlives a crash a moment later";

    // Neither the dialog that the feature bar would open nor one that was on its way with the service's claim pays.
    RunFor(3s);
    EXPECT_FALSE(IsShowing("EventRewardsDialog"));
    WrapErrors(EventRewardsDialog::Display(event->UniqueId));
    RunFor(3s);
    EXPECT_FALSE(IsShowing("EventRewardsDialog/hasRewardState")) << "it closes unseen";
    if (IsShowing("EventRewardsDialog/hasRewardState")) {
        TapOn("EventRewardsDialog/button");
        RunFor(1s);
    }
    EXPECT_EQ(Gems(), gems + 40);
    EXPECT_THAT(ServiceLocator::Events->CheckForClaimableEvents(false),
                testing::Not(testing::Contains(event->UniqueId)));
}

TEST_F(PrizedEventJourney, EachRowOfTheBoardShowsThePrizeOfItsPlaceAndTheEleventhNone) {
    Start();
    // Two days into the next event, the pond's bots have played.
    PassTime(60h);
    const EventInstancePtr event = ServiceLocator::HighScoreEventManager->HasActiveLeaderboard();
    ASSERT_TRUE(event);
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 1, false)));
    WrapErrors(EventDetailsDialog::Display(event));
    WaitFor("EventDetailsDialog");
    RunFor(2s);
    ASSERT_TRUE(event->Leaderboard());
    ASSERT_GE(event->Leaderboard()->Members.size(), 11u);
    RecyclingList& list = *Find("EventDetailsDialog/leaderboardContents")->GetComponent<RecyclingList>();
    const auto prizeOfRow = [&](int row) -> std::string {
        Await(list.JumpToDataIndex(row));
        RunFrames(2);
        const Ref<ListCell> cell = list.GetCellViewAtDataIndex(row);
        if (!cell) {
            return "<no cell>";
        }
        const Ref<GameObject> label = Find("rewardLabel", *cell);
        return label ? label->GetComponent<TextLabel>()->Text() : "none";
    };
    const std::pair<int, const char*> table[] = {{0, "150"}, {1, "80"}, {2, "80"}, {3, "25"}, {9, "25"}, {10, "none"}};
    for (const auto& [row, prize] : table) {
        EXPECT_EQ(prizeOfRow(row), prize) << "position " << row;
    }
}

} // namespace
} // namespace glimmer::test
