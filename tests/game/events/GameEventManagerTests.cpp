#include "app/Registry.h"
#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "common/ProtoJson.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "game/events/EventFacade.h"
#include "game/events/GameEventManager.h"
#include "game/events/ScoreEventManager.h"
#include "meta/tutorial/ViewRequirementsManager.h"
#include "platform/NotificationCenter.h"
#include "platform/StandIn.h"
#include "player/Player.h"
#include "services/social/events/EventManager.h"
#include "simulation/Enqueue.h"
#include "support/LoopbackServer.h"
#include "support/game/Grants.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

class GameEventManagerTest : public SocialTest {
protected:
    GameEventManagerTest() { ServiceLocator::Events.Emplace().Init(); }

    static GameEventManager& Events() { return *ServiceLocator::Events; }

    static void Unlock() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
        Await(Enqueue(SetFlagCommand::Create({.FlagName = "any", .FlagValue = 1})));
        RunFor(1s);
    }

    static EventInstancePtr HighScoreEvent() {
        for (const EventInstancePtr& event : Events().GetActiveEvents()) {
            if (event->Configuration.Scope.IsHighScore()) {
                return event;
            }
        }
        return nullptr;
    }

    int Requests(const std::string& action) const { return _backend.RequestCount("EventAction=" + action); }

    static int MyScore(const EventInstance& event) {
        const EventState* state = Events().Service()->Me()->GetEventState(event.UniqueId);
        return state ? ValueOr(state->Scores, "points", 0) : -1;
    }
};

TEST_F(GameEventManagerTest, UnlockingRegistersOnceAndTheFirstActionEntersAndThenScores) {
    EXPECT_TRUE(Events().GetActiveEvents().empty()) << "locked";
    EXPECT_FALSE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 100, false)));
    EXPECT_EQ(Requests("GlobalRegister"), 0);

    Unlock();
    Unlock();
    EXPECT_EQ(Requests("GlobalRegister"), 1);
    EXPECT_TRUE(Events().Service()->HasRegistered());
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    EXPECT_FALSE(event->IsRegistered());

    EXPECT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 900, false)));
    EXPECT_EQ(Requests("EventRegister"), 1);
    EXPECT_EQ(Requests("IncrementScore"), 1);
    EXPECT_TRUE(event->IsRegistered());
    EXPECT_EQ(MyScore(*event), 900);
    // An action that no event counts registers nothing and sends nothing.
    EXPECT_FALSE(Await(EventFacade::LogAction(EventActionType::PlayWord, {}, 5, false)));
    EXPECT_EQ(Requests("IncrementScore"), 1);
    EXPECT_EQ(EventFacade::HasRelevantAction(EventActionType::HighScoreEvent), event);

    // Refused by the service, the score is put back, so the next difference is taken from what the service has.
    _backend.InjectFault("IncrementScore", backend::Fault::Refuse, 1);
    EXPECT_FALSE(Await(Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 300, false)));
    EXPECT_EQ(MyScore(*event), 900);
    EXPECT_TRUE(Await(Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 50, true)));
    EXPECT_EQ(MyScore(*event), 900) << "a board of best games keeps its best, against an override too";
}

