#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "game/ZorbickGameManager.h"
#include "game/achievements/AchievementsManager.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/rules/MatchState.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventCommands.h"
#include "services/social/events/EventManager.h"
#include "support/game/Achievements.h"
#include "support/game/Duels.h"
#include "support/game/Events.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/events/EventsTab.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/lobby/list/LobbyScrollerView.h"

namespace glimmer::test {
namespace {

/// A score report that names another player than the one signed in.
struct ScoreFor : IncrementScoreEventCommand {
    Json PostBody() const {
        Json body = IncrementScoreEventCommand::PostBody();
        body["PlayerId"] = Victim;
        return body;
    }

    int64_t Victim = 0;
};

class EventJourney : public JourneyTest {
protected:
    // Another feature that the same number of games unlocks would announce itself over the board.
    explicit EventJourney(backend::BackendOptions options = {}) : JourneyTest(std::move(options)) {
        KeepFeaturesOff();
        UseContent({FeatureGate("e_feature_quibbo", false)});
    }

    static GameEventManager& Events() { return *ServiceLocator::Events; }
    static HighScoreEventManager& HighScore() { return *ServiceLocator::HighScoreEventManager; }
    int Requests(const std::string& action) { return Backend().RequestCount("EventAction=" + action); }
    static int Tickets() { return Player().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now()); }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    static bool IsActive(int64_t eventId) {
        const auto active = Events().GetActiveEvents();
        return std::ranges::any_of(active, [&](const EventInstancePtr& event) { return event->UniqueId == eventId; });
    }

    /// Enters the running high-score event's game as its screen would, and plays it to its end by taps. Gives the
    /// game's score.
    static int PlayEventGame(bool isRv) {
        const EventInstancePtr event = HighScore().HasActiveLeaderboard();
        if (!event) {
            throw std::runtime_error("No high-score event runs");
        }
        for (const char* help : {"chest_help_seen", "tile_drag_help_seen"}) {
            Run(SetFlagCommand::Create({.FlagName = help, .FlagValue = 1}));
        }
        WrapErrors(HighScore().PlayHighScoreEvent("events_tab", event->UniqueId, isRv));
        EXPECT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
        const auto isResolved = [] {
            const auto& resolved = Record().resolved_matches();
            return std::ranges::find(resolved, LocalMatchIds::HighScoreEvent) != resolved.end();
        };
        // Every board of the event has five slots, so five turns.
        for (int turn = 0; turn < 5 && WaitForOpenTurn(); ++turn) {
            PlayTurnByTaps();
        }
        EXPECT_TRUE(RunUntil(isResolved));
        // The end is resolved first, and then reported to the event; requests in flight hold the clock still.
        RunFor(3s);
        return RequireMyPlayer(ServiceLocator::ZorbickGameManager->GetGameState(GameScreen().CurrentMatch()).value())
            .score();
    }

    /// Plays a total-score game of the running event up to its last turn, open, with the game saved a second ago.
    /// Empty when that fails.
    EventInstancePtr ReachTheLastTurnOfATotalScoreGame() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "wallet": {"92659": 5},
                       "flags": {"chest_help_seen": 1, "tile_drag_help_seen": 1}})");
        Start();
        SkipFirstTimeMatches();
        auto* const total = ServiceLocator::TotalScoreEventManager.Get();
        EventInstancePtr event = total->HasActiveLeaderboard();
        if (!event) {
            return nullptr;
        }
        WrapErrors(total->PlayTotalScoreEvent("events_tab", event->UniqueId, false));
        if (!RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); })) {
            return nullptr;
        }
        // Every board of the event has five slots, so five turns.
        for (int turn = 0; turn < 4; ++turn) {
            if (!WaitForOpenTurn()) {
                return nullptr;
            }
            PlayTurnByTaps();
        }
        if (!WaitForOpenTurn()) {
            return nullptr;
        }
        SaveASecondAgo();
        return event;
    }

    static int BoardScore(const EventInstance& event) {
        const auto board = event.Leaderboard();
        return board && board->Me ? board->Me->Score : -1;
    }
};

