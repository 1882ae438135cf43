#include "backend/matches/Matches.h"

#include "backend/chat/Rooms.h"
#include "backend/matches/Participants.h"
#include "backend/social/Profiles.h"
#include "backend/storage/Blobs.h"

#include <cmath>

namespace glimmer::backend::matches {
namespace {

std::string RoomOf(const std::string& id) {
    return "match-" + id;
}

std::string RoomOf(const Match& match) {
    return RoomOf(match.UniqueId);
}

const MatchFormat& FormatOf(const Call& call, const Match& match) {
    // A format may have been taken out of the settings since the match began.
    const std::vector<MatchFormat>& formats = call.world.settings.Formats;
    const auto format = std::ranges::find(formats, match.FormatName, &MatchFormat::FormatName);
    return format == formats.end() ? formats.front() : *format;
}

/// A challenged player sees the match from its first move on; before that their client would try to start it too.
bool IsVisibleTo(const Match& match, PlayerId player) {
    return player == match.Creator() || (!match.IsBotMatch && match.Passes > 0);
}

/// Only the player's client moves a bot, so a bot is never late.
bool CanBeExpired(const Call& call, const Match& match) {
    return FormatOf(call, match).EnableExpiry && !match.IsBotsTurn();
}

std::int64_t ExpiresOn(const Call& call, const Match& match) {
    return (match.LastMoveOn > 0 ? match.LastMoveOn : match.CreatedOn) + FormatOf(call, match).ExpirySeconds;
}

Match LoadCurrent(Call& call, const Row& row);

/// The forfeit is the service's own decision, which the request only came upon: it holds whether or not the request
/// goes on to be refused.
void KeepForfeit(const Call& call, const std::string& id) {
    call.world.KeepDecision([&world = call.world, host = call.host, now = call.now, player = call.player, id] {
        static const Json nothing = Json::object();
        Call again{world, world.db, Fields(nothing), host, now, player, {}};
        if (const auto row = world.db.Find("SELECT record FROM matches WHERE id = ?", {id})) {
            LoadCurrent(again, *row);
        }
    });
}

/// A match that never got under way is not forfeited here: the clients call it off themselves.
Match LoadCurrent(Call& call, const Row& row) {
    Match match = DeserializeMatch(row.Text(0));
    if (match.Status == MatchStatus::InProgress && match.IsUnderWay() && IsOverdue(call, match)) {
        match.TimedOut = true;
        Concede(call, match, match.ActivePlayer);
        Save(call, match);
        KeepForfeit(call, match.UniqueId);
    }
    return match;
}

/// The player's list. A running match that has become overdue is forfeited first: its end may push the oldest
/// finished match out of the list and delete it, so the list is read after that.
std::vector<Match> Listed(Call& call) {
    for (const Row& row : call.db.Query(R"(SELECT record FROM match_seats JOIN matches ON id = match
                                            WHERE player = ? AND NOT hidden AND finished_on IS NULL)",
                                        {call.player})) {
        LoadCurrent(call, row);
    }
    std::vector<Match> listed;
    for (const Row& row : call.db.Query(R"(
             WITH mine AS (SELECT matches.rowid AS made, matches.* FROM match_seats JOIN matches ON id = match
                           WHERE player = ? AND NOT hidden)
             SELECT record FROM mine WHERE finished_on IS NULL
             UNION ALL
             SELECT * FROM (SELECT record FROM mine WHERE finished_on IS NOT NULL
                            ORDER BY finished_on DESC, made DESC LIMIT ?))",
                                        {call.player, call.world.settings.Holdings.FinishedMatchesListed})) {
        listed.push_back(LoadCurrent(call, row));
    }
    return listed;
}

void Delete(Database& db, const std::string& id) {
    db.Execute("DELETE FROM match_seats WHERE match = ?", {id});
    db.Execute("DELETE FROM matches WHERE id = ?", {id});
    blobs::Erase(db, {.name = blobs::MatchState, .id = id});
    rooms::Remove(db, RoomOf(id));
}

/// Takes a finished match out of the player's list for good: from then on it is theirs neither to change nor to chat
/// in. Once no list shows it, it is deleted, with its stored state and its chat room.
void Unlist(Database& db, PlayerId player, const std::string& id) {
    db.Execute("UPDATE match_seats SET hidden = 1 WHERE player = ? AND match = ?", {player, id});
    rooms::Dismiss(db, RoomOf(id), player);
    if (!db.Find("SELECT 1 FROM match_seats WHERE match = ? AND NOT hidden", {id})) {
        Delete(db, id);
    }
}

