/*
 * Runs the event commands against a backend: guests register for an event, report scores, read the
 * board and claim. Running picks an event out of a start-up answer, Score reports to it and hands
 * back the answer unchecked, and Rows turns a board into a map by player. Order matters, as a
 * score is refused before Event/EventRegister and a claim before the event's end. The last test
 * follows the weekly journeys through the catalog while the clock moves past an end.
 */
#include "BackendTest.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

class EventService : public BackendTest {
protected:
    /// The running event of that template in the caller's start-up answer.
    static Json Running(const Json& init, const std::string& templateName) {
        // The catalog also lists events that have yet to start or have ended, so the name alone
        // does not decide. The times are compared with StartTime and not with the backend's
        // present clock, so this finds the event that ran at the start of the test, even after
        // AdvanceTime.
        for (const Json& event : init.at("EventInit").at("Catalog").at("ActiveEvents")) {
            if (event.at("TemplateName") == templateName && event.at("StartsOn") <= StartTime &&
                StartTime < event.at("EndsOn")) {
                // A copy is returned, because callers often pass the answer as a temporary that is
                // gone by the next statement.
                return event;
            }
        }
        throw std::runtime_error("no running " + templateName);
    }

    Json Score(const Guest& guest, std::int64_t eventId, int amount, const std::string& token,
               Json extra = Json::object()) {
        // A plain addition to "points". Entries in `extra` replace these by name or join them, so
        // a test can change the ScoreName or add a DeedKey. The answer may be a refusal: callers
        // wrap it in Ok or read its Code.
        Json keys = {{"EventId", eventId},
                     {"AdToken", token},
                     {"Amount", amount},
                     {"ScoreName", "points"},
                     {"OverrideScore", false}};
        keys.update(extra);
        return Social(guest, "Event/IncrementScore", keys);
    }

    /// The board's rows as player and score.
    static std::map<std::int64_t, std::int64_t> Rows(const Json& board) {
        std::map<std::int64_t, std::int64_t> rows;
        for (const Json& row : board.at("Scores")) {
            rows[row.at("PlayerId")] = row.at("Score");
        }
        return rows;
    }
};

// A board lists its first hundred rows; the caller's own place and score come apart, wherever they stand.
TEST_F(EventService, APlayerBelowTheHundredRowsIsToldTheirPlaceAndScore) {
    const Guest me = NewGuest();
    const std::int64_t id = Running(Init(me), "high_score_event_dev").at("UniqueId");
    for (int other = 0; other < 120; ++other) {
        const Guest guest = NewGuest();
        Ok(Social(guest, "Event/EventRegister", {{"EventId", id}}));
        // The same token serves every guest, since a token is counted for each player by itself.
        // The scores run from 5000 to 5119, far above the 3 reported below.
        Ok(Score(guest, id, 5000 + other, "t"));
    }
    Ok(Social(me, "Event/EventRegister", {{"EventId", id}}));
    Ok(Score(me, id, 3, "t"));
    const Json board = Ok(Social(me, "Event/RefreshEventLeaderboard", {{"EventId", id}})).at("UpdatedLeaderboard");
    EXPECT_EQ(board.at("Scores").size(), 100);
    // Positions count from 0, so 120 better guests put the caller at 120 or later.
    EXPECT_GE(board.at("MyPosition"), 120) << "Below every guest, and the bots that scored";
    EXPECT_EQ(board.at("MyScore"), 3);
    // The place and score come although the caller has no row, so a client cannot find them by
    // looking through the rows.
    EXPECT_FALSE(Rows(board).contains(me.id));
}