// A lesson may wait for a timed event: the views' requirements count the running events, all or those of one name.
TEST_F(GameEventManagerTest, ViewRequirementsCountTheRunningEvents) {
    if (!ServiceLocator::ViewRequirements) {
        ServiceLocator::ViewRequirements.Emplace();
    }
    const ViewRequirementsManager& view = *ServiceLocator::ViewRequirements;
    const auto running = [&view](std::string_view check, int amount, std::string_view name = "") {
        return view.CheckRequirement(ParseProtoJson<game::Requirement>(
            fmt::format(R"({{"requirementType": "EventActiveRequirement", "checkType": "{}", "checkAmount": {},
                             "checkSubject": "{}"}})",
                        check, amount, name)));
    };
    EXPECT_FALSE(running("GreaterThan", 0)) << "none runs while the events are locked";
    EXPECT_TRUE(running("EqualTo", 0));

    Unlock();
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    const int all = static_cast<int>(Events().GetActiveEvents().size());
    EXPECT_TRUE(running("EqualTo", all));
    EXPECT_TRUE(running("NotEqualTo", 0, event->TemplateName));
    EXPECT_FALSE(running("NotEqualTo", 0, "e_no_such_event"));
    EXPECT_FALSE(running("GreaterThan", 0, ToUpper(event->TemplateName))) << "the name is matched exactly";

    const auto set = ParseProtoJson<game::RequirementSet>(fmt::format(
        R"({{"unlock": [{{"requirementType": "EventActiveRequirement", "checkType": "LessThan", "checkAmount": {}}},
                        {{"requirementType": "Unachieveable"}}]}})",
        all));
    const RequirementResult unlocked = view.CheckVisibleAndUnlocked(set);
    EXPECT_FALSE(unlocked);
    EXPECT_EQ(unlocked.FirstFailedRequirement, &set.unlock(0));
    EXPECT_TRUE(view.CheckVisibility(set));
    EXPECT_FALSE(view.CheckSkip(set)) << "no list to skip by";
}

// A score that gets no answer stays in the save, and the device goes on from it, as the service will have it: it is
// sent again after a wait under its key. One that the service refuses leaves the save and is put back.
TEST_F(GameEventManagerTest, AnUnansweredScoreIsKeptAndSentAgainAndARefusedOneIsLetGo) {
    Unlock();
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event);
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 900, false)));
    const auto kept = [] { return Player().Record().service_outbox_size(); };
    EXPECT_EQ(kept(), 0) << "answered";

    _backend.InjectFault("IncrementScore", backend::Fault::Fail);
    EXPECT_TRUE(Await(Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 100, false)));
    EXPECT_TRUE(TookError("after 3 attempts"));
    EXPECT_EQ(MyScore(*event), 1000);
    ASSERT_EQ(kept(), 1);
    EXPECT_EQ(Player().Record().service_outbox(0).event_score().amount(), 100);
    const int sent = Requests("IncrementScore");
    _backend.ClearFaults();
    RunFor(Seconds(ServiceOutbox::FirstRetrySeconds + 5));
    EXPECT_EQ(Requests("IncrementScore"), sent + 1);
    EXPECT_EQ(kept(), 0);
    RunFor(Seconds(ServiceOutbox::LastRetrySeconds));
    EXPECT_EQ(Requests("IncrementScore"), sent + 1) << "nothing more";
    Await(Events().Service()->GetLeaderboardForEvent(event));
    EXPECT_EQ(event->Leaderboard()->Me->Score, 1000);

    _backend.InjectFault("IncrementScore", backend::Fault::Refuse, 1);
    EXPECT_FALSE(Await(Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 300, false)));
    EXPECT_EQ(MyScore(*event), 1000);
    EXPECT_EQ(kept(), 0);
}

// On the backend, whichever of two reports on their way at once is refused, the device holds what the service
// holds, and the next best game brings the service to it.
TEST_F(GameEventManagerTest, OfTwoReportsAtOnceTheRefusedOneLeavesTheDeviceWithTheServicesScore) {
    Unlock();
    HighScoreEventManager& highScore = ServiceLocator::HighScoreEventManager.Emplace();
    ASSERT_TRUE(Await(highScore.SubmitLeaderboardScore(900)));
    const EventInstancePtr event = highScore.HasActiveLeaderboard();
    ASSERT_TRUE(event);
    _backend.InjectFault("IncrementScore", backend::Fault::Refuse, 1);
    const Task<bool> first = Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 20, false);
    const Task<bool> second = Events().RecordScoreAction(EventActionType::HighScoreEvent, {}, 50, false);
    EXPECT_NE(Await(first), Await(second)) << "one refused, one taken";
    Await(Events().Service()->GetLeaderboardForEvent(event));
    EXPECT_EQ(MyScore(*event), event->Leaderboard()->Me->Score);

    ASSERT_TRUE(Await(highScore.SubmitLeaderboardScore(1000)));
    Await(Events().Service()->GetLeaderboardForEvent(event));
    EXPECT_EQ(event->Leaderboard()->Me->Score, 1000);
    EXPECT_EQ(MyScore(*event), 1000);
}

