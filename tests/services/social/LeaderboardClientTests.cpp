/*
 * Checks how leaderboard scores are recorded and read back, both through LeaderboardManager
 * directly and through GameLeaderboardManager. The first three tests run two signed-in players
 * against the services that SocialTest provides, so a score written by one client is read by the
 * other. The rest call AnswerWith, which swaps in a client bound to a LoopbackServer, so a test
 * can dictate the raw reply and inspect the raw request. GameLeaderboardManager works through
 * ServiceLocator::Social, so the tests set that pointer before each call whose player or server
 * matters.
 */
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "player/Player.h"
#include "services/social/LeaderboardManager.h"
#include "services/social/ProfileManager.h"
#include "support/LoopbackServer.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class LeaderboardClientTest : public SocialTest {
protected:
    // This is the client of _social, the fixture's own player. It stays the same after AnswerWith,
    // whose client is reached through _loopback.
    LeaderboardManager& Boards() const { return *_social->Leaderboards(); }

    // An absent result makes value() throw, so an empty list here means that an answer arrived and
    // held no records.
    static std::vector<int64_t> Ids(const std::optional<LeaderboardResults>& results) {
        std::vector<int64_t> ids;
        for (const LeaderboardRecord& record : results.value().Records) {
            ids.push_back(record.PlayerId);
        }
        return ids;
    }

    // Stage and Level fill different components of the same template type. The world map test
    // relies on that to hand each recording method the wrong kind with an otherwise ordinary
    // number.
    static game::EntityTemplate Stage(int number) {
        game::EntityTemplate stage;
        stage.mutable_components()->mutable_word_stage()->set_stage_id(number);
        return stage;
    }

    static game::EntityTemplate Level(int number) {
        game::EntityTemplate level;
        level.mutable_components()->mutable_word_level_reference()->set_level_id(number);
        return level;
    }

    /// From here on the social service is the test's own, which knows player 7 and answers the leaderboards' actions
    /// with `answer`, given the body that was sent.
    void AnswerWith(std::function<Json(const Json& sent)> answer) {
        // Only the first call builds the server's client. Later calls just replace the handler, so
        // the request log keeps growing and Sent() still holds the bodies from before.
        if (!_loopback) {
            UseServicesAt(_server.Url());
            // Init needs a reply that names the current player, so this one is queued before Init
            // runs. The plain handler set below answers with an empty object.
            _server.Enqueue({.Body = Json{{"Successful", true}, {"CurrentPlayer", Seven()}}.dump()});
            _loopback = std::make_shared<SocialManager>();
            _server.Handle([](const auto&) { return LoopbackServer::Reply{.Body = "{}"}; });
            // A failed assertion leaves only this helper, so the locator is switched to the new
            // client just when Init has succeeded.
            ASSERT_TRUE(Await(_loopback->Init(SocialArgsFor(_me))).Successful);
            ServiceLocator::Social = _loopback;
        }
        // The handler outlives this call, so it holds its own copy of the answer. It parses the
        // body before looking at the action, so each request that reaches it must carry valid
        // JSON.
        _server.Handle([answer](const LoopbackServer::Request& request) {
            const Json sent = Json::parse(request.Body);
            // Whatever ids are asked for, only player 7 has a profile here. A reply that lists
            // other players therefore leaves them without one.
            if (request.Target.find("Action=ResolveProfiles") != std::string::npos) {
                return LoopbackServer::Reply{.Body = Json{{"Successful", true}, {"Results", {{"7", Seven()}}}}.dump()};
            }
            if (request.Target.find("Action=Query") != std::string::npos ||
                request.Target.find("Action=RecordLeaderboard") != std::string::npos) {
                return LoopbackServer::Reply{.Body = answer(sent).dump()};
            }
            return LoopbackServer::Reply{.Body = "{}"};
        });
    }

    /// Answers every query with the member that the test writes, under the id that the client sent.
    void AnswerQueriesWith(std::function<Json(const std::string& id)> answer) {
        // Only the first id is passed on, so this suits requests that carry a single query.
        AnswerWith([answer](const Json& sent) { return answer(sent.at("Queries").begin().key()); });
    }

    static Json Seven() {
        return {{"PlayerId", 7}, {"AppId", 98}, {"ScreenName", "Ann#0007"}, {"AvatarUrl", "Avatar:Fox"}};
    }

    /// The bodies of the leaderboards' actions that the test's service was sent.
    std::vector<Json> Sent() const {
        // The filter matches the one in AnswerWith, so start-up and profile requests do not shift
        // the indices that tests use.
        std::vector<Json> bodies;
        for (const auto& request : _server.Requests()) {
            if (request.Target.find("Action=Query") != std::string::npos ||
                request.Target.find("Action=RecordLeaderboard") != std::string::npos) {
                bodies.push_back(Json::parse(request.Body));
            }
        }
        return bodies;
    }

    LoopbackServer _server;
    // Null until the first AnswerWith, and afterwards shared with ServiceLocator::Social.
    std::shared_ptr<SocialManager> _loopback;
};

