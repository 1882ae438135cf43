/*
 * Drives the team events that run on the backend through its own requests and compares the boards
 * that come back. The tests pick a running event out of the start-up answer, give their players a
 * team, post scores and then read the members' board and the teams' board by id. The team has to
 * come before the score, as a player without one is refused. The last test stops the backend and
 * reads its database file instead, to see which score rows are left.
 */
#include "BackendTest.h"

#include "backend/core/Database.h"

namespace glimmer::test {
namespace {

// The answer code that a score gets when its player belongs to no team.
constexpr int NotAllowed = 1008;

/// Two team events run on the event service: the best game of each member counts for a team, or all its wins.
class TeamEventService : public BackendTest {
protected:
    // Matches on time as well as on the template, so a run that is over or still to come is passed
    // by. The window is half open: a run that starts exactly at StartTime counts, one that ends
    // exactly then does not.
    static Json Running(const Json& init, const std::string& templateName) {
        for (const Json& event : init.at("EventInit").at("Catalog").at("ActiveEvents")) {
            if (event.at("TemplateName") == templateName && event.at("StartsOn") <= StartTime &&
                StartTime < event.at("EndsOn")) {
                return event;
            }
        }
        throw std::runtime_error("no running " + templateName);
    }

    std::int64_t Found(const Guest& guest, const std::string& name) {
        return FoundTeam(guest, name).at("NewTeam").at("TeamId");
    }

    void Join(const Guest& guest, std::int64_t teamId) {
        Ok(Social(guest, "Team/Join", {{"TeamId", teamId}, {"Level", 1}, {"ProgressionScore", 0}}));
    }

    // Registers before each score and drops that answer, so a repeated registration, or one that
    // is refused, does not end the test here. The answer of the score itself goes back unchecked,
    // for the caller to wrap in Ok or Code.
    Json Score(const Guest& guest, std::int64_t eventId, int amount, bool isOverride = false) {
        Social(guest, "Event/EventRegister", {{"EventId", eventId}});
        return Social(guest, "Event/IncrementScore",
                      {{"EventId", eventId},
                       {"AdToken", "t" + std::to_string(++_tokens)},
                       {"Amount", amount},
                       {"ScoreName", "points"},
                       {"OverrideScore", isOverride}});
    }

    Json Boards(const Guest& guest, std::int64_t eventId) {
        return Ok(Social(guest, "Event/RefreshEventLeaderboard", {{"EventId", eventId}}));
    }

    // On a team board the PlayerId of a row holds the team's id, so one map serves both boards. A
    // repeated id would keep its last score only.
    static std::map<std::int64_t, std::int64_t> Rows(const Json& board) {
        std::map<std::int64_t, std::int64_t> rows;
        for (const Json& row : board.at("Scores")) {
            rows[row.at("PlayerId")] = row.at("Score");
        }
        return rows;
    }