/// A finished match stays in a player's list until they clear it away or the list has no more room. Past that, the
/// opponent who holds the most of the list loses their oldest match first, and only among equals does the oldest go:
/// so what one player does to fill another's list pushes out only their own matches with them.
void ForgetUnlisted(Database& db, const Settings& settings, PlayerId player) {
    while (const auto oldest = db.Find(R"(
               WITH listed AS (
                   SELECT id, finished_on, matches.rowid AS made,
                          (SELECT value FROM json_each(record, '$.Players') WHERE value != ?1) AS opponent
                   FROM match_seats JOIN matches ON id = match
                   WHERE player = ?1 AND NOT hidden AND finished_on IS NOT NULL),
               held AS (SELECT id, finished_on, made, count(*) OVER (PARTITION BY opponent) AS mine,
                               count(*) OVER () AS shown FROM listed)
               SELECT id FROM held WHERE shown > ?2 ORDER BY mine DESC, finished_on, made LIMIT 1)",
                                       {player, settings.Holdings.FinishedMatchesListed})) {
        Unlist(db, player, oldest->Text(0));
    }
}

/// The Elo change of the player in that seat, were the match to end with this winner.
std::int64_t RatingChange(const Match& match, std::size_t seat, PlayerId winner) {
    constexpr double maxChange = 32;
    constexpr double tenfoldOddsGap = 400;
    const auto gap = static_cast<double>(match.BaseScores[1 - seat] - match.BaseScores[seat]);
    const double expected = 1 / (1 + std::pow(10.0, gap / tenfoldOddsGap));
    const double actual = winner == Match::Nobody ? 0.5 : winner == match.Players[seat] ? 1.0 : 0.0;
    return std::lround(maxChange * (actual - expected));
}

bool IsRated(const Call& call, const Match& match) {
    return !match.BaseScores.empty() && !FormatOf(call, match).DisableELO;
}

void SettleRatings(Call& call, const Match& match, PlayerId winner) {
    const std::size_t people = match.IsBotMatch ? 1 : 2;
    for (std::size_t seat = 0; seat < people; ++seat) {
        Participant participant = participants::Get(call.db, match.Players[seat]);
        const std::int64_t rating = participants::Rating(participant) + RatingChange(match, seat, winner);
        participant.Scores[participants::DefaultScoreName] = rating;
        participants::Save(call.db, participant);
    }
}

Json DescribeOutcomes(const Match& match) {
    Json outcomes;
    for (const PlayerId winner : {Match::Nobody, match.Players[0], match.Players[1]}) {
        for (std::size_t seat = 0; seat < match.Players.size(); ++seat) {
            outcomes[std::to_string(winner)]["Results"][std::to_string(match.Players[seat])] = {
                {"BaseScore", match.BaseScores[seat]}, {"Delta", RatingChange(match, seat, winner)}};
        }
    }
    return outcomes;
}

} // namespace

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS matches (
            id TEXT PRIMARY KEY, waiting_in TEXT, finished_on INTEGER, record TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS matches_by_queue ON matches (waiting_in) WHERE waiting_in IS NOT NULL;
        CREATE TABLE IF NOT EXISTS match_seats (
            player INTEGER NOT NULL, match TEXT NOT NULL REFERENCES matches, hidden INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY (player, match));
    )");
}

void ForgetTheDeparted(Database& db) {
    // Stores from before a deleted account took its finished matches out of its list still list them for it. A
    // deleted profile has no name to be found by, so few records are read.
    for (const Row& row : db.Query(R"(SELECT player, match FROM profiles CROSS JOIN match_seats USING (player)
                                      JOIN matches ON id = match
                                      WHERE search_name = '' AND json_extract(profiles.record, '$.IsDeleted')
                                          AND NOT hidden AND finished_on IS NOT NULL)")) {
        Unlist(db, row.Integer(0), row.Text(1));
    }
}

const MatchFormat& Format(const Settings& settings, const std::string& name) {
    const auto format =
        name.empty() ? settings.Formats.begin() : std::ranges::find(settings.Formats, name, &MatchFormat::FormatName);
    Require(format != settings.Formats.end(), ErrorCode::BadRequest, "Unknown match format");
    return *format;
}

Match Begin(Call& call, const std::string& formatName) {
    Match match{.UniqueId = NewId(),
                .Players = {call.player},
                .ActivePlayer = call.player,
                .FormatName = Format(call.world.settings, formatName).FormatName,
                .GameMeta = call.body.Text("GameMeta"),
                .CreatedOn = call.now};
    rooms::Create(call, RoomOf(match), "GameRoom");
    return match;
}

