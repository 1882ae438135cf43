/*
 * Plays guests against the backend's leaderboards: scores go in through the RecordLeaderboard
 * action and rankings come back through Query. The static builders only shape JSON for one score
 * or one query, while Record, Ask and Ids send it on behalf of a guest. Where a test expects
 * success it unwraps the answer with Ok, and where it expects a refusal it compares Code. The
 * order of the Record calls matters, because equal scores rank by who came first.
 */
#include "BackendTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class LeaderboardService : public BackendTest {
protected:
    // The default gives a JSON null for the parameters, which names the plain board; an object
    // instead names a separate board under the same name.
    static Json Update(const std::string& board, std::int64_t score, Json params = nullptr) {
        return {{"LeaderboardName", board}, {"LeaderboardScore", score}, {"LeaderboardParams", std::move(params)}};
    }

    // Returns the raw answer, so the caller decides between Ok and Code. The scores must already
    // be a JSON array, even for a single update.
    Json Record(const Guest& guest, Json scores) { return Social(guest, "RecordLeaderboard", {{"Scores", scores}}); }

    // The start is a zero-based rank and the size a number of rows: size 2 from 1 skips the leader
    // and gives the second and third rows.
    static Json Top(const std::string& board, int size, int from = 0, Json params = nullptr) {
        return {{"LeaderboardName", board}, {"LeaderboardParams", std::move(params)},
                {"QueryType", "QueryTop"},  {"QueryRangeMin", from},
                {"QueryRangeMax", 0},       {"QueryRangeScore", 0},
                {"QueryRangeSize", size},   {"GeneratedLeaderboardName", nullptr}};
    }

    // Here the size counts rows on either side of the asking guest, so 5 gives up to 11 rows with
    // their own in the middle.
    static Json Around(const std::string& board, int size) {
        Json query = Top(board, size);
        query["QueryType"] = "QueryNeighborhood";
        return query;
    }

    /// The one query's answer.
    Json Ask(const Guest& guest, const Json& query) {
        // A request carries named queries and its answer uses the same names, so one fixed name is
        // enough to send a query and find its result.
        return Ok(Social(guest, "Query", {{"Queries", {{"q", query}}}})).at("Queries").at("q");
    }

    // Keeps the order of the answer, which is the ranking the tests compare.
    std::vector<std::int64_t> Ids(const Guest& guest, const Json& query) {
        return Ask(guest, query).at("PlayerIds").get<std::vector<std::int64_t>>();
    }
};

