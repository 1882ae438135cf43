/*
 * Answers ranked queries about leaderboards and records players' scores on them. Query turns each
 * request into a board name, reads that board's standings afresh and cuts out the rows asked for,
 * from the top or around the caller. Ordinary boards come from leaderboard_scores, some with the
 * settings' bots mixed in, while boards named after an event come from the event service and are
 * closed to RecordLeaderboard. Both kinds become a list of Standing, so the cutting is the same.
 * InstallLeaderboards creates the table before it adds the two handlers.
 */
#include "backend/leaderboards/Leaderboards.h"

#include "backend/Services.h"
#include "backend/core/Text.h"
#include "backend/events/Events.h"
#include "backend/http/Router.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <regex>

namespace glimmer::backend {
namespace leaderboards {
namespace {

constexpr std::size_t MaxNameBytes = 64;
constexpr std::size_t MaxParams = 4;
constexpr std::size_t MaxParamBytes = 32;
constexpr std::size_t MaxQueryIdBytes = 64;
constexpr std::size_t MaxQueries = 25;
constexpr std::size_t MaxUpdates = 20;
constexpr std::int64_t MaxRows = 100;
// A start past the last standing is allowed and gives empty lists.
constexpr std::int64_t MaxStart = 100'000;
/// What is read of one board. Below the first few thousand nobody looks.
constexpr std::int64_t MaxStandings = 5000;
/// The boards that one player is kept on; the ones written longest ago make room.
constexpr std::int64_t MaxBoardsPerPlayer = 500;
constexpr std::int64_t MaxScore = std::int64_t{1} << 53;

/// How the pond's own players stand on the boards that everybody plays on, so that nobody is alone on them: a score
/// that grows with the bot's level, and a spread of its own on each board. Progression is the level itself.
struct BotScale {
    std::string_view Board;
    std::int64_t PerLevel = 0;
    std::int64_t Spread = 0;
};
// Matched against the whole board name, so a board with parameters gets no bots. On word_submitted
// a level 10 bot scores 550 plus 0 to 120.
constexpr BotScale BotScales[] = {
    {"progression_score", 1, 0},
    {"word_submitted", 55, 120},
    {"highest_level", 2, 6},
};

const BotScale* FindBotScale(std::string_view board) {
    const auto found = std::ranges::find(BotScales, board, &BotScale::Board);
    return found == std::end(BotScales) ? nullptr : found;
}

// Folds in the text's bytes and then the number's eight, lowest first. It uses neither clock nor
// random source, so a bot's spread on a board stays the same from one query to the next.
std::uint64_t Mix(std::string_view text, std::int64_t number) {
    std::uint64_t hash = 1469598103934665603ULL;
    const auto add = [&](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (const char c : text) {
        add(static_cast<unsigned char>(c));
    }
    for (int shift = 0; shift < 64; shift += 8) {
        add(static_cast<unsigned char>(static_cast<std::uint64_t>(number) >> shift));
    }
    return hash;
}

struct Standing {
    PlayerId Player = 0;
    std::int64_t Score = 0;
    /// When the score was recorded. Of equal scores the earlier ranks higher, and a bot after every person.
    std::int64_t At = 0;
};

std::vector<Standing> Standings(const Call& call, const std::string& board) {
    std::vector<Standing> standings;
    // The limit falls on people before the bots join, so a player ranked below it is not found by
    // QueryNeighborhood.
    for (const Row& row : call.db.Query(
             "SELECT player, score, at FROM leaderboard_scores WHERE board = ? ORDER BY score DESC, at, player LIMIT ?",
             {board, MaxStandings})) {
        standings.push_back({row.Integer(0), row.Integer(1), row.Integer(2)});
    }
    if (const BotScale* scale = FindBotScale(board)) {
        for (const Bot& bot : call.world.settings.Bots) {
            // The + 1 makes Spread itself reachable and keeps the divisor above 0: with a Spread
            // of 0 the remainder is always 0.
            const std::int64_t spread = static_cast<std::int64_t>(Mix(board, bot.PlayerId) % (scale->Spread + 1));
            standings.push_back(
                {bot.PlayerId, bot.Level * scale->PerLevel + spread, std::numeric_limits<std::int64_t>::max()});
        }
    }
    // Score is swapped between the two sides to rank high scores first, while At and Player rise.
    // The player's id settles what is left, such as two bots of equal score.
    std::ranges::sort(standings, [](const Standing& a, const Standing& b) {
        return std::tie(b.Score, a.At, a.Player) < std::tie(a.Score, b.At, b.Player);
    });
    return standings;
}

/// A named board with parameters is one board for each set of them.
std::string BoardOf(const Fields& fields) {
    const std::string name = fields.RequiredText("LeaderboardName", MaxNameBytes);
    Require(IsPlainlyVisible(name), ErrorCode::BadRequest, "The board's name holds characters that do not show");
    const Json& params = fields.Raw().contains("LeaderboardParams") ? fields.Raw().at("LeaderboardParams") : Json();
    if (params.is_null() || (params.is_object() && params.empty())) {
        return name;
    }
    Require(params.is_object() && params.size() <= MaxParams, ErrorCode::BadRequest, "Bad board parameters");
    for (const auto& [key, value] : params.items()) {
        Require(key.size() <= MaxParamBytes && value.is_string() &&
                    value.get_ref<const std::string&>().size() <= MaxParamBytes,
                ErrorCode::BadRequest, "Bad board parameters");
    }
    // The keys of an object are sorted, so that a set of parameters names one board whatever their order.
    return name + params.dump();
}

// Takes the rows from first up to but not including end, cut off at the last standing. The two
// lists run in parallel: a score belongs to the id at the same index.
Json Ranged(const std::vector<Standing>& standings, std::size_t first, std::size_t end) {
    Json ids = Json::array();
    Json scores = Json::array();
    for (std::size_t i = first; i < std::min(end, standings.size()); ++i) {
        ids.push_back(standings[i].Player);
        scores.push_back(standings[i].Score);
    }
    return {{"PlayerIds", std::move(ids)}, {"Scores", std::move(scores)}};
}

/// An event's board is the event service's: "{event id}-{score name}-Score". Unknown events have nobody on them.
std::vector<Standing> EventStandings(const Call& call, const std::string& board) {
    std::vector<Standing> standings;
    // The name matched the pattern, so it begins with digits; too many of them name no event.
    std::int64_t eventId = 0;
    const std::string digits = board.substr(0, board.find('-'));
    if (std::from_chars(digits.data(), digits.data() + digits.size(), eventId).ec != std::errc()) {
        return standings;
    }
    // The rows keep the order in which the event service gives them; nothing sorts them here.
    if (const auto rows = events::Board(call, eventId)) {
        for (const auto& [player, score] : *rows) {
            standings.push_back({player, score});
        }
    }
    return standings;
}

Json Answer(const Call& call, const Fields& query) {
    const std::string generated = query.Text("GeneratedLeaderboardName", MaxNameBytes);
    const std::string board = generated.empty() ? BoardOf(query) : generated;
    // The lower bound of 0 keeps the cast from wrapping. For QueryTop this is the number of rows,
    // for QueryNeighborhood the number on each side of the caller.
    const auto size = static_cast<std::size_t>(query.Integer("QueryRangeSize", 0, MaxRows));
    const std::vector<Standing> standings = IsEventBoard(board) ? EventStandings(call, board) : Standings(call, board);
    const std::string type = query.RequiredText("QueryType", MaxNameBytes);
    if (type == "QueryTop") {
        const auto first = static_cast<std::size_t>(query.Integer("QueryRangeMin", 0, MaxStart));
        return Ranged(standings, first, first + size);
    }
    Require(type == "QueryNeighborhood", ErrorCode::BadRequest, "Unknown query type");
    const auto me = std::ranges::find(standings, call.player, &Standing::Player);
    if (me == standings.end()) {
        return Ranged(standings, 0, 0);
    }
    const auto at = static_cast<std::size_t>(me - standings.begin());
    // Unsigned subtraction would wrap for a caller near the top, hence the min. At index 3 with
    // size 5 the rows are 0 to 8; at index 10 they are 5 to 15.
    return Ranged(standings, at - std::min(at, size), at + size + 1);
}

Json Query(Call& call) {
    const Json& queries = call.body.Raw().contains("Queries") ? call.body.Raw().at("Queries") : Json();
    Require(queries.is_object() && queries.size() <= MaxQueries, ErrorCode::BadRequest, "Bad queries");
    Json answers = Json::object();
    for (const auto& [id, query] : queries.items()) {
        Require(id.size() <= MaxQueryIdBytes && query.is_object(), ErrorCode::BadRequest, "Bad query");
        answers[id] = Answer(call, Fields(query));
    }
    return {{"Queries", std::move(answers)}};
}

Json RecordLeaderboard(Call& call) {
    const std::vector<Fields> updates = call.body.Objects("Scores");
    Require(updates.size() <= MaxUpdates, ErrorCode::BadRequest, "Too many scores at once");
    for (const Fields& update : updates) {
        Require(!update.Has("PlayerId") || update.Integer("PlayerId") == call.player, ErrorCode::NotAllowed,
                "A player records only their own scores");
        const std::string board = BoardOf(update);
        // BoardOf lets such a name through, so it is stopped here before Record.
        Require(!IsEventBoard(board), ErrorCode::NotAllowed, "An event's board takes its scores from the event");
        Record(call, board, call.player, update.Integer("LeaderboardScore", -MaxScore, MaxScore));
    }
    return {};
}

} // namespace

// The primary key is what Record's upsert conflicts on. The rank index follows the order that
// Standings reads in, and the player index serves the trimming in Record.
void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS leaderboard_scores (
            board TEXT NOT NULL, player INTEGER NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL,
            PRIMARY KEY (board, player));
        CREATE INDEX IF NOT EXISTS leaderboard_scores_by_rank ON leaderboard_scores (board, score DESC, at, player);
        CREATE INDEX IF NOT EXISTS leaderboard_scores_by_player ON leaderboard_scores (player, at);
    )");
}

// The score name must hold no hyphen, or IsEventBoard does not recognise the result.
std::string EventBoard(std::int64_t eventId, std::string_view scoreName) {
    return fmt::format("{}-{}-Score", eventId, scoreName);
}

bool IsEventBoard(std::string_view board) {
    static const std::regex pattern{R"(\d+-[^-]*-Score)"};
    return std::regex_match(board.begin(), board.end(), pattern);
}

void Record(const Call& call, const std::string& board, PlayerId player, std::int64_t score) {
    // A score that repeats keeps its old time and so its rank among equals: 50 at time 10, sent
    // again at 20, still counts from 10. A different score replaces it even when lower.
    call.db.Execute(R"(
        INSERT INTO leaderboard_scores (board, player, score, at) VALUES (?, ?, ?, ?)
        ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, at = excluded.at
        WHERE score <> excluded.score)",
                    {board, player, score, call.now});
    // Runs after the insert, so the new board counts towards the limit. An unchanged score keeps
    // its time, so a board resubmitted without change can still be the first to go.
    call.db.Execute(R"(
        DELETE FROM leaderboard_scores WHERE player = ? AND rowid NOT IN (
            SELECT rowid FROM leaderboard_scores WHERE player = ? ORDER BY at DESC LIMIT ?))",
                    {player, player, MaxBoardsPerPlayer});
}

void Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM leaderboard_scores WHERE player = ?", {player});
}

} // namespace leaderboards

void InstallLeaderboards(World& world, Service& social) {
    leaderboards::CreateTables(world.db);
    social.Add("Query", leaderboards::Query);
    social.Add("RecordLeaderboard", leaderboards::RecordLeaderboard);
}

} // namespace glimmer::backend