// A device sends a deed's score again under the deed's key, with a new token each time, after a kill or a lost
// answer: it counts once for each player. A report without a key counts by its token, as ever.
TEST_F(EventService, AScoreSentAgainUnderOneDeedKeyCountsOnceAndOneWithoutByItsToken) {
    const Guest maya = NewGuest();
    const Guest otto = NewGuest();
    const std::int64_t id = Running(Init(maya), "high_score_event_dev").at("UniqueId");
    for (const Guest* guest : {&maya, &otto}) {
        Ok(Social(*guest, "Event/EventRegister", {{"EventId", id}}));
    }
    // Maya's expected 115 is 50 for deed-1, nothing for its repeat under t2, 50 for deed-2, and 5
    // each for the tokens "deed-1", "plain" and "other". Otto's report has the same token and key
    // as her first and still counts for him.
    Ok(Score(maya, id, 50, "t1", {{"DeedKey", "deed-1"}}));
    Ok(Score(maya, id, 50, "t2", {{"DeedKey", "deed-1"}}));
    Ok(Score(maya, id, 50, "t3", {{"DeedKey", "deed-2"}}));
    Ok(Score(otto, id, 50, "t1", {{"DeedKey", "deed-1"}}));
    // Keys and tokens must be kept apart: this token is spelled like a key already used, and the
    // report counts nevertheless.
    Ok(Score(maya, id, 5, "deed-1"));
    Ok(Score(maya, id, 5, "plain"));
    Ok(Score(maya, id, 5, "plain"));
    Ok(Score(maya, id, 5, "other"));
    // Put together by hand, because Score would put in an AdToken.
    EXPECT_EQ(Code(Social(maya, "Event/IncrementScore",
                          {{"EventId", id}, {"Amount", 5}, {"ScoreName", "points"}, {"DeedKey", "deed-3"}})),
              1002)
        << "the token is still required";
    const auto rows =
        Rows(Ok(Social(otto, "Event/RefreshEventLeaderboard", {{"EventId", id}})).at("UpdatedLeaderboard"));
    EXPECT_EQ(rows.at(maya.id), 115) << "deed-1, deed-2 and three tokens, one of them spelled as a key";
    EXPECT_EQ(rows.at(otto.id), 50);
}

// A board of best results is told each game's score and keeps the best of them, however the score is sent and
// however often; a board of totals adds every game.
TEST_F(EventService, ABoardOfBestResultsKeepsTheBestGameAndABoardOfTotalsAddsThemUp) {
    // Kept is what the board should hold after games of 263, 136 and 136: the best of them, 263,
    // or their sum, 535.
    struct Case {
        const char* TemplateName;
        const char* ScoreName;
        std::int64_t Kept;
    };
    for (const Case& test : {Case{"daily_high_score_dev", "points", 263},
                             {"daily_best_turn_dev", "DailyBestTurn", 263},
                             {"high_score_event_dev", "points", 263},
                             {"weekly_total_score_dev", "points", 263 + 136 + 136}}) {
        SCOPED_TRACE(test.TemplateName);
        const Guest maya = NewGuest();
        const std::int64_t id = Running(Init(maya), test.TemplateName).at("UniqueId");
        Ok(Social(maya, "Event/EventRegister", {{"EventId", id}}));
        // The expected value also tells the kind of board, so a new case for a board of best
        // results must keep 263 to be sent with OverrideScore.
        const bool isBest = test.Kept == 263;
        const auto told = [&](int score, const std::string& token) {
            Ok(Score(maya, id, score, token, {{"ScoreName", test.ScoreName}, {"OverrideScore", isBest}}));
        };
        told(263, "a");
        told(136, "b");
        told(136, "c");
        // An addition to a best board cannot lower it either.
        if (isBest) {
            // A new token, so that this is not taken for a repeat. If the amount replaced the
            // score, the board would fall to 0.
            Ok(Score(maya, id, 0, "d", {{"ScoreName", test.ScoreName}}));
        }
        // The answer needs a name of its own, as `entry` and `mine` refer into it.
        const Json init = Init(maya);
        const Json& entry = init.at("EventInit").at("MyEventState").at("ActiveEventState");
        // The states are searched by their EventId, since a player can have a state for more than
        // one event.
        const auto mine = std::ranges::find(entry, Json(id), [](const Json& state) { return state.at("EventId"); });
        ASSERT_NE(mine, entry.end());
        EXPECT_EQ(mine->at("Scores").at(test.ScoreName), test.Kept);
        const Json board =
            Ok(Social(maya, "Event/RefreshEventLeaderboard", {{"EventId", id}})).at("UpdatedLeaderboard");
        EXPECT_EQ(board.at("MyScore"), test.Kept);
    }
}

