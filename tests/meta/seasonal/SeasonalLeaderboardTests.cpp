/*
 * Plays a season bound to a leaderboard event against a local server that stands in for the social
 * service. Signing in delivers the event catalog, a start-up of the seasons picks the event that
 * covers the season and stores its id in the player record, and after the end the manager asks for
 * the board to learn the player's place. Service, social manager and event manager have to be set
 * up in that order before the seasons start. Whether an outcome is still due depends on the
 * record, so asking about it can itself change the next answer.
 */
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/leaderboards/DailyLeaderboardCommands.h"
#include "common/Json.h"
#include "common/Timestamps.h"
#include "game/events/GameEventManager.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "support/LoopbackServer.h"
#include "support/game/Grants.h"
#include "support/game/SocialTest.h"
#include "support/game/TestBackend.h"

namespace glimmer::test {
namespace {

// The same template id as the winter season's, turned by the fixture's content into a single week
// in March.
constexpr int Spring = 611001;
constexpr int64_t Covering = 15;

// Unix seconds for a day and hour of March 2026 in UTC, the unit of the catalog's start and end
// times.
int64_t Unix(int day, int hour = 0) {
    return ToUnixSeconds(DateTime::Utc(2026, 3, day, hour));
}

/// A seasonal leaderboard from 10 to 17 March, over a social service that lists the events the test gives and answers
/// a board refresh with the rows of `BoardRows`, by player id; the player is 7.
class SeasonalLeaderboardTest : public SocialTest {
protected:
    // The 604800 seconds are seven days, so the season runs from 10 March to 17 March, both at
    // midnight UTC.
    SeasonalLeaderboardTest() {
        UseContent({R"({"entityTemplateId": 96435, "components": {"feature": {"requirements": {"unlock": []}}}})",
                    R"({"entityTemplateId": 611001, "components": {"feature": {"requirements": {"unlock": []}},
                        "seasonalAchievement": {"eventType": "SeasonalAchievementEventType_Leaderboard",
                            "repeatYearly": false, "durationSeconds": 604800,
                            "startDate": {"year": 2026, "month": 3, "day": 10, "type": "DateType_Utc"},
                            "validEventTemplateNames": ["spring_board"]}}})"});
    }

    /// Not seasonal, of another name, starting after the season, ending before it; then two that span it, of which
    /// the first listed is taken. The spanning one's bounds are the season's own.
    static Json Catalog() {
        // The order matters, since events 15 and 16 both qualify and the first is expected. Event
        // 13 starts six hours late and event 14 ends a day early, while 15 matches both bounds
        // exactly, which shows that equal bounds are enough.
        return Json::array(
            {Event(11, "spring_board", Unix(9), Unix(18), /*isSeasonal=*/false),
             Event(12, "other_board", Unix(9), Unix(18)), Event(13, "spring_board", Unix(10, 6), Unix(18)),
             Event(14, "spring_board", Unix(9), Unix(16)), Event(Covering, "spring_board", Unix(10), Unix(17)),
             Event(16, "spring_board", Unix(9), Unix(18))});
    }

    /// Prizes for places 0 and 1 to 2, the second paying 30 gems.
    static Json Event(int64_t id, const char* name, int64_t starts, int64_t ends, bool isSeasonal = true) {
        // Places count from 0, so the two tiers further down cover the first three rows of the
        // board.
        const Json gems = {
            {"Grants", {{{"grantType", "ResourceGrant"}, {"grantAmount", 30}, {"grantSubjectId", "e_resource_gems"}}}}};
        return {{"UniqueId", id},
                {"StartsOn", starts},
                {"EndsOn", ends},
                {"TemplateName", name},
                {"Configuration",
                 {{"Registration", {{"Ruleset", R"({"Actions": ["PlayWord"]})"}}},
                  {"Scope", isSeasonal ? Json{{"Global", {{"Type", "Seasonal"}}}} : Json{{"Solo", Json::object()}}},
                  {"Scoring", {{"PrimaryScoreName", "points"}, {"Ruleset", R"({"Actions": ["PlayWord"]})"}}},
                  {"Presentation", Json::object()},
                  {"RewardStructure",
                   {{"Tiers",
                     {{{"ThresholdType", 0}, {"StartThreshold", 0}, {"EndThreshold", 0}, {"Rewards", gems}},
                      {{"ThresholdType", 0}, {"StartThreshold", 1}, {"EndThreshold", 2}, {"Rewards", gems}}}}}}}}};
    }