TEST_F(LeaderboardClientTest, TwoPlayersSeeEachOtherAboveTheBots) {
    const auto otto = StartSocial(SignInOn("otto"));
    const int64_t ottoId = otto->Profiles()->Me()->PlayerId;
    ASSERT_TRUE(Await(Boards().UpdateScore("progression_score", 5'000'000, std::nullopt)));
    ASSERT_TRUE(Await(otto->Leaderboards()->UpdateScore("progression_score", 4'000'000, std::nullopt)));

    const auto top = Await(otto->Leaderboards()->QueryTop("progression_score", std::nullopt, 100, 0, std::nullopt));
    ASSERT_TRUE(top);
    // The third record is read further down as Otto's lower neighbour, so at least one bot must
    // follow the two players.
    ASSERT_GT(top->Records.size(), 2);
    EXPECT_EQ(top->Records[0].PlayerId, _me.PlayerId());
    EXPECT_EQ(top->Records[0].Score, 5'000'000);
    EXPECT_EQ(top->Records[1].PlayerId, ottoId);
    for (std::size_t i = 0; i < top->Records.size(); ++i) {
        EXPECT_EQ(top->Records[i].Position, static_cast<int32_t>(i));
        ASSERT_TRUE(top->Records[i].LoadedProfile) << "Bots have profiles too";
        EXPECT_EQ(top->Records[i].LoadedProfile->PlayerId, top->Records[i].PlayerId);
    }

    // Asks for three rows starting at position 1, so the leader at 0 is skipped and Otto comes
    // first.
    const auto fromTwo = Await(Boards().QueryTop("progression_score", std::nullopt, 3, 1, std::nullopt));
    EXPECT_EQ(fromTwo->Records.at(0).Position, 1) << "Positions count from the start";
    EXPECT_EQ(Ids(fromTwo)[0], ottoId);
    const auto around = Await(otto->Leaderboards()->QueryNeighborhood("word_submitted", std::nullopt, 1, {}));
    EXPECT_THAT(Ids(around), IsEmpty()) << "Otto is not on that board";
    // A reach of 1 takes one row on each side: Otto stands at 1, so the window covers positions 0
    // to 2.
    const auto mine = Await(otto->Leaderboards()->QueryNeighborhood("progression_score", std::nullopt, 1, {}));
    EXPECT_THAT(Ids(mine), ElementsAre(_me.PlayerId(), ottoId, top->Records[2].PlayerId));
    EXPECT_EQ(mine->Records[0].Position, 0) << "Counted from the start of the window";
}

TEST_F(LeaderboardClientTest, TheWorldMapShowsWhereOthersStand) {
    ServiceLocator::GameLeaderboard.Emplace();
    GameLeaderboardManager& boards = *ServiceLocator::GameLeaderboard;
    const auto otto = StartSocial(SignInOn("otto"));
    const int64_t ottoId = otto->Profiles()->Me()->PlayerId;
    // Otto completes stages 3 and 12 on his own device; I complete stage 4.
    ServiceLocator::Social = otto;
    // The same boards object records for whichever service the locator holds at the time of the
    // call, which is how one manager serves both players here.
    for (const int stage : {3, 12}) {
        ASSERT_TRUE(Await(boards.RecordStageCompleted(Stage(stage))));
    }
    // Must come before my own stage is recorded and before the map is fetched, because the map
    // leaves out the player who asks.
    ServiceLocator::Social = _social;
    ASSERT_TRUE(Await(boards.RecordStageCompleted(Stage(4))));

    // A player is shown on the stage after the one completed. Otto's stages 3 and 12 would put him
    // on 4 and 13, and only the further one is kept.
    const auto map = Await(boards.FetchWorldMapAroundStage(5));
    ASSERT_EQ(map.size(), 1) << "Me left out, and Otto listed once";
    EXPECT_EQ(map.begin()->first, 13);
    ASSERT_EQ(map.begin()->second.size(), 1);
    EXPECT_EQ(map.begin()->second[0]->PlayerId, ottoId);
    // Asking around 12 skips the board of stage 12, which would have put Otto on 13, so his
    // completion of stage 3 shows him on 4.
    const auto fromTwelve = Await(boards.FetchWorldMapAroundStage(12));
    ASSERT_EQ(fromTwelve.size(), 1) << "Stage 12 itself is not asked";
    EXPECT_EQ(fromTwelve.begin()->first, 4);

    EXPECT_THROW(Await(boards.RecordStageCompleted(Level(3))), std::invalid_argument);
    EXPECT_THROW(Await(boards.RecordLevelBegan(Stage(3))), std::invalid_argument);
}