TEST_F(GameEventManagerTest, AHighScoreEventSendsOnlyImprovementsAndATotalScoreEventEveryScore) {
    Unlock();
    HighScoreEventManager& highScore = ServiceLocator::HighScoreEventManager.Emplace();
    TotalScoreEventManager& totalScore = ServiceLocator::TotalScoreEventManager.Emplace();
    const EventInstancePtr event = highScore.HasActiveLeaderboard();
    ASSERT_TRUE(event);
    EXPECT_TRUE(highScore.HasFreePlay()) << "no entry yet";
    GivePlayer(
        fmt::format(R"({{"eventHighScoreStates": {{"{0}": {{"eventId": "{0}", "numTries": 1}}}}}})", event->UniqueId));
    EXPECT_FALSE(highScore.HasFreePlay()) << "the one free try is used";

    const std::pair<int, int> games[] = {{900, 900}, {850, 0}, {1000, 100}};
    int sent = 0;
    for (const auto& [score, difference] : games) {
        Await(highScore.SubmitLeaderboardScore(score));
        sent += difference > 0;
        EXPECT_EQ(Requests("IncrementScore"), sent) << score;
    }
    EXPECT_EQ(MyScore(*event), 1000);
    Await(Events().Service()->GetLeaderboardForEvent(event));
    EXPECT_EQ(event->Leaderboard()->Me->Score, 1000);

    const EventInstancePtr total = totalScore.HasActiveLeaderboard();
    ASSERT_TRUE(total);
    Await(totalScore.SubmitLeaderboardScore(300));
    Await(totalScore.SubmitLeaderboardScore(200));
    EXPECT_EQ(MyScore(*total), 500);

    // Entries of events that the service no longer lists go at the first update.
    GivePlayer(R"({"eventHighScoreStates": {"77": {"eventId": "77"}}})");
    highScore.Update();
    EXPECT_EQ(Player().Record().event_high_score_states().size(), 1);
    EXPECT_TRUE(Player().Record().event_high_score_states().contains(event->UniqueId));
}

TEST_F(GameEventManagerTest, AnEventsStatsTakeThePlaceAndScoreFromTheLoadedBoard) {
    Unlock();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 900, false)));
    const EventInstancePtr event = HighScoreEvent();
    Await(Events().Service()->GetLeaderboardForEvent(event));
    ASSERT_TRUE(event->Leaderboard() && event->Leaderboard()->Me);
    const StatsProperties properties = GetEventProperties(*event);
    EXPECT_EQ(properties.at(StatsProp::position), StatValue(event->Leaderboard()->Me->Rank));
    EXPECT_EQ(properties.at(StatsProp::points), StatValue(900));
    EXPECT_EQ(properties.at(StatsProp::reward_tier), StatValue(0));
}

TEST_F(GameEventManagerTest, TheUpdateFetchesOnlyBoardsOlderThanAMinute) {
    Unlock();
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::HighScoreEvent, {}, 10, false)));
    const EventInstancePtr event = HighScoreEvent();
    ASSERT_TRUE(event->Leaderboard()) << "registering loads the board";
    RunFor(45s);
    EXPECT_EQ(Requests("RefreshEventLeaderboard"), 0);
    RunFor(30s);
    EXPECT_EQ(Requests("RefreshEventLeaderboard"), 1);
    EXPECT_EQ(event->Leaderboard()->Me->Score, 10);
}