    // MyPosition is a zero-based index into Scores. A negative one means that the asker has no
    // row, which becomes -1 here.
    static std::int64_t MineOn(const Json& board) {
        const int position = board.at("MyPosition");
        return position < 0 ? -1 : board.at("Scores").at(position).at("PlayerId").get<std::int64_t>();
    }

private:
    int _tokens = 0;
};

TEST_F(TeamEventService, ATreasureEventListsMyTeamsMembersAndRanksTheTeamsByTheirWins) {
    const Guest maya = NewGuest();
    const Guest otto = NewGuest();
    const Json event = Running(Init(maya), "team_event_total_dev");
    EXPECT_EQ(event.at("Configuration").at("Scope").at("Global").at("Type"), "TeamEventTotal");
    EXPECT_TRUE(event.at("Configuration").at("TeamConfig").at("HasInterTeamLeaderboard"));
    const std::int64_t id = event.at("UniqueId");
    const std::int64_t lanterns = Found(maya, "Lantern Hoppers");
    Join(otto, lanterns);

    // Maya's two wins make 2 and Otto's one makes 1, so the team stands at 3.
    Ok(Score(maya, id, 1, /*isOverride=*/true));
    Ok(Score(maya, id, 1));
    Ok(Score(otto, id, 1, true));
    const Json boards = Boards(otto, id);
    const Json& members = boards.at("UpdatedLeaderboard");
    EXPECT_EQ(Rows(members), (std::map<std::int64_t, std::int64_t>{{maya.id, 2}, {otto.id, 1}}))
        << "my team's members only, and no bot of the pond";
    EXPECT_EQ(MineOn(members), otto.id);
    const Json& teams = boards.at("UpdatedTeamLeaderboard");
    EXPECT_EQ(MineOn(teams), lanterns);
    EXPECT_EQ(Rows(teams).at(lanterns), 3);

    // A player who leaves takes nothing along: the team keeps its members' wins only, and the new team starts at 0.
    Ok(Social(otto, "Team/Leave", {{"ProgressionScore", 0}}));
    const std::int64_t owls = Found(otto, "Night Owls");
    // His earlier win must not follow him: he shows 1 here and not 2, while Maya's team falls from
    // 3 to 2.
    Ok(Score(otto, id, 1));
    EXPECT_EQ(Rows(Boards(maya, id).at("UpdatedTeamLeaderboard")).at(lanterns), 2);
    EXPECT_EQ(Rows(Boards(otto, id).at("UpdatedLeaderboard")), (std::map<std::int64_t, std::int64_t>{{otto.id, 1}}));
    EXPECT_EQ(Rows(Boards(otto, id).at("UpdatedTeamLeaderboard")).at(owls), 1);

    // As the days go by, the bot-led teams win their matches too.
    Backend->AdvanceTime(std::chrono::seconds(3 * 24 * 3600));
    // Two teams were made in this test, so more than four rows takes at least three others.
    EXPECT_GT(Rows(Boards(maya, id).at("UpdatedTeamLeaderboard")).size(), 4u);
}

TEST_F(TeamEventService, ABestScoreEventKeepsEachMembersBestGameAndRefusesPlayersWithoutATeam) {
    const Guest maya = NewGuest();
    const Guest loner = NewGuest();
    const std::int64_t id = Running(Init(maya), "team_event_best_dev").at("UniqueId");
    const std::int64_t team = Found(maya, "Lantern Hoppers");

    Ok(Score(maya, id, 900, true));
    // Sent without the override, so it adds to the 900 and gives 1200.
    Ok(Score(maya, id, 300));
    const Json boards = Boards(maya, id);
    EXPECT_EQ(Rows(boards.at("UpdatedLeaderboard")).at(maya.id), 1200);
    EXPECT_EQ(Rows(boards.at("UpdatedTeamLeaderboard")).at(team), 1200);
    // A lower best, sent as a new best, lowers neither what the team has nor the player's own entry.
    Ok(Score(maya, id, 700, true));
    const Json after = Boards(maya, id);
    EXPECT_EQ(Rows(after.at("UpdatedTeamLeaderboard")).at(team), 1200);
    EXPECT_EQ(Rows(after.at("UpdatedLeaderboard")).at(maya.id), 1200);
    const Json init = Init(maya);
    const Json& entries = init.at("EventInit").at("MyEventState").at("ActiveEventState");
    const auto entry = std::ranges::find(entries, Json(id), [](const Json& state) { return state.at("EventId"); });
    // Must stop the test on a miss, since the next line dereferences the iterator.
    ASSERT_NE(entry, entries.end());
    EXPECT_EQ(entry->at("Scores").at("points"), 1200);

    EXPECT_EQ(Code(Score(loner, id, 500, true)), NotAllowed);
    const Json lonely = Boards(loner, id);
    EXPECT_TRUE(lonely.at("UpdatedLeaderboard").at("Scores").empty());
    EXPECT_EQ(lonely.at("UpdatedTeamLeaderboard").at("MyPosition"), -1);
}

TEST_F(TeamEventService, TheScoresOfADissolvedTeamGoWithIt) {
    const Guest maya = NewGuest();
    const Guest theo = NewGuest();
    const std::int64_t id = Running(Init(maya), "team_event_best_dev").at("UniqueId");
    // Maya is alone in each of these teams, so leaving dissolves it, and she is free to found the
    // next.
    for (int cycle = 0; cycle < 3; ++cycle) {
        Found(maya, "Passing Through " + std::string(1, static_cast<char>('A' + cycle)));
        Ok(Score(maya, id, 100 + cycle, true));
        Ok(Social(maya, "Team/Leave"));
    }
    // A member who leaves a team that goes on keeps what they made for it.
    const std::int64_t lasting = Found(maya, "Staying Put");
    Join(theo, lasting);
    Ok(Score(theo, id, 50, true));
    Ok(Social(theo, "Team/Leave"));

    // Stopped first, so that the backend is no longer at work on the file that is read here.
    Backend->Stop();
    backend::Database db(Folder() / "data" / "backend.sqlite");
    // Theo's 50 is the one row to remain, because Maya still holds that team. With a single row,
    // the query for its team has one possible answer.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM team_event_scores"), 1);
    EXPECT_EQ(db.Scalar("SELECT team_id FROM team_event_scores"), lasting);
}

} // namespace
} // namespace glimmer::test