TEST_F(LeaderboardService, PlayersAndBotsShareARankedBoard) {
    const Guest maya = NewGuest();
    const Guest otto = NewGuest();
    const Json bots = Init(maya)["Bots"];
    // The two top scores differ by a single point, so the first two places depend on exact
    // comparison and not on a wide gap.
    Ok(Record(maya, Json::array({Update("progression_score", 1'000'000)})));
    Ok(Record(otto, Json::array({Update("progression_score", 999'999), Update("word_submitted", 3)})));

    // Each sees the other, above all 40 bots, and the scores come in rank order.
    const Json top = Ask(otto, Top("progression_score", 100));
    const auto ids = top.at("PlayerIds").get<std::vector<std::int64_t>>();
    const auto scores = top.at("Scores").get<std::vector<std::int64_t>>();
    // The query asks for 100 rows, more than the board holds, so the count covers the whole board:
    // two guests and the bots.
    ASSERT_EQ(ids.size(), 2 + bots.size());
    EXPECT_EQ(ids[0], maya.id);
    EXPECT_EQ(ids[1], otto.id);
    // Sorting by greater lets neighbours be equal, so bots with the same score pass.
    EXPECT_TRUE(std::ranges::is_sorted(scores, std::greater<>()));
    EXPECT_GT(scores.back(), 0) << "Bots score for their levels";
    EXPECT_THAT(Ids(otto, Top("progression_score", 2, 1)), ElementsAre(otto.id, ids[2]));

    // A board of a name that nobody plays on has only the players on it; a better score replaces the older one.
    Ok(Record(maya, Json::array({Update("recent_level_global", 0)})));
    // A score of zero still earns a row, and the tie with the earlier zero is settled by time of
    // recording.
    Ok(Record(otto, Json::array({Update("recent_level_global", 0)})));
    EXPECT_THAT(Ids(maya, Top("recent_level_global", 10)), ElementsAre(maya.id, otto.id)) << "The earlier first";
    Ok(Record(otto, Json::array({Update("recent_level_global", 5)})));
    EXPECT_THAT(Ids(maya, Top("recent_level_global", 10)), ElementsAre(otto.id, maya.id));
}

TEST_F(LeaderboardService, TheNeighbourhoodIsTheRowsAboveAndBelowTheCaller) {
    const Guest maya = NewGuest();
    const Guest stranger = NewGuest();
    const Json everyone = Ask(maya, Top("progression_score", 100));
    // One point more than the row at index 20 should push that row down and take its index. If the
    // row above held that same lower score, the guest would land higher, which the assertion on
    // the index catches.
    const std::int64_t middle = everyone["Scores"][20].get<std::int64_t>() + 1;
    Ok(Record(maya, Json::array({Update("progression_score", middle)})));

    const std::vector<std::int64_t> all = Ids(maya, Top("progression_score", 100));
    const auto at = std::ranges::find(all, maya.id) - all.begin();
    ASSERT_EQ(at, 20);
    // The end iterator is exclusive: indexes 15 to 25 are five rows above, the guest at 20, and
    // five below.
    EXPECT_THAT(Ids(maya, Around("progression_score", 5)), ElementsAreArray(all.begin() + 15, all.begin() + 26));
    EXPECT_THAT(Ids(maya, Around("progression_score", 25)), ElementsAreArray(all))
        << "Fewer above near the top, and below near the end";
    // A caller without a row gets a successful, empty answer and not a refusal.
    EXPECT_THAT(Ids(stranger, Around("progression_score", 25)), IsEmpty()) << "Not on the board";
}

TEST_F(LeaderboardService, ParametersNameBoardsOfTheirOwn) {
    const Guest maya = NewGuest();
    const Guest otto = NewGuest();
    // Zero scores are enough here, since only membership of a board is checked. One request may
    // also write to several boards.
    Ok(Record(maya, Json::array({Update("recent_stage", 0, {{"STAGE_NAME", "3"}}),
                                 Update("level_attempt", 0, {{"LEVEL_NAME", "1,500"}, {"MODE", "a"}})})));
    Ok(Record(otto, Json::array({Update("recent_stage", 0, {{"STAGE_NAME", "4"}})})));

    EXPECT_THAT(Ids(otto, Top("recent_stage", 5, 0, {{"STAGE_NAME", "3"}})), ElementsAre(maya.id));
    EXPECT_THAT(Ids(otto, Top("recent_stage", 5, 0, {{"STAGE_NAME", "4"}})), ElementsAre(otto.id));
    // The board without parameters is one of its own and does not gather the rows of the boards
    // that have them.
    EXPECT_THAT(Ids(otto, Top("recent_stage", 5)), IsEmpty());
    EXPECT_THAT(Ids(otto, Top("level_attempt", 5, 0, {{"MODE", "a"}, {"LEVEL_NAME", "1,500"}})), ElementsAre(maya.id))
        << "Whatever the order of the parameters";
}

TEST_F(LeaderboardService, RefusesWhatIsNotTheCallersToAskOrRecord) {
    const Guest maya = NewGuest();
    const Guest stranger = NewGuest();
    Ok(Record(maya, Json::array({Update("recent_level_global", 7)})));

    // The score is far above the recorded 7, so it would show on the board if it were booked.
    Json forAnother = Update("recent_level_global", 9999);
    forAnother["PlayerId"] = maya.id;
    Json tooMany = Json::array();
    for (int i = 0; i < 21; ++i) {
        tooMany.push_back(Update("word_submitted", i));
    }
    Json queries = Json::object();
    // The index serves as the name because equal names would collapse into one entry and leave
    // fewer than 26 queries.
    for (int i = 0; i < 26; ++i) {
        queries[std::to_string(i)] = Top("progression_score", 1);
    }
    Json fraction = Update("word_submitted", 1);
    // Update takes an integer, so the fraction has to be written over its result.
    fraction["LeaderboardScore"] = 1.5;
    Json badType = Top("progression_score", 1);
    badType["QueryType"] = "QueryEverything";
    // In these cases 1008 answers a board or player that is not the caller's to write, and 1002
    // answers a request that is malformed or too large.
    const struct {
        const char* what;
        std::string action;
        Json keys;
        int code;
    } refusals[] = {
        {"a score for another", "RecordLeaderboard", {{"Scores", Json::array({forAnother})}}, 1008},
        {"an event's board", "RecordLeaderboard", {{"Scores", Json::array({Update("92690-Daily-Score", 1)})}}, 1008},
        {"too many scores", "RecordLeaderboard", {{"Scores", tooMany}}, 1002},
        {"a fraction", "RecordLeaderboard", {{"Scores", Json::array({fraction})}}, 1002},
        {"a long name", "RecordLeaderboard", {{"Scores", Json::array({Update(std::string(65, 'a'), 1)})}}, 1002},
        {"too many parameters",
         "RecordLeaderboard",
         {{"Scores", Json::array({Update("x", 1, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}})})}},
         1002},
        {"too many queries", "Query", {{"Queries", queries}}, 1002},
        {"an unknown query", "Query", {{"Queries", {{"q", badType}}}}, 1002},
        {"too many rows", "Query", {{"Queries", {{"q", Top("progression_score", 101)}}}}, 1002},
    };
    for (const auto& refusal : refusals) {
        EXPECT_EQ(Code(Social(stranger, refusal.action, refusal.keys)), refusal.code) << refusal.what;
    }
    // Read after the refusals: the 7 still stands and the stranger has no row, so the refused 9999
    // went neither to the named player nor to the sender.
    const Json board = Ask(maya, Top("recent_level_global", 10));
    EXPECT_THAT(board["PlayerIds"].get<std::vector<std::int64_t>>(), ElementsAre(maya.id));
    EXPECT_THAT(board["Scores"].get<std::vector<std::int64_t>>(), ElementsAre(7)) << "Nothing refused was booked";
}

TEST_F(LeaderboardService, ADeletedAccountLeavesTheBoards) {
    const Guest maya = NewGuest();
    const Guest otto = NewGuest();
    Ok(Record(maya, Json::array({Update("recent_level_global", 1)})));
    Ok(Record(otto, Json::array({Update("recent_level_global", 2)})));
    Ok(Post(maya, "/Identity", "DeleteAccount"));
    // The remaining guest asks, since the other account is gone; its score of 1 would otherwise
    // fill the second row.
    EXPECT_THAT(Ids(otto, Top("recent_level_global", 10)), ElementsAre(otto.id));
}

TEST_F(LeaderboardService, StartUpListsTheWeekendsOfMoreLeaguePoints) {
    const Guest maya = NewGuest();
    const Json events = Init(maya).at("LiveOpsInit").at("Catalog").at("LiveOpsEvents");
    ASSERT_EQ(events.size(), 3);
    std::int64_t previousEnd = 0;
    for (const Json& event : events) {
        // Keeps the id below 2,147,483,648, so that it fits a signed 32-bit integer.
        EXPECT_LT(event.at("UniqueId"), std::int64_t{1} << 31);
        // Strictly greater, so an event may not even start in the second the previous one ends.
        // The first is compared with zero.
        EXPECT_GT(event.at("StartsOn"), previousEnd) << "One after the other";
        previousEnd = event.at("EndsOn");
        const Json effects = event.at("Configuration").at("Effects");
        ASSERT_EQ(effects.size(), 1);
        EXPECT_EQ(effects[0]["EffectType"], "LeaguePointsModifier");
        EXPECT_GT(effects[0]["LeaguePointModifier"]["Multiplier"], 1.0);
    }
    // The first and last events are pinned to either side of the test clock's start; nothing is
    // asserted about whether the middle one is running.
    EXPECT_LE(events[0]["EndsOn"], StartTime) << "The last one has ended";
    EXPECT_GT(events[2]["StartsOn"], StartTime) << "The next one is coming";
}

} // namespace
} // namespace glimmer::test