TEST_F(EventJourney, AScoreEventIsEnteredFreeThenByVideoThenByTicketAndPaysItsChestByRank) {
    UseContent({AchievementContent(612001, "PlayHighScoreEvent", {10}),
                AchievementContent(612002, "PlayAnyScoreEvent", {10})});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "wallet": {"92659": 2, "92653": 0}})");
    Start();
    SkipFirstTimeMatches();
    EXPECT_TRUE(Events().GetActiveEvents().empty()) << "the feature is locked";
    EXPECT_EQ(Requests("GlobalRegister"), 0);

    // Unlocking registers once, however many commands follow.
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    for (int i = 0; i < 3; ++i) {
        Run(SetFlagCommand::Create({.FlagName = "poke", .FlagValue = i}));
        RunFor(1s);
    }
    EXPECT_EQ(Requests("GlobalRegister"), 1);
    const EventInstancePtr event = HighScore().HasActiveLeaderboard();
    ASSERT_TRUE(event);
    EXPECT_TRUE(HighScore().HasFreePlay());
    EXPECT_FALSE(event->IsRegistered());

    // The free try: the first action registers, and then scores.
    const int first = PlayEventGame(false);
    EXPECT_EQ(Tickets(), 2);
    EXPECT_EQ(Requests("EventRegister"), 1);
    EXPECT_EQ(Requests("IncrementScore"), first > 0 ? 1 : 0);
    EXPECT_TRUE(event->IsRegistered());
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_tries(), 1);

    const int second = PlayEventGame(true);
    EXPECT_EQ(Tickets(), 2) << "a video game costs no ticket";
    const int third = PlayEventGame(false);
    EXPECT_EQ(Tickets(), 1) << "the third game costs the ticket";
    EXPECT_EQ(Record().event_high_score_states().at(event->UniqueId).num_rv(), 1);
    EXPECT_EQ(Requests("EventRegister"), 1);
    EXPECT_FALSE(HighScore().HasFreePlay());
    for (const int achievement : {612001, 612002}) {
        EXPECT_EQ(AchievementsManager::GetAchievementState(achievement).score(), 3) << "each game is an event game";
    }

    // Only the best game counts, and the board fetched by the update shows it.
    const int best = std::max({first, second, third});
    Await(Events().Service()->GetLeaderboardForEvent(event));
    const int refreshes = Requests("RefreshEventLeaderboard");
    // The update runs every 15 s and fetches a board once it is more than a minute old.
    RunFor(59s);
    EXPECT_EQ(Requests("RefreshEventLeaderboard"), refreshes) << "a fresh board is not fetched";
    RunFor(16s);
    EXPECT_EQ(Requests("RefreshEventLeaderboard"), refreshes + 1);
    EXPECT_EQ(BoardScore(*event), best);

    // The event ends at its end, to the frame.
    Jump(Seconds(event->TimeRemainingToEnd().TotalSeconds() - FrameLength.count()));
    EXPECT_GT(event->TimeRemainingToEnd().TotalSeconds(), 0);
    EXPECT_TRUE(IsActive(event->UniqueId));
    // The game's clock counts whole milliseconds from its synchronisation, so the end is reached within one of them.
    Jump(Seconds(event->TimeRemainingToEnd().TotalSeconds() + 0.001));
    EXPECT_LE(event->TimeRemainingToEnd().TotalSeconds(), 0);
    EXPECT_GT(event->TimeRemainingToEnd().TotalSeconds(), -FrameLength.count());
    EXPECT_FALSE(IsActive(event->UniqueId));
    EXPECT_EQ(Events().GetEndedEvents().at(0)->UniqueId, event->UniqueId);

    // The chest is the tier of the final place, paid once.
    const ScoreEventReward reward = HighScore().GetRewardForEvent(*event);
    ASSERT_GE(reward.RewardedRank, 1);
    const std::map<int, std::pair<int, int>> paidByRank = {{1, {150, 5}}, {2, {100, 4}}, {3, {75, 3}}};
    const auto [gems, tickets] = reward.RewardedRank <= 3    ? paidByRank.at(reward.RewardedRank)
                                 : reward.RewardedRank <= 10 ? std::pair{40, 2}
                                 : reward.RewardedRank <= 25 ? std::pair{20, 1}
                                                             : std::pair{0, 0};
    const Task<> sequence = HighScore().TriggerRewardSequence(event, reward.RewardedRank, reward.RewardTier);
    EXPECT_EQ(OpenEventChest(), gems > 0) << "the chest shows what was paid";
    Await(sequence);
    Await(HighScore().TriggerRewardSequence(event, reward.RewardedRank, reward.RewardTier));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Tickets(), 1 + tickets);
    EXPECT_FALSE(Record().event_high_score_states().contains(event->UniqueId));
    // The feature bar may offer the end a moment before the service has it: that claim is refused and offered again.
    _sandbox.TakeErrors("Failed to retrieve configuration correctly");
    _sandbox.TakeErrors("Automatically closing since we failed to load event rewards");
}

