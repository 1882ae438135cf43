/*
 * Stores one score per event, team and player, and works out both boards from those rows at each
 * call, with no cached totals. `RecordScore` writes the row for the caller's present team.
 * `MembersBoard` and `TeamsBoard` both read through `MemberRows`, which matches the stored rows
 * with the team's present members and asks the `BotScores` callback for bots. `CreateTables` has
 * to run before the other functions use the table.
 */
#include "backend/teamevents/TeamEventBoards.h"

#include "backend/teams/Teams.h"

#include <algorithm>
#include <map>
#include <set>

namespace glimmer::backend::teamevents {
namespace {

// The ceiling of a player's running total and of a team's sum.
constexpr std::int64_t MaxScore = 2'000'000'000;

/// The scores that players made for the team in the event, by player.
std::map<PlayerId, std::int64_t> ScoresFor(Database& db, std::int64_t eventId, std::int64_t teamId) {
    std::map<PlayerId, std::int64_t> scores;
    for (const auto& row : db.Query("SELECT player, score FROM team_event_scores WHERE event_id = ? AND team_id = ?",
                                    {eventId, teamId})) {
        scores[row.Integer(0)] = row.Integer(1);
    }
    return scores;
}

// Collected once per board and handed down, so that `TeamsBoard` does not go through the settings
// again for each team.
std::set<PlayerId> BotIds(const Call& call) {
    std::set<PlayerId> bots;
    for (const Bot& bot : call.world.settings.Bots) {
        bots.insert(bot.PlayerId);
    }
    return bots;
}

/// Each current member's score for the team: what a player made for it, or a bot's own.
std::vector<Row> MemberRows(Call& call, std::int64_t eventId, std::int64_t teamId, const std::set<PlayerId>& bots,
                            const BotScores& botScores) {
    const std::map<PlayerId, std::int64_t> made = ScoresFor(call.db, eventId, teamId);
    std::vector<Row> rows;
    // Going by the members and not by the stored rows leaves out a player who has left. Their row
    // stays in the table and counts again if they come back.
    for (const PlayerId member : teams::Members(call.db, teamId)) {
        const auto found = made.find(member);
        // A stored row wins even for a bot; the callback is asked only for a bot without one, and
        // another member without a row has 0 and drops out below.
        const std::int64_t score = found != made.end() ? found->second : bots.contains(member) ? botScores(member) : 0;
        if (score > 0) {
            rows.push_back({member, score});
        }
    }
    return rows;
}

void SortBestFirst(std::vector<Row>& rows) {
    // The lower id wins a tie, which makes the order, and so a team's position, the same at each
    // call. Ids 7 and 3 with 50 points and 9 with 80 come out as 9, 3, 7.
    std::ranges::sort(rows,
                      [](const Row& a, const Row& b) { return a.Score != b.Score ? a.Score > b.Score : a.Id < b.Id; });
}

} // namespace

// The primary key allows the upsert in `RecordScore` and serves lookups by event and team. The
// player comes last in it, so `Erase` has an index of its own.
void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS team_event_scores (
            event_id INTEGER NOT NULL, team_id INTEGER NOT NULL, player INTEGER NOT NULL, score INTEGER NOT NULL,
            PRIMARY KEY (event_id, team_id, player));
        CREATE INDEX IF NOT EXISTS team_event_scores_by_player ON team_event_scores (player);
    )");
}

void RecordScore(Call& call, std::int64_t eventId, Counting counting, std::int64_t before, std::int64_t after) {
    const std::optional<std::int64_t> team = teams::TeamOf(call.db, call.player);
    Require(team.has_value(), ErrorCode::NotAllowed, "Only a team's member scores in a team event");
    const auto row =
        call.db.Find("SELECT score FROM team_event_scores WHERE event_id = ? AND team_id = ? AND player = ?",
                     {eventId, *team, call.player});
    const std::int64_t current = row ? row->Integer(0) : 0;
    // `Best` ignores `before`. A total grows by the difference only, as the player's own total may
    // hold points made for another team: with 100 stored here, a change from 250 to 300 gives 150.
    // A fall larger than what is stored stops at 0.
    const std::int64_t score = counting == Counting::Best
                                   ? std::max(current, after)
                                   : std::clamp<std::int64_t>(current + (after - before), 0, MaxScore);
    // `score` is already the full new value, so a conflict replaces the old one and does not add
    // to it.
    call.db.Execute(R"(INSERT INTO team_event_scores VALUES (?, ?, ?, ?)
                       ON CONFLICT (event_id, team_id, player) DO UPDATE SET score = excluded.score)",
                    {eventId, *team, call.player, score});
}

std::vector<Row> MembersBoard(Call& call, std::int64_t eventId, const BotScores& botScores) {
    const std::optional<std::int64_t> team = teams::TeamOf(call.db, call.player);
    if (!team) {
        return {};
    }
    std::vector<Row> rows = MemberRows(call, eventId, *team, BotIds(call), botScores);
    SortBestFirst(rows);
    return rows;
}

std::vector<Row> TeamsBoard(Call& call, std::int64_t eventId, const BotScores& botScores, std::int64_t& myPosition) {
    const std::set<PlayerId> bots = BotIds(call);
    std::vector<Row> rows;
    for (const std::int64_t teamId : teams::AllTeams(call.db)) {
        std::int64_t total = 0;
        // Both kinds add their members up: the best game of each, or everything each one won.
        for (const Row& member : MemberRows(call, eventId, teamId, bots, botScores)) {
            // Capped at each step, so the sum never ends above the ceiling: 1,999,999,990 plus 50
            // gives 2,000,000,000.
            total = std::min(MaxScore, total + member.Score);
        }
        if (total > 0) {
            rows.push_back({teamId, total});
        }
    }
    SortBestFirst(rows);
    const std::optional<std::int64_t> mine = teams::TeamOf(call.db, call.player);
    // Searched after sorting, since the index is the position. A caller without a team and a team
    // without a score both end at `rows.end()`, and so at -1.
    const auto found = mine ? std::ranges::find(rows, *mine, &Row::Id) : rows.end();
    myPosition = found == rows.end() ? -1 : found - rows.begin();
    return rows;
}

// Takes the player's rows of every event and team, so the teams' sums drop at the next board.
void Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM team_event_scores WHERE player = ?", {player});
}

// Goes by team alone, so the rows of players who had already left it go too.
void EraseTeam(Database& db, std::int64_t teamId) {
    db.Execute("DELETE FROM team_event_scores WHERE team_id = ?", {teamId});
}

} // namespace glimmer::backend::teamevents