/// A service that answers as the test says: the start-up with the events given, refused threshold claims for the
/// tiers listed, and an empty success for the rest.
class ScriptedEventServiceTest : public SocialTest {
protected:
    void StartWith(const Json& eventInit, std::vector<int> refusedTiers = {}) {
        UseServicesAt(_server.Url());
        const Json me = {{"PlayerId", 7}, {"AppId", 98}, {"ScreenName", "A"}, {"AvatarUrl", "Avatar:Fox"}};
        _server.Enqueue({.Body = Json{{"Successful", true}, {"CurrentPlayer", me}, {"EventInit", eventInit}}.dump()});
        _server.Handle([refusedTiers](const LoopbackServer::Request& request) {
            const bool isClaim = request.Target.find("ClaimThresholdRewards") != std::string::npos;
            const int tier = isClaim ? SafeGetInt(ParseJson(request.Body), "ThresholdClaimed") : 0;
            const bool refused = std::ranges::find(refusedTiers, tier) != refusedTiers.end();
            // A claim is saved at once, and the save asks whether the storage session still holds.
            return LoopbackServer::Reply{.Body = Json{{"Successful", !refused}, {"SessionValid", true}}.dump()};
        });
        _social = std::make_shared<SocialManager>();
        ASSERT_TRUE(Await(_social->Init(SocialArgsFor(_me))).Successful);
        ServiceLocator::Social = _social;
        GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "wallet": {"92653": 0}})");
        ServiceLocator::Events.Emplace().Init();
    }

    std::vector<int> ClaimedTiers() const {
        std::vector<int> tiers;
        for (const auto& request : _server.Requests()) {
            if (request.Target.find("ClaimThresholdRewards") != std::string::npos) {
                tiers.push_back(SafeGetInt(ParseJson(request.Body), "ThresholdClaimed"));
            }
        }
        return tiers;
    }

    /// A running or ended solo event whose tiers end at these scores and pay these grants each, 10 gems unless told.
    static Json SoloEvent(int64_t id, std::vector<int> tierEnds, bool hasEnded = false, bool isTeam = false,
                          const Json& grants = {{{"grantType", "ResourceGrant"},
                                                 {"grantAmount", 10},
                                                 {"grantSubjectId", "e_resource_gems"}}}) {
        const int64_t now = ToUnixSeconds(ServiceLocator::Time->GetGameTime());
        Json tiers = Json::array();
        for (const int end : tierEnds) {
            tiers.push_back({{"ThresholdType", 0},
                             {"StartThreshold", 0},
                             {"EndThreshold", end},
                             {"Rewards", {{"Grants", grants}}}});
        }
        Json configuration = {
            {"Registration", {{"Ruleset", R"({"Actions": ["PlayWord"]})"}}},
            {"Scope", {{"Solo", Json::object()}}},
            {"Scoring", {{"PrimaryScoreName", "points"}, {"Ruleset", R"({"Actions": ["PlayWord"]})"}}},
            {"Presentation", Json::object()},
            {"RewardStructure", {{"Tiers", tiers}}}};
        if (isTeam) {
            configuration["TeamConfig"] = Json::object();
        }
        return {{"UniqueId", id},
                {"StartsOn", now - 100},
                {"EndsOn", hasEnded ? now - 1 : now + 3600},
                {"TemplateName", "solo"},
                {"Configuration", configuration}};
    }

    static Json State(int64_t id, int score) {
        return {{"EventId", id}, {"Scores", {{"points", score}}}, {"HighestThresholdClaimed", 0}};
    }

    LoopbackServer _server;
};