// While an event's game is free, the events tab's badge calls once more than a day has passed since the tab was last
// opened, and never before the tab has been opened at all.
TEST_F(EventJourney, TheEventsTabsBadgeCallsADayAfterTheTabWasOpenedWhileAGameIsFree) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_events_tutorial": 1}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(RunUntil([] { return HighScore().HasFreePlay(); }));
    const auto calls = [] {
        Await(LobbyScreenView::Active()->UpdateTabBadges());
        return IsShowing("LobbyScreenView/eventsTabButton/badgeContainer");
    };
    EXPECT_FALSE(calls()) << "the tab has never been opened";
    TapOn("eventsTabButton");
    TapOn("homeTabButton");
    EXPECT_FALSE(calls()) << "the tab has just been opened";
    for (const auto& [secondsAgo, isCalling] : {std::pair{86400, false}, {86401, true}}) {
        Run(SetTimerCommand::Create({.TimerName = EventsTabContent::EventsTabBadgeTimerFlag,
                                     .TimerValue = GameTime::Now() - TimeSpan::FromSeconds(secondsAgo)}));
        EXPECT_EQ(calls(), isCalling) << "opened " << secondsAgo << " s ago";
    }
}

// While the lobby shows, the events tab's badge calls as the day since the tab was opened runs out, with no tap.
TEST_F(EventJourney, TheEventsTabsBadgeCallsAsTheDaySinceTheTabWasOpenedRunsOut) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_events_tutorial": 1}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(RunUntil([] { return HighScore().HasFreePlay(); }));
    TapOn("eventsTabButton");
    TapOn("homeTabButton");
    constexpr auto Badge = "LobbyScreenView/eventsTabButton/badgeContainer";
    Run(SetTimerCommand::Create({.TimerName = EventsTabContent::EventsTabBadgeTimerFlag,
                                 .TimerValue = GameTime::Now() - TimeSpan::FromSeconds(86400 - 4)}));
    RunFor(2s);
    ASSERT_FALSE(IsShowing(Badge)) << "a day has not passed yet";
    RunFor(4s);
    EXPECT_TRUE(IsShowing(Badge));
}

/// With a high-score event that runs every other three days, so that none follows at once the one that ends.
class EventWithAPauseJourney : public EventJourney {
protected:
    EventWithAPauseJourney()
        : EventJourney(WithEvents("high-score-pause", [](Json& events) {
              for (Json& kind : events["Events"]) {
                  if (kind["TemplateName"] == "high_score_event_dev") {
                      kind["PeriodSeconds"] = 2 * kind["DurationSeconds"].get<int64_t>();
                  }
              }
          })) {}
};