void Seat(Call& call, Match& match, PlayerId opponent) {
    match.Players.push_back(opponent);
    match.IsBotMatch = profiles::Get(call.db, opponent).IsBot;
    Require(!match.IsBotMatch || HasRoomForBotMatch(call, match.Creator()), ErrorCode::MatchLimitReached,
            "Too many bot matches are running");
    for (const PlayerId player : match.Players) {
        match.BaseScores.push_back(participants::Rating(participants::Get(call.db, player)));
    }
    if (match.IsBotMatch && match.Stakes > 0) {
        match.DepositedStakes[std::to_string(opponent)] = match.Stakes;
    }
}

Match Load(Call& call, const std::string& id) {
    const auto row = call.db.Find(
        "SELECT record FROM match_seats JOIN matches ON id = match WHERE player = ? AND id = ? AND NOT hidden",
        {call.player, id});
    return LoadCurrent(call, Required(row, ErrorCode::UnknownMatch, "There is no such match"));
}

void Save(Call& call, const Match& match) {
    call.db.Execute(R"(INSERT INTO matches VALUES (?, IIF(?, ?, NULL), IIF(?, ?, NULL), ?) ON CONFLICT DO UPDATE
                       SET waiting_in = excluded.waiting_in, finished_on = excluded.finished_on,
                           record = excluded.record)",
                    {match.UniqueId, match.IsWaitingForOpponent(), match.QueueName,
                     match.Status == MatchStatus::Complete, match.FinishedOn, Serialize(match)});
    for (const PlayerId player : match.Players) {
        if (!IsVisibleTo(match, player)) {
            continue;
        }
        call.db.Execute("INSERT OR IGNORE INTO match_seats (player, match) VALUES (?, ?)", {player, match.UniqueId});
        // A player who has cleared the match away hears no more of it, nor comes back into its room.
        if (!IsListedBy(call.db, match.UniqueId, player)) {
            continue;
        }
        rooms::Admit(call.db, RoomOf(match), player);
        if (player != call.player) {
            rooms::SendDataUpdate(call, player, "Match", match.UniqueId);
        }
    }
    if (match.Status == MatchStatus::Complete) {
        for (const PlayerId player : match.Players) {
            ForgetUnlisted(call.db, call.world.settings, player);
        }
    }
}

void ShowTo(Database& db, const Match& match, PlayerId player) {
    db.Execute("INSERT OR IGNORE INTO match_seats (player, match) VALUES (?, ?)", {player, match.UniqueId});
    rooms::Admit(db, RoomOf(match), player);
}

std::optional<Match> FindRunning(Database& db, const std::string& id) {
    const auto row = db.Find("SELECT record FROM matches WHERE id = ? AND finished_on IS NULL", {id});
    return row ? std::optional(DeserializeMatch(row->Text(0))) : std::nullopt;
}

std::vector<Match> Waiting(const Call& call, const std::string& queue) {
    std::vector<Match> waiting;
    for (const Row& row : call.db.Query("SELECT record FROM matches WHERE waiting_in = ? ORDER BY rowid", {queue})) {
        if (Match match = DeserializeMatch(row.Text(0)); !match.Seats(call.player) && !IsOverdue(call, match)) {
            waiting.push_back(std::move(match));
        }
    }
    return waiting;
}

bool HasRoomForBotMatch(const Call& call, PlayerId player) {
    return call.db.Scalar(R"(SELECT count(*) FROM match_seats JOIN matches ON id = match
                             WHERE player = ? AND finished_on IS NULL AND json_extract(record, '$.IsBotMatch'))",
                          {player}) < call.world.settings.Holdings.MaxRunningBotMatches;
}

bool IsListedBy(Database& db, const std::string& id, PlayerId player) {
    return db.Find("SELECT 1 FROM match_seats WHERE match = ? AND player = ? AND NOT hidden", {id, player}).has_value();
}

std::int64_t OwnRunningCount(Database& db, PlayerId player) {
    return db.Scalar(R"(SELECT count(*) FROM match_seats JOIN matches ON id = match
                        WHERE player = ?1 AND finished_on IS NULL
                            AND NOT (json_extract(record, '$.IsChallenge') IS 1
                                     AND json_extract(record, '$.Passes') < 2
                                     AND json_extract(record, '$.Players[0]') != ?1))",
                     {player});
}

std::int64_t UnansweredChallenges(Database& db, PlayerId challenger, PlayerId challenged) {
    // The creator's seat is there from the start, so the challenger's few running matches are all that is read.
    return db.Scalar(R"(SELECT count(*) FROM match_seats JOIN matches ON id = match
                        WHERE player = ?1 AND finished_on IS NULL AND json_extract(record, '$.IsChallenge') IS 1
                            AND json_extract(record, '$.Passes') < 2
                            AND json_extract(record, '$.Players[0]') = ?1
                            AND json_extract(record, '$.Players[1]') = ?2)",
                     {challenger, challenged});
}