TEST_F(ScriptedEventServiceTest, ReachedTiersAreClaimedOneACallLowestFirstAndARefusalPaysNothing) {
    StartWith({{"MyEventState",
                {{"PlayerId", 7},
                 {"ParticipantId", 1},
                 {"Registered", true},
                 {"ActiveEventState", {State(1, 250), State(2, 90)}}}},
               {"Catalog", {{"ActiveEvents", {SoloEvent(1, {100, 200, 300}), SoloEvent(2, {50})}}}}},
              {2});
    const auto first = Await(ServiceLocator::Events->CheckForClaimableThresholdRewards());
    EXPECT_EQ(first.size(), 2);
    EXPECT_EQ(first.at(1).EndThreshold, 100);
    EXPECT_EQ(Player().GetCoins(Now()), 20);
    EXPECT_EQ(Player().Record().claimed_event_reward_thresholds().at(1), 1);
    EXPECT_EQ(_stats.Of(StatsAction::event_reward_claimed).size(), 2);

    // The service refuses tier 2: nothing is paid, and it is not asked for again; tier 3 is out of reach.
    EXPECT_TRUE(Await(ServiceLocator::Events->CheckForClaimableThresholdRewards()).empty());
    EXPECT_TRUE(
        TookError("Failed to claim event reward for tier 2 our existing high tier was 1 and our score was 250"));
    EXPECT_TRUE(TookError("Failed to claim reward threshold for event id 1 threshold 2"));
    EXPECT_TRUE(Await(ServiceLocator::Events->CheckForClaimableThresholdRewards()).empty());
    EXPECT_EQ(ClaimedTiers(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(Player().GetCoins(Now()), 20);
}

// The stats name an event by its primary score and tell where the player stands: the tier claimed and the score from
// the service's state, the place and the score from the board once it is loaded.
TEST_F(ScriptedEventServiceTest, AnEventsStatsTellTheTierAndScoreOfThePlayersEntry) {
    Json claimedOne = State(1, 250);
    claimedOne["HighestThresholdClaimed"] = 1;
    StartWith({{"MyEventState",
                {{"PlayerId", 7}, {"ParticipantId", 1}, {"Registered", true}, {"ActiveEventState", {claimedOne}}}},
               {"Catalog", {{"ActiveEvents", {SoloEvent(1, {100}), SoloEvent(2, {50})}}}}});
    const auto propertiesOf = [](int64_t id) {
        return GetEventProperties(*ServiceLocator::Social->Events()->Catalog()->Find(id));
    };
    EXPECT_EQ(propertiesOf(1), (StatsProperties{{StatsProp::id, int64_t{1}},
                                                {StatsProp::event_template, "solo"},
                                                {StatsProp::event_type, "points"},
                                                {StatsProp::reward_tier, 1},
                                                {StatsProp::points, 250}}));
    EXPECT_EQ(propertiesOf(2), (StatsProperties{{StatsProp::id, int64_t{2}},
                                                {StatsProp::event_template, "solo"},
                                                {StatsProp::event_type, "points"},
                                                {StatsProp::points, 0}}))
        << "not entered";

    // Without a primary score the kind is the first scoring action's, and without either there is none.
    EventInstance unnamed;
    unnamed.Configuration.Scoring.ScoringActions = {{.ActionType = EventActionType::DailyWins},
                                                    {.ActionType = EventActionType::PlayWord}};
    EXPECT_EQ(GetEventProperties(unnamed).at(StatsProp::event_type), StatValue("DailyWins"));
    unnamed.Configuration.Scoring.ScoringActions.clear();
    EXPECT_FALSE(GetEventProperties(unnamed).contains(StatsProp::event_type));
}

// A tier pays what the service wrote into it, as the service wrote it: a chest of a loot table, opened as often as the
// tier says, and a grant that names no amount.
TEST_F(ScriptedEventServiceTest, AReachedTierPaysALootTableChestIntoTheWallet) {
    UseContent({R"({"entityTemplateId": "e_loot_pond_chest", "components": {"lootTable": {"rolls": [
        {"rollCount": 1, "rollType": "All", "outcomes": [
            {"grants": [{"grantType": "ResourceGrant", "grantAmount": 7, "grantSubjectId": "e_resource_gems"}]}]}]}}})"});
    const Json grants = {{{"grantType", "LootTableGrant"}, {"grantAmount", 3}, {"grantSubjectId", "e_loot_pond_chest"}},
                         {{"grantType", "ResourceGrant"}, {"grantSubjectId", "e_resource_gems"}}};
    StartWith({{"MyEventState",
                {{"PlayerId", 7}, {"ParticipantId", 1}, {"Registered", true}, {"ActiveEventState", {State(1, 250)}}}},
               {"Catalog", {{"ActiveEvents", {SoloEvent(1, {100}, false, false, grants)}}}}});
    const auto claimed = Await(ServiceLocator::Events->CheckForClaimableThresholdRewards());
    ASSERT_EQ(claimed.size(), 1);
    EXPECT_EQ(ClaimedTiers(), (std::vector<int>{1}));
    EXPECT_EQ(Player().GetCoins(Now()), 21) << "three chests of 7 gems, and none for the grant without an amount";
}