// The lobby's row of a score event's free game goes once the event ends while the lobby shows, with no tap, command or
// match in between, as the rows of the other features go.
TEST_F(EventWithAPauseJourney, TheLobbysRowOfAScoreEventThatEndsWhileItShowsGoes) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_events_tutorial": 1}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(RunUntil([] { return HighScore().HasFreePlay(); }));
    const auto rows = [] {
        return std::ranges::count(FindView<LobbyScrollerView>()->Rows(), LobbyCellType::HighScoreEvent,
                                  &LobbyCellData::Kind);
    };
    ASSERT_TRUE(RunUntil([&] { return rows() == 1; })) << "the running event's row";
    const EventInstancePtr event = HighScore().HasActiveLeaderboard();
    ASSERT_TRUE(event);

    PassTime(Seconds((event->EndsOn - GameTime::Now()).TotalSeconds() - 10));
    RunFor(5s);
    ASSERT_EQ(rows(), 1) << "five seconds before the end";
    PassTime(6s);
    ASSERT_FALSE(HighScore().HasFreePlay()) << "the event has ended";
    RunFor(3s);
    EXPECT_TRUE(IsShowing("LobbyScreenView"));
    EXPECT_EQ(rows(), 0);
}

// A game left open for days forgets, as each day turns, what it kept of score events that the service no longer
// lists, as a start does.
TEST_F(EventJourney, AGameLeftOpenOverMidnightForgetsTheScoreEventsThatAreGone) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    SkipFirstTimeMatches();
    RunFor(31s); // the start's look at the kept events
    constexpr int64_t Gone = 424242;
    (*Record().mutable_event_high_score_states())[Gone].set_event_id(Gone);
    (*Record().mutable_event_total_score_states())[Gone].set_event_id(Gone);
    RunFor(31s);
    ASSERT_TRUE(Record().event_high_score_states().contains(Gone)) << "a day that has not turned";

    const DateTime now = GameTime::NowLocal();
    PassTime(Seconds((now.Date().AddDays(1) - now).TotalSeconds() + 1));
    RunFor(31s);
    EXPECT_FALSE(Record().event_high_score_states().contains(Gone));
    EXPECT_FALSE(Record().event_total_score_states().contains(Gone));
}

TEST_F(EventJourney, TwoPlayersOfOneEventSeeEachOtherOnItsBoard) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    SkipFirstTimeMatches();
    const int64_t maya = Player().Id();
    const int mayas = PlayEventGame(false);

    UseDevice("otto");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    SkipFirstTimeMatches();
    const int ottos = PlayEventGame(false);
    const EventInstancePtr event = HighScore().HasActiveLeaderboard();
    Await(Events().Service()->GetLeaderboardForEvent(event));
    std::map<int64_t, int> rows;
    for (const EventLeaderboardMember& member : event->Leaderboard()->Members) {
        rows[member.PlayerId] = member.Score;
    }
    EXPECT_EQ(rows.at(maya), mayas);
    EXPECT_EQ(rows.at(Player().Id()), ottos);
    EXPECT_GT(rows.size(), 2) << "the pond's own players are on the board too";

    // Otto's device, speaking for Maya, is refused; her score stays hers.
    const BaseEventCommandResponse forged = Await(ServiceLocator::Social->PostCommand(ScoreFor{
        {.EventId = event->UniqueId, .ScoreName = event->Configuration.Scoring.PrimaryScoreName, .Amount = 5000},
        maya}));
    EXPECT_FALSE(forged.Successful);
    EXPECT_EQ(forged.ErrorCode, 1008) << "not allowed";
    _sandbox.TakeErrors("IncrementScore");
    Await(Events().Service()->GetLeaderboardForEvent(event));
    for (const EventLeaderboardMember& member : event->Leaderboard()->Members) {
        if (member.PlayerId == maya) {
            EXPECT_EQ(member.Score, mayas);
        }
    }
}