TEST_F(EventService, TwoPlayersMeetOnTheBoardAmongTheBotsAndEachScoresOnlyForThemselves) {
    const Guest maya = NewGuest();
    const Guest otto = NewGuest();
    const Json init = Init(maya);
    const Json event = Running(init, "high_score_event_dev");
    const std::int64_t id = event.at("UniqueId");
    // The id must fit a signed 32-bit integer.
    EXPECT_LT(id, std::int64_t{1} << 31);
    EXPECT_EQ(event.at("Configuration").at("Scope").at("Global").at("Type"), "HighScore");
    EXPECT_EQ(init.at("EventInit").at("MyEventState").at("PlayerId"), maya.id);
    EXPECT_FALSE(init.at("EventInit").at("MyEventState").at("Registered"));

    // This registers the player for events as a whole and sets the Registered flag; the score just
    // below is still refused with 17003 until Event/EventRegister names the event.
    Ok(Social(maya, "Event/GlobalRegister"));
    EXPECT_TRUE(Init(maya).at("EventInit").at("MyEventState").at("Registered"));
    // Scoring needs a registration for the event.
    EXPECT_EQ(Code(Score(maya, id, 10, "a")), 17003);
    const Json registered = Ok(Social(maya, "Event/EventRegister", {{"EventId", id}}));
    EXPECT_EQ(registered.at("UpdatedState").at("ActiveEventState").at(0).at("EventId"), id);
    Ok(Social(otto, "Event/EventRegister", {{"EventId", id}}));

    Ok(Score(maya, id, 900, "11111111-1111-1111-1111-111111111111"));
    // The same report again, as after a lost answer, counts once; a new one adds.
    Ok(Score(maya, id, 900, "11111111-1111-1111-1111-111111111111"));
    Ok(Score(maya, id, 100, "22222222-2222-2222-2222-222222222222"));
    Ok(Score(otto, id, 700, "33333333-3333-3333-3333-333333333333"));
    // Otto cannot raise Maya's score, nor report an unknown score or a negative amount.
    const Json stranger = Score(otto, id, 5000, "44444444-4444-4444-4444-444444444444", {{"PlayerId", maya.id}});
    EXPECT_FALSE(stranger.at("Successful"));
    EXPECT_EQ(Code(stranger), 1008);
    EXPECT_EQ(Code(Score(otto, id, 5, "5", {{"ScoreName", "other"}})), 1002);
    EXPECT_EQ(Code(Score(otto, id, -5, "6")), 1002);
    EXPECT_EQ(Code(Score(otto, 999, 5, "7")), 17001);

    const Json board = Ok(Social(otto, "Event/RefreshEventLeaderboard", {{"EventId", id}})).at("UpdatedLeaderboard");
    const auto rows = Rows(board);
    // 900 counted once plus 100.
    EXPECT_EQ(rows.at(maya.id), 1000);
    EXPECT_EQ(rows.at(otto.id), 700);
    EXPECT_GT(rows.size(), 5) << "the pond's bots play too";
    // MyPosition is an index into Scores as long as the caller is among the listed rows.
    EXPECT_EQ(board.at("Scores").at(board.at("MyPosition").get<int>()).at("PlayerId"), otto.id);
    // Scores are sorted, best first.
    for (std::size_t i = 1; i < board.at("Scores").size(); ++i) {
        EXPECT_GE(board.at("Scores").at(i - 1).at("Score"), board.at("Scores").at(i).at("Score"));
    }
    // Otto's start-up answer carries the same board, with Maya's score in it.
    EXPECT_EQ(Rows(Init(otto).at("EventInit").at("Leaderboards").at(0)).at(maya.id), 1000);
}