// The bar may look again while a claim is on its way: each look waits for the one before, so that the service, which
// takes a tier only above the highest it has granted, hears the tiers lowest first and each once.
TEST_F(ScriptedEventServiceTest, LooksThatOverlapClaimEachReachedTierOnceInTurn) {
    StartWith({{"MyEventState",
                {{"PlayerId", 7}, {"ParticipantId", 1}, {"Registered", true}, {"ActiveEventState", {State(1, 250)}}}},
               {"Catalog", {{"ActiveEvents", {SoloEvent(1, {100, 200, 300})}}}}});
    const auto first = ServiceLocator::Events->CheckForClaimableThresholdRewards();
    const auto second = ServiceLocator::Events->CheckForClaimableThresholdRewards();
    EXPECT_EQ(Await(first).at(1).EndThreshold, 100);
    const auto third = ServiceLocator::Events->CheckForClaimableThresholdRewards();
    EXPECT_EQ(Await(second).at(1).EndThreshold, 200);
    EXPECT_TRUE(Await(third).empty()) << "tier 3 is out of reach";
    EXPECT_EQ(ClaimedTiers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Player().GetCoins(Now()), 20);
    EXPECT_EQ(Player().Record().claimed_event_reward_thresholds().at(1), 2);
}

TEST_F(ScriptedEventServiceTest, EndedEventsAreClaimableOnceByTheirKind) {
    StartWith(
        {{"MyEventState",
          {{"PlayerId", 7},
           {"ParticipantId", 1},
           {"Registered", true},
           {"ActiveEventState", {State(1, 5), State(2, 5), State(3, 5), State(9, 5)}}}},
         {"Catalog", {{"ActiveEvents", {SoloEvent(1, {}, true), SoloEvent(2, {}, true, true), SoloEvent(3, {})}}}}});
    EXPECT_EQ(ServiceLocator::Events->CheckForClaimableEvents(false), std::vector<int64_t>{1});
    EXPECT_EQ(ServiceLocator::Events->CheckForClaimableEvents(true), std::vector<int64_t>{2});
    GivePlayer(R"({"claimedEventRewards": ["1"]})");
    EXPECT_TRUE(ServiceLocator::Events->CheckForClaimableEvents(false).empty());
}

/// A high-score event of the service, from and to these Unix seconds.
/// An event that the high-score action scores; its scope type says what kind of board it is.
Json HighScoreEvent(int64_t id, int64_t starts, int64_t ends, const char* scopeType = "HighScore") {
    return {{"UniqueId", id},
            {"StartsOn", starts},
            {"EndsOn", ends},
            {"TemplateName", "high_score_event"},
            {"Configuration",
             {{"Registration", {{"Ruleset", R"({"Actions": ["HighScoreEvent"]})"}}},
              {"Scope", {{"Global", {{"Type", scopeType}}}}},
              {"Scoring", {{"PrimaryScoreName", "points"}, {"Ruleset", R"({"Actions": ["HighScoreEvent"]})"}}},
              {"Presentation", Json::object()},
              {"RewardStructure", {{"Tiers", Json::array()}}}}}};
}