// A total-score game adds its score to the event as it ends, and the game is saved as resolved before the score goes:
// entered again after a crash a moment later, the event starts a new game rather than ending the old one once more.
// What an event's game counts towards the achievements is saved with the game's end: a crash a moment after the game
// has ended, its end kept and its score sent, no longer loses the count, which nothing books again.
TEST_F(EventJourney, AnEventGameEndedAMomentBeforeACrashKeepsItsAchievementsCount) {
    UseContent({AchievementContent(612001, "PlayHighScoreEvent", {10})});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(RunUntil([] { return HighScore().HasActiveLeaderboard() != nullptr; }, 30s));
    const auto counted = [] { return AchievementsManager::GetAchievementState(612001).score(); };
    SaveASecondAgo();
    PlayEventGame(/*isRv=*/false);
    ASSERT_EQ(counted(), 1);
    KillAMillisecondLater();

    Start();
    RunFor(5s);
    EXPECT_THAT(Record().resolved_matches(), testing::Contains(std::string(LocalMatchIds::HighScoreEvent)));
    EXPECT_EQ(counted(), 1);
}

TEST_F(EventJourney, ATotalScoreGameEndedAMomentBeforeACrashAddsItsScoreOnce) {
    const EventInstancePtr event = ReachTheLastTurnOfATotalScoreGame();
    ASSERT_TRUE(event);
    const auto total = [] { return ServiceLocator::TotalScoreEventManager.Get(); };
    const int before = Requests("IncrementScore");
    PlayTurnByTaps();
    ASSERT_TRUE(RunUntil([&] { return Requests("IncrementScore") > before; }, 10s)) << "the game's score goes out";
    const int score =
        RequireMyPlayer(ServiceLocator::ZorbickGameManager->GetGameState(GameScreen().CurrentMatch()).value()).score();
    KillAMillisecondLater();

    Start();
    WrapErrors(total()->PlayTotalScoreEvent("events_tab", event->UniqueId, false));
    // The game that the crash took back offers its last turn again; a new one, its first.
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps();
    RunFor(10s);
    const EventInstancePtr again = total()->HasActiveLeaderboard();
    ASSERT_TRUE(again);
    Await(Events().Service()->GetLeaderboardForEvent(again));
    EXPECT_EQ(BoardScore(*again), score);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "answered";
}

/// What had become of the score's request when the game was killed.
class EventKillJourney : public EventJourney, public testing::WithParamInterface<backend::Fault> {};

// The game's score is kept in the save of its end. Whatever had become of its request at a crash, the next start
// sends it again under the key that it was kept with, and the event adds it once.
TEST_P(EventKillJourney, ATotalScoreGameEndedAMomentBeforeACrashReachesTheEventOnce) {
    const EventInstancePtr event = ReachTheLastTurnOfATotalScoreGame();
    ASSERT_TRUE(event);
    const auto total = [] { return ServiceLocator::TotalScoreEventManager.Get(); };
    const int before = Requests("IncrementScore");
    KeepTheCloudCopyASecondOld();
    InjectFault("EventAction=IncrementScore", GetParam());
    PlayTurnByTaps();
    ASSERT_TRUE(RunUntil([] { return Record().service_outbox_size() > 0; }, 10s));
    const int score =
        RequireMyPlayer(ServiceLocator::ZorbickGameManager->GetGameState(GameScreen().CurrentMatch()).value()).score();
    ASSERT_GT(score, 0);
    // Killed before the next frame, once the request has reached the backend.
    ASSERT_TRUE(PumpUntil([&] { return Requests("IncrementScore") > before; })) << "the game's score goes out";
    Kill();
    ClearFaults();

    Start();
    RunFor(5s);
    const EventInstancePtr again = total()->HasActiveLeaderboard();
    ASSERT_TRUE(again);
    Await(Events().Service()->GetLeaderboardForEvent(again));
    EXPECT_EQ(BoardScore(*again), score);
    EXPECT_EQ(Record().service_outbox_size(), 0) << "answered";
}

// A request that the backend holds back holds back the frames that end this game, as the harness lets no frame begin
// while one is in flight, until the client gives up on it: the league's and the team's journeys hold one back.
INSTANTIATE_TEST_SUITE_P(WhateverBecameOfTheRequest, EventKillJourney,
                         testing::Values(backend::Fault::Fail, backend::Fault::LoseAnswer), MishapName);

} // namespace
} // namespace glimmer::test