    // Has to return void, because ASSERT_TRUE leaves the function with a plain return. It ends
    // only this helper, not the test that called it.
    void StartService() {
        UseServicesAt(_server.Url());
        const Json me = {{"PlayerId", 7}, {"AppId", 98}, {"ScreenName", "A"}, {"AvatarUrl", "Avatar:Fox"}};
        const Json init = {{"MyEventState", {{"PlayerId", 7}, {"ParticipantId", 1}, {"Registered", true}}},
                           {"Catalog", {{"ActiveEvents", Catalog()}}}};
        // This one answer is for the sign-in and carries the catalog; the handler below takes the
        // requests after it.
        _server.Enqueue({.Body = Json{{"Successful", true}, {"CurrentPlayer", me}, {"EventInit", init}}.dump()});
        _server.Handle([this](const LoopbackServer::Request& request) {
            // The days that pass bring a session check too.
            Json answer = {{"Successful", true}, {"SessionValid", true}};
            if (request.Target.find("RefreshEventLeaderboard") != std::string::npos) {
                Json rows = Json::array();
                // The rows are read when the request arrives, so a test may fill them up to the
                // season's end. All have the same score, and the player's place follows from the
                // order of the list.
                for (const int64_t player : BoardRows) {
                    rows.push_back({{"PlayerId", player}, {"Score", 100}});
                }
                answer["UpdatedLeaderboard"] = {{"EventId", Covering}, {"Scores", rows}};
            }
            return LoopbackServer::Reply{.Body = answer.dump()};
        });
        _social = std::make_shared<SocialManager>();
        ASSERT_TRUE(Await(_social->Init(SocialArgsFor(_me))).Successful);
        ServiceLocator::Social = _social;
        GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "wallet": {"92653": 0}})");
        // Comes after the social manager is in place, whose sign-in brought the catalog.
        ServiceLocator::Events.Emplace().Init();
    }

    /// A start-up of the seasons at that moment.
    static SeasonalAchievementsManager& StartUpAt(DateTime utc) {
        PassTime(Seconds((utc - GameTime::Now()).TotalSeconds()));
        SeasonalAchievementsManager& manager = ServiceLocator::SeasonalAchievements.Emplace();
        manager.Init();
        // A second runs before the return, so that the tests read the record after the work set
        // off by Init.
        RunFor(1s);
        return manager;
    }

    /// Started on 11 March, seen after the season's end on 17 March.
    SeasonalAchievementsManager& Ended() {
        // The season has to be started while its window is open, because that is when the event is
        // bound to it. The second start-up, an hour after the end, then finds the stored entry.
        StartService();
        StartUpAt(DateTime::Utc(2026, 3, 11, 12));
        EXPECT_EQ(Record().seasonal_achievement_state().leaderboards().at(Spring).event_instance_id(), Covering);
        return StartUpAt(DateTime::Utc(2026, 3, 17, 1));
    }

    // True only for the spring season that began on 10 March. The question isn't free of effects:
    // for a place without a prize it marks the outcome as told.
    static bool IsDue(SeasonalAchievementsManager& manager) {
        const auto due = Await(manager.ShouldRewardLeaderboardEvent());
        RunFor(1s);
        return due && due->Etid == Spring && due->StartTimeUtc == DateTime::Utc(2026, 3, 10);
    }

    // Counts over the whole test, as the server keeps the requests it has received.
    int Refreshes() const {
        return int(std::ranges::count_if(_server.Requests(), [](const LoopbackServer::Request& request) {
            return request.Target.find("RefreshEventLeaderboard") != std::string::npos;
        }));
    }

    // The fallback of -1 tells a flag that was never set from one with a value.
    static int EndedFlag() { return Player().GetFlag(SeasonalAchievementsManager::GetEndedPopupFlag(Spring), -1); }

    LoopbackServer _server;
    // Player ids from the best place down; the index is the place.
    std::vector<int64_t> BoardRows;
};