/// An event's service that keeps the player's score as the board's kind says and refuses the reports of one amount.
class ScoreKeepingEventServiceTest : public ScriptedEventServiceTest {
protected:
    void StartAt(int score, int refusedAmount, bool keepsBest = true) {
        const int64_t now = ToUnixSeconds(ServiceLocator::Time->GetGameTime());
        StartWith(
            {{"MyEventState",
              {{"PlayerId", 7}, {"ParticipantId", 1}, {"Registered", true}, {"ActiveEventState", {State(5, score)}}}},
             {"Catalog",
              {{"ActiveEvents", {HighScoreEvent(5, now - 100, now + 3600, keepsBest ? "HighScore" : "TotalScore")}}}}});
        _held = score;
        _refusedAmount = refusedAmount;
        _server.Handle([this, refusedAmount, keepsBest](const LoopbackServer::Request& request) {
            bool taken = true;
            if (request.Target.find("IncrementScore") != std::string::npos) {
                const Json body = ParseJson(request.Body);
                const int amount = SafeGetInt(body, "Amount");
                taken = amount != refusedAmount;
                if (taken) {
                    const int told = SafeGetBool(body, "OverrideScore") ? amount : _held + amount;
                    _held = keepsBest ? std::max(_held, told) : told;
                }
            }
            return LoopbackServer::Reply{.Body = Json{{"Successful", taken}, {"SessionValid", true}}.dump()};
        });
        ServiceLocator::HighScoreEventManager.Emplace();
    }

    static int DeviceScore() {
        return ValueOr(ServiceLocator::Events->Service()->Me()->GetEventState(5)->Scores, "points", -1);
    }

    /// Sends a report of the amount that the service refuses and, while it is on its way, one that the service takes.
    void ReportRefusedAndTaken(bool isRefusedAnOverride, int takenAmount, bool isTakenAnOverride) {
        GameEventManager& events = *ServiceLocator::Events;
        const Task<bool> refused =
            events.RecordScoreAction(EventActionType::HighScoreEvent, {}, _refusedAmount, isRefusedAnOverride);
        const Task<bool> taken =
            events.RecordScoreAction(EventActionType::HighScoreEvent, {}, takenAmount, isTakenAnOverride);
        EXPECT_FALSE(Await(refused));
        EXPECT_TRUE(Await(taken));
    }

    /// That the service holds the score, and the device holds what the service does.
    void ExpectHeld(int score) const {
        EXPECT_EQ(_held, score);
        EXPECT_EQ(DeviceScore(), score);
    }

    /// A best game sent after the reports is the score on both sides.
    void ExpectABestGameOf(int score) {
        ASSERT_TRUE(Await(ServiceLocator::HighScoreEventManager->SubmitLeaderboardScore(score)));
        ExpectHeld(score);
    }

    /// The score that the service holds, and the amount whose reports it refuses.
    int _held = 0;
    int _refusedAmount = 0;
};

// Two reports of one event on their way at once, the first refused: the device takes back only what was refused, and
// holds what the service holds, so that the next best game sends what it adds to that.
TEST_F(ScoreKeepingEventServiceTest, ARefusedReportTakesBackOnlyItsOwnScore) {
    StartAt(900, 20);
    ReportRefusedAndTaken(false, 50, false);
    ExpectHeld(950);
    ExpectABestGameOf(1000);
    EXPECT_EQ(Player().Record().service_outbox_size(), 0);
}

// On a board that takes an override as it is, an override that comes after a refused report has replaced the score:
// nothing is taken back from it. One that is refused itself takes back only what it changed.
TEST_F(ScoreKeepingEventServiceTest, AnOverrideReplacesWhatARefusedReportWouldHaveTakenBack) {
    StartAt(900, 20, /*keepsBest=*/false);
    ReportRefusedAndTaken(false, 300, true);
    ExpectHeld(300);
    ReportRefusedAndTaken(true, 40, false);
    ExpectHeld(340);
}