std::vector<std::string> RunningIds(Database& db, PlayerId player) {
    std::vector<std::string> ids;
    for (const Row& row : db.Query(R"(SELECT id FROM match_seats JOIN matches ON id = match
                                      WHERE player = ? AND finished_on IS NULL ORDER BY matches.rowid)",
                                   {player})) {
        ids.push_back(row.Text(0));
    }
    return ids;
}

void HideFinished(Call& call) {
    for (const Row& row : call.db.Query(R"(SELECT id FROM match_seats JOIN matches ON id = match
                                           WHERE player = ? AND NOT hidden AND finished_on IS NOT NULL)",
                                        {call.player})) {
        Unlist(call.db, call.player, row.Text(0));
    }
}

bool IsOverdue(const Call& call, const Match& match) {
    return CanBeExpired(call, match) && call.now >= ExpiresOn(call, match);
}

void Finish(Call& call, Match& match, PlayerId winner) {
    match.Status = MatchStatus::Complete;
    match.FinishedOn = call.now;
    match.WinningPlayers = {winner};
    match.BotMove = {};
    if (IsRated(call, match) && match.IsUnderWay()) {
        SettleRatings(call, match, winner);
    }
}

void Concede(Call& call, Match& match, PlayerId loser) {
    match.Conceded = true;
    match.ConcededBy = loser;
    const PlayerId winner = match.OpponentOf(loser);
    Finish(call, match, winner);
    if (winner == Match::Nobody) {
        match.WinningPlayers.clear(); // Giving up on an empty seat is not a draw.
    }
}

void Erase(Call& call) {
    // A challenge that has not been shown to them yet ends too, or its creator would wait for a player who is gone.
    for (const Row& row : call.db.Query(R"(SELECT record FROM matches WHERE finished_on IS NULL AND EXISTS (
                                               SELECT 1 FROM json_each(record, '$.Players') WHERE value = ?))",
                                        {call.player})) {
        Match match = LoadCurrent(call, row);
        if (match.Status != MatchStatus::Complete) {
            Concede(call, match, call.player);
            Save(call, match);
        }
    }
    for (const Row& row : call.db.Query("SELECT match FROM match_seats WHERE player = ?", {call.player})) {
        Unlist(call.db, call.player, row.Text(0));
    }
}

void AddMessage(Match& match, MatchMessage message) {
    if (message.Body.empty()) {
        return;
    }
    if (std::ssize(match.ChatMessages) >= rooms::MaxHistory) {
        match.ChatMessages.erase(match.ChatMessages.begin());
    }
    match.ChatMessages.push_back(std::move(message));
}

Json Describe(const Call& call, const Match& match) {
    const BlobKey state{.name = blobs::MatchState, .id = match.UniqueId};
    Json described = WireFields(match);
    described["FormatRules"] = FormatOf(call, match);
    described["CanBeExpired"] = CanBeExpired(call, match);
    described["PlayerForfeitsOn"] = CanBeExpired(call, match) ? ExpiresOn(call, match) : 0;
    described["ReadStorageURL"] = blobs::SignedAddress(call, state, blobs::Use::Read);
    described["WriteStorageURL"] = blobs::SignedAddress(call, state, blobs::Use::Write);
    described["ChatRoomConfiguration"] = rooms::Membership(call, RoomOf(match));
    if (IsRated(call, match)) {
        described["MatchStakes"] = DescribeOutcomes(match);
    }
    return described;
}

Json DescribeState(Call& call) {
    const std::vector<MatchFormat>& formats = call.world.settings.Formats;
    Json state{{"ExpiryEnabled", formats.front().EnableExpiry},
               {"ExpirySeconds", formats.front().ExpirySeconds},
               {"ExpiryReminders", formats.front().ExpiryNotifications},
               {"MatchData", Json::object()}};
    for (const MatchFormat& format : formats) {
        state["Formats"][format.FormatName] = format;
    }

    std::vector<PlayerId> opponents;
    for (const Match& match : Listed(call)) {
        state["MatchData"][match.UniqueId] = Describe(call, match);
        opponents.push_back(match.OpponentOf(call.player));
    }
    state["PlayerProfiles"] = profiles::DescribeAll(call, opponents);
    state["MatchParticipant"] = participants::DescribeOwn(call);
    return state;
}

} // namespace glimmer::backend::matches