TEST_F(SeasonalLeaderboardTest, TheSeasonStartsWithTheFirstSeasonalEventOfItsNameThatSpansItsWindow) {
    // Without the event manager no event covers the season, and nothing starts.
    StartService();
    // StartService has just created the event manager, so it is taken away again here.
    ServiceLocator::Events = nullptr;
    SeasonalAchievementsManager& without = StartUpAt(DateTime::Utc(2026, 3, 11, 12));
    EXPECT_FALSE(Record().has_seasonal_achievement_state());
    // An empty list, not a missing one: the feature is open and no season holds the place, but
    // there is none that could start.
    EXPECT_TRUE(without.GetStartableSeasonalAchievements(false).value().empty());

    ServiceLocator::Events.Emplace().Init();
    // The same moment as before, so the event manager's return is all that lets the season start.
    SeasonalAchievementsManager& manager = StartUpAt(DateTime::Utc(2026, 3, 11, 12));
    const game::SeasonalAchievementState& state = Record().seasonal_achievement_state();
    EXPECT_EQ(state.active_state().etid(), Spring);
    EXPECT_EQ(state.active_state().start_date_year(), 2026);
    EXPECT_EQ(state.leaderboards().at(Spring).event_instance_id(), Covering);
    EXPECT_FALSE(state.leaderboards().at(Spring).is_rewarded());
    const auto active = manager.GetActiveSeasonalAchievement();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->Etid, Spring);
    // While it runs there is no outcome yet.
    EXPECT_FALSE(IsDue(manager));
}

TEST_F(SeasonalLeaderboardTest, APrizePlaceIsDueUntilRewarded) {
    // The player is at index 2, the last place of the second tier.
    BoardRows = {20, 21, 7};
    SeasonalAchievementsManager& manager = Ended();
    EXPECT_TRUE(IsDue(manager));
    EXPECT_TRUE(IsDue(manager)) << "a reward stays due until it is recorded";
    EXPECT_EQ(Refreshes(), 1) << "the loaded board serves the second time";
    // The flag stays unset for a prize place; there it is the recorded reward that ends the
    // matter.
    EXPECT_EQ(EndedFlag(), -1);

    const game::Grant gems = MakeGrant(game::ResourceGrant, 92653, 30);
    // The command both pays the rewards it is given and records that they were given. The purse
    // was set to 0 at the start, so the 30 gems come from here.
    ASSERT_TRUE(
        Await(Enqueue(SeasonalLeaderboardCommand::Create(
                  {.Type = game::SeasonalLeaderboardCommandType_Rewarded, .SeasonalEtid = Spring, .Rewards = {gems}})))
            .successful());
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), 30);
    EXPECT_FALSE(IsDue(manager));
}

TEST_F(SeasonalLeaderboardTest, APlaceOutsideThePrizesIsToldOnce) {
    // Index 3 is one past the last prize place.
    BoardRows = {20, 21, 22, 7};
    SeasonalAchievementsManager& manager = Ended();

    // An entry whose event the service no longer knows has no outcome, and is not told.
    auto& entry = (*Record().mutable_seasonal_achievement_state()->mutable_leaderboards())[Spring];
    // No event in the catalog has this id. The right one is put back below, so the entry can be
    // judged after all.
    entry.set_event_instance_id(999);
    EXPECT_FALSE(IsDue(manager));
    entry.set_event_instance_id(Covering);

    // The first question returns the outcome and sets the flag to 1, and the second finds the flag
    // and stays silent.
    EXPECT_TRUE(IsDue(manager));
    EXPECT_EQ(EndedFlag(), 1);
    EXPECT_FALSE(IsDue(manager));
    // Neither the unknown event nor the repeated question led to another refresh.
    EXPECT_EQ(Refreshes(), 1);
}

} // namespace
} // namespace glimmer::test