TEST_F(EventService, AnEndedEventIsClaimedOnceAndThenLeavesTheList) {
    const Guest maya = NewGuest();
    const Json event = Running(Init(maya), "high_score_event_dev");
    const std::int64_t id = event.at("UniqueId");
    Ok(Social(maya, "Event/EventRegister", {{"EventId", id}}));
    Ok(Score(maya, id, 5000, "t1"));
    // A claim before the end and a score after it are both refused with 17002.
    EXPECT_EQ(Code(Social(maya, "Event/ClaimRewards", {{"EventId", id}})), 17002);

    // Moves the clock to EndsOn exactly. The end does not belong to the event, just as Running
    // counts it, so the event is over at this second.
    Backend->AdvanceTime(std::chrono::seconds(event.at("EndsOn").get<std::int64_t>() - StartTime));
    EXPECT_EQ(Code(Score(maya, id, 5, "t2")), 17002);
    const auto listed = [&] {
        std::vector<std::int64_t> ids;
        // Held in a variable, since the loop refers into the answer and a temporary could be gone
        // before the first pass.
        const Json init = Init(maya);
        for (const Json& each : init.at("EventInit").at("Catalog").at("ActiveEvents")) {
            ids.push_back(each.at("UniqueId"));
        }
        return ids;
    };
    // Ended but unclaimed, the event must stay listed, or the device would have nothing to claim
    // from; the claim is what takes it off the list.
    EXPECT_THAT(listed(), testing::Contains(id));
    const Json claim = Ok(Social(maya, "Event/ClaimRewards", {{"EventId", id}}));
    // Ranks count from 0 like positions, so 5000 points came first.
    EXPECT_EQ(claim.at("Rank"), 0);
    EXPECT_EQ(claim.at("FullConfiguration").at("UniqueId"), id);
    EXPECT_FALSE(claim.contains("PrizeTier"));
    EXPECT_EQ(Code(Social(maya, "Event/ClaimRewards", {{"EventId", id}})), 17004);
    EXPECT_THAT(listed(), testing::Not(testing::Contains(id)));
}

} // namespace
} // namespace glimmer::test

namespace glimmer::test {
namespace {

/// The ids of the journeys in a start-up answer.
std::vector<std::int64_t> JourneyIds(const Json& init) {
    std::vector<std::int64_t> ids;
    for (const Json& event : init.at("EventInit").at("Catalog").at("ActiveEvents")) {
        // A prefix is compared, so templates that differ after "duel_journey" count as well. The
        // ids keep the order of the catalog, on which the test below relies.
        if (event.at("TemplateName").get<std::string>().starts_with("duel_journey")) {
            ids.push_back(event.at("UniqueId"));
        }
    }
    return ids;
}

class JourneyEventService : public BackendTest {};

TEST_F(JourneyEventService, AWeeklyJourneyRunsWithItsLadderAndStaysListedUntilTheNextOneStarts) {
    const Guest maya = NewGuest();
    const Json init = Init(maya);
    const std::vector<std::int64_t> ids = JourneyIds(init);
    ASSERT_EQ(ids.size(), 2) << "the running journey and the next";
    Json running;
    for (const Json& event : init.at("EventInit").at("Catalog").at("ActiveEvents")) {
        // Takes the first id to be the running journey; the two time checks after the loop confirm
        // it.
        if (event.at("UniqueId") == ids[0]) {
            running = event;
        }
    }
    EXPECT_LE(running.at("StartsOn").get<std::int64_t>(), StartTime);
    EXPECT_GT(running.at("EndsOn").get<std::int64_t>(), StartTime);
    const Json config =
        Json::parse(running.at("Configuration").at("Scope").at("Journey").at("GenerationConfig").get<std::string>());
    EXPECT_EQ(config.at("SeedSource"), "EventId");
    EXPECT_GE(config.at("Levels").at(0).at("NumLevels").get<int>(), 5);
    EXPECT_EQ(running.at("Configuration").at("RewardStructure").at("Tiers").at(0).at("Rewards").at("ChestType"),
              "gold");

    // Between two journeys the one that ended is still listed, since only the device knows what is left to claim.
    const std::int64_t ended = running.at("EndsOn");
    // One minute past the end lies in the gap before the next journey. Another day, added to that
    // minute, reaches past the next start, when the old journey leaves the list.
    Backend->AdvanceTime(std::chrono::seconds(ended - StartTime + 60));
    EXPECT_THAT(JourneyIds(Init(maya)), testing::ElementsAre(ids[0], ids[1]));
    Backend->AdvanceTime(std::chrono::seconds(24 * 3600));
    // Asks just for the id, not for the exact list, because a further journey may be listed by
    // then.
    EXPECT_THAT(JourneyIds(Init(maya)), testing::Contains(ids[1]));
    EXPECT_THAT(JourneyIds(Init(maya)), testing::Not(testing::Contains(ids[0]))) << "once the next has started";
}

} // namespace
} // namespace glimmer::test