TEST_F(LeaderboardClientTest, StagesPastAThousandAreFoundOnTheWorldMap) {
    ServiceLocator::GameLeaderboard.Emplace();
    GameLeaderboardManager& boards = *ServiceLocator::GameLeaderboard;
    const auto otto = StartSocial(SignInOn("otto"));
    ServiceLocator::Social = otto;
    // From a thousand up the written number gains a separator, as "1,500" does in the next test.
    // Recording and lookup must spell 1003 alike, or the map comes back empty.
    ASSERT_TRUE(Await(boards.RecordStageCompleted(Stage(1003))));
    ServiceLocator::Social = _social;

    const auto map = Await(boards.FetchWorldMapAroundStage(1000));
    ASSERT_EQ(map.size(), 1) << "A device that groups its digits records the board that the map asks for";
    EXPECT_EQ(map.begin()->first, 1004);
    ASSERT_EQ(map.begin()->second.size(), 1);
    EXPECT_EQ(map.begin()->second[0]->PlayerId, otto->Profiles()->Me()->PlayerId);
}

TEST_F(LeaderboardClientTest, LevelsAreNamedAsTheDeviceWritesNumbers) {
    ServiceLocator::GameLeaderboard.Emplace();
    AnswerWith([](const Json&) { return Json{{"Successful", true}}; });
    // Set before the level is recorded, because this total, and not the level's number, is sent as
    // the highest_level score.
    GameState::Player->Record().mutable_player_history()->set_total_levels_completed(41);
    ASSERT_TRUE(Await(ServiceLocator::GameLeaderboard->RecordLevelCompleted(Level(1500), 83'250)));

    // Arrays compare in order, so this fixes the sequence of the four scores as well as their
    // content. The 83'250 passed in arrives unchanged as the speed score, and the level's number
    // travels as text.
    const Json scores = Sent().at(0).at("Scores");
    EXPECT_EQ(scores, Json::parse(R"([
        {"LeaderboardName": "highest_level", "LeaderboardScore": 41, "LeaderboardParams": null},
        {"LeaderboardName": "recent_level_global", "LeaderboardScore": 0, "LeaderboardParams": null},
        {"LeaderboardName": "recent_level", "LeaderboardScore": 0, "LeaderboardParams": {"LEVEL_NAME": "1,500"}},
        {"LeaderboardName": "level_complete_speed", "LeaderboardScore": 83250,
         "LeaderboardParams": {"LEVEL_NAME": "1,500"}}])"));

    AnswerWith([](const Json&) { return Json{{"Successful", false}}; });
    // The refusal comes back as false and not as an exception. The request was still sent, as the
    // second logged body with two scores shows.
    EXPECT_FALSE(Await(ServiceLocator::GameLeaderboard->UpdateValidWordSubmittedAndProgressionScore()));
    EXPECT_EQ(Sent().at(1).at("Scores").size(), 2);
}

TEST_F(LeaderboardClientTest, AnswersThatCannotBeUsedGiveNothing) {
    const int64_t me = 7;
    const struct {
        const char* what;
        std::function<Json(const std::string&)> answer;
        // No value means that the whole result is absent, while 0 means a result that holds no
        // records.
        std::optional<std::size_t> rows;
        std::vector<std::string> errors;
    } cases[] = {
        {"rows",
         [&](auto& id) {
             return Json{{"Successful", true}, {"Queries", {{id, {{"PlayerIds", {me}}, {"Scores", {7}}}}}}};
         },
         1,
         {}},
        {"jagged",
         [&](auto& id) {
             // Two ids against one score: the row that does have a score is dropped too, yet the
             // result itself remains.
             return Json{{"Successful", true}, {"Queries", {{id, {{"PlayerIds", {me, 1}}, {"Scores", {7}}}}}}};
         },
         0,
         {"Jagged array returned"}},
        {"no scores",
         [&](auto& id) { return Json{{"Successful", true}, {"Queries", {{id, {{"PlayerIds", {me}}}}}}}; },
         0,
         {"Query was missing scores"}},
        {"no queries",
         [](auto&) { return Json{{"Successful", true}, {"Queries", Json::object()}}; },
         std::nullopt,
         {"Failed to query leaderboard successfully"}},
        {"another id",
         [&](auto&) {
             // The client did not send the id "x", so the rows cannot be matched to its query and
             // no result is given.
             return Json{{"Successful", true}, {"Queries", {{"x", {{"PlayerIds", {me}}, {"Scores", {7}}}}}}};
         },
         std::nullopt,
         {"Unknown query results returned", "response failed to be parsed"}},
        {"a fraction",
         [&](auto& id) {
             // One score that is not whole spoils the entire response, unlike the jagged case,
             // which still yields an empty result.
             return Json{{"Successful", true}, {"Queries", {{id, {{"PlayerIds", {me}}, {"Scores", {7.5}}}}}}};
         },
         std::nullopt,
         {"Failed to parse response", "response failed to be parsed"}},
        {"refused",
         [](auto&) { return Json{{"Successful", false}, {"ErrorCode", 1008}}; },
         std::nullopt,
         {"response was not successful"}},
        {"twice",
         [&](auto& id) {
             // Both rows of the repeated player are kept, although the two ids resolve to just one
             // profile.
             return Json{{"Successful", true}, {"Queries", {{id, {{"PlayerIds", {me, me}}, {"Scores", {9, 7}}}}}}};
         },
         2,
         {"fewer profiles than was asked for"}},
    };
    for (const auto& test : cases) {
        AnswerQueriesWith(test.answer);
        const auto results =
            Await(_loopback->Leaderboards()->QueryTop("progression_score", std::nullopt, 10, 0, std::nullopt));
        // Stops the test on a mismatch, so test.rows surely has a value when it is read below.
        ASSERT_EQ(results.has_value(), test.rows.has_value()) << test.what;
        if (results) {
            EXPECT_EQ(results->Records.size(), *test.rows) << test.what;
        }
        for (const std::string& error : test.errors) {
            EXPECT_TRUE(TookError(error)) << test.what << ": " << error;
        }
    }
}

TEST_F(LeaderboardClientTest, ABatchKeepsItsOrderAndOfflineNothingIsSent) {
    AnswerWith([](const Json& sent) {
        // Answers the second query only.
        const std::string second = std::next(sent.at("Queries").begin()).key();
        // The test takes the second member of Queries to be "b", so the ids must iterate in the
        // order of the batch.
        return Json{{"Successful", true}, {"Queries", {{second, {{"PlayerIds", {5}}, {"Scores", {3}}}}}}};
    });
    const auto answers =
        Await(_loopback->Leaderboards()->PerformQuery({{.LeaderboardName = "a"}, {.LeaderboardName = "b"}}));
    ASSERT_TRUE(answers);
    // Answers are keyed by the query's index in the batch. The unanswered "a" at 0 is left out,
    // and "b" keeps its index 1.
    ASSERT_EQ(answers->size(), 1);
    EXPECT_EQ(answers->begin()->first, 1);
    EXPECT_EQ(answers->begin()->second.ForQuery.LeaderboardName, "b");
    const Json sent = Sent().at(0).at("Queries");
    EXPECT_EQ(sent.begin()->at("LeaderboardName"), "a");
    // Since at() throws for a missing key, these unset fields must be sent as explicit nulls.
    EXPECT_EQ(sent.begin()->at("LeaderboardParams"), nullptr);
    EXPECT_EQ(sent.begin()->at("GeneratedLeaderboardName"), nullptr);
    EXPECT_EQ(sent.begin().key().size(), 36);

    SocialInitArgs args = SocialArgsFor(_me);
    args.OffLineMode = true;
    const auto offline = std::make_shared<SocialManager>();
    ASSERT_TRUE(Await(offline->Init(args)).Successful);
    // Counted after Init, so the comparison at the end covers the leaderboard calls alone.
    const std::size_t asked = _server.Requests().size();
    EXPECT_FALSE(Await(offline->Leaderboards()->UpdateScores({{"a", 1, std::nullopt}, {"b", 2, std::nullopt}})));
    // Offline, a read gives an empty result that still carries its query, here with the start of
    // 40, while the update above reports false.
    const auto top = Await(offline->Leaderboards()->QueryTop("a", std::nullopt, 10, 40, std::nullopt));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Query.QueryMin, 40);
    EXPECT_THAT(top->Records, IsEmpty());
    const auto batch =
        Await(offline->Leaderboards()->PerformQuery({{.LeaderboardName = "a"}, {.LeaderboardName = "b"}}));
    // Offline both queries get an entry, unlike the online batch above, where the unanswered one
    // is missing.
    ASSERT_EQ(batch->size(), 2);
    EXPECT_THAT(batch->at(1).PlayerIds, IsEmpty());
    EXPECT_EQ(_server.Requests().size(), asked);
}

} // namespace
} // namespace glimmer::test