// A board of best games keeps its best against a lower override, so a report refused before it is still taken back:
// the device never holds more than the service.
TEST_F(ScoreKeepingEventServiceTest, OnABoardOfBestGamesALowerOverrideLeavesTheBestAndARefusalIsTakenBack) {
    StartAt(900, 20);
    ReportRefusedAndTaken(false, 300, true);
    ExpectHeld(900);
    ExpectABestGameOf(1000);
}

class ScoreEventReminderTest : public ScriptedEventServiceTest {
protected:
    /// The reminders of a high-score event with an entry of the player, as the minute (Unix time / 60) at which each
    /// fires, and whether it tells of the "end" or of a "start".
    std::vector<std::pair<int64_t, std::string>> RemindersOf(int64_t starts, int64_t ends) {
        Registry::InstallFeatures();
        UseTimeZone("UTC");
        Environment::Load();
        StartWith({{"MyEventState", {{"PlayerId", 7}, {"ParticipantId", 1}}},
                   {"Catalog", {{"ActiveEvents", {HighScoreEvent(5, starts, ends)}}}}});
        GivePlayer(R"({"eventHighScoreStates": {"5": {"eventId": "5", "numTries": 1}}})");
        ServiceLocator::LocalNotifs.Emplace().Init();
        ServiceLocator::HighScoreEventManager.Emplace().Init();
        StandIn<DesktopNotificationCenter>().Scheduled.clear();
        ServiceLocator::LocalNotifs->DoFullSchedule();
        std::vector<std::pair<int64_t, std::string>> reminders;
        for (const auto& [id, notification] : StandIn<DesktopNotificationCenter>().Scheduled) {
            const std::string& text = notification.Text;
            if (text.find("High Score Hop") != std::string::npos) {
                const auto seconds =
                    std::chrono::duration_cast<std::chrono::seconds>(notification.FireTime.time_since_epoch());
                reminders.emplace_back((seconds.count() + 30) / 60,
                                       text.find("has begun") != std::string::npos ? "start" : "end");
            }
        }
        std::ranges::sort(reminders);
        return reminders;
    }

    static int64_t Minute(int day, int hour, int minute = 0) {
        return ToUnixSeconds(DateTime::Utc(2026, 3, day, hour, minute)) / 60;
    }

    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(Clock::DeviceUtc().time_since_epoch()).count();
    }
};

TEST_F(ScoreEventReminderTest, AnEventRemindsOfItsEndAndOfNewStartsOnEvenDaysInTheAfternoon) {
    // It is Wednesday 11 March, 12:00. The event began yesterday at 9:00 and lasts 32 hours, so its starts fall at
    // 17:00, and at 17:00 of the next five even days a new one is announced.
    const int64_t noon = ToUnixSeconds(DateTime::Utc(2026, 3, 11, 12));
    const std::vector<std::pair<int64_t, std::string>> expected = {
        {Minute(11, 16, 30), "end"}, {Minute(12, 17), "start"}, {Minute(14, 17), "start"},
        {Minute(16, 17), "start"},   {Minute(18, 17), "start"}, {Minute(20, 17), "start"}};
    EXPECT_EQ(RemindersOf(noon - 27 * 3600, noon + 5 * 3600), expected);
}

TEST_F(ScoreEventReminderTest, AnEndingFortyMinutesAwayIsRemindedInTen) {
    const int64_t now = Now();
    const auto reminders = RemindersOf(now - 8 * 3600, now + 40 * 60);
    ASSERT_FALSE(reminders.empty());
    EXPECT_EQ(reminders.front().first, (now + 10 * 60 + 30) / 60);
    EXPECT_EQ(reminders.front().second, "end");
}

TEST_F(ScoreEventReminderTest, AnEndingLessThanThirtyFiveMinutesAwayIsNotReminded) {
    const int64_t now = Now();
    const auto reminders = RemindersOf(now - 8 * 3600, now + 34 * 60);
    EXPECT_EQ(reminders.size(), 5);
    for (const auto& [minute, kind] : reminders) {
        EXPECT_EQ(kind, "start");
    }
}

} // namespace
} // namespace glimmer::test
