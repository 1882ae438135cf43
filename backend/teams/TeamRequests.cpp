/*
 * Lets players ask their team for help, lets teammates answer, and hands out signed reward
 * payloads to both sides. A request row starts in CreateRequest, collects answer rows through
 * ClickRequest until it is full or expires, and is paid out once by ClaimRequest. Posts and
 * answers are also logged in a history table, which feeds the rate limits, the weekly help counts
 * and DescribeState. FindRequest and DescribeRequest turn stored rows into the JSON that the
 * handlers check, send to members and return. Forget clears out stale rows, and CreateRequest runs
 * it before anything else.
 */
#include "backend/chat/Rooms.h"
#include "backend/teams/TeamService.h"
#include "backend/teams/Teams.h"

#include <openssl/evp.h>

#include <algorithm>

namespace glimmer::backend::teams {
namespace {

/// An answer waits this long to be claimed after it was given, as the client shows it.
constexpr std::int64_t ClaimSeconds = 14 * SecondsPerDay;
/// A player's history of posts and answers is kept this long, and their newest entries only.
constexpr std::int64_t HistorySeconds = 7 * SecondsPerDay;
constexpr std::int64_t MaxHistoryPerPlayer = 200;
constexpr std::int64_t WeekSeconds = 7 * SecondsPerDay;

// Writes two upper-case hex digits per byte: the byte 10 becomes "0A", and an MD5 digest of 16
// bytes gives 32 characters. The buffer has room for the largest digest, so the loop stops at the
// length that EVP_Digest reports.
std::string Md5Upper(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += fmt::format("{:02X}", digest[i]);
    }
    return hex;
}

/// The signature with which the game books a reward: over the payload, the shared salt, the request and both
/// players, the request's owner first.
std::string RewardSignature(const Call& call, std::string_view payload, std::string_view requestId, PlayerId owner,
                            PlayerId answerer) {
    // The order of the fields is part of the signature. With payload "p", salt "s", request "r",
    // owner 7 and answerer 9 the hashed text is "p-s-r-7-9". ClickRequest passes the caller as the
    // answerer, ClaimRequest as the owner.
    return Md5Upper(
        fmt::format("{}-{}-{}-{}-{}", payload, call.world.settings.RequestSignatureSalt, requestId, owner, answerer));
}

// Adds the entry first and trims afterwards. In SQLite LIMIT -1 means no limit, so the subquery
// skips the newest 200 rows and yields the older ones for deletion. Callers check their rate limit
// before this, or the new entry would count against itself.
void RecordHistory(Call& call, const std::string& type, std::string_view kind) {
    call.db.Execute("INSERT INTO team_history VALUES (?, ?, ?, ?)", {call.player, type, kind, call.now});
    call.db.Execute(R"(DELETE FROM team_history WHERE rowid IN (
                           SELECT rowid FROM team_history WHERE player = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?))",
                    {call.player, MaxHistoryPerPlayer});
}

// The window includes its start: with now 10000 and a window of 3600, an entry at 6400 still
// counts. Posts are kept as "send" and answers as "click", so the two are limited apart.
std::int64_t CountHistory(Call& call, const std::string& type, std::string_view kind, std::int64_t since) {
    return call.db.Scalar("SELECT COUNT(*) FROM team_history WHERE player = ? AND type = ? AND kind = ? AND at >= ?",
                          {call.player, type, kind, since});
}

// The first nine columns stand in the order that DescribeRequest reads by position; team_id comes
// tenth, at index 9. TeamId is added for the handlers' own checks, and it is erased before the
// request goes to a client.
std::optional<Json> FindRequest(Database& db, std::string_view requestId) {
    const auto row = db.Find(R"(SELECT request_id, player, posted_on, expires_on, type, clicker_payload,
                                       receiver_payload, clicker_max, meta, team_id
                                FROM team_requests WHERE request_id = ?)",
                             {requestId});
    if (!row) {
        return std::nullopt;
    }
    Json described = DescribeRequest(db, *row);
    described["TeamId"] = row->Integer(9);
    return described;
}

const RequestKind& RequireKind(const Call& call, const std::string& type) {
    const auto& requests = SetupOf(call.world).Requests;
    const auto kind = requests.find(type);
    Require(kind != requests.end(), TeamsNotSupported, "No such request type");
    return kind->second;
}

/// Tells the team of a request that changed; `SentBy` is the caller, who is in the team.
void TellRequestChanged(Call& call, std::int64_t teamId, const Json& request) {
    Json described = request;
    described.erase("TeamId");
    const std::string data = described.dump();
    for (const PlayerId member : Members(call.db, teamId)) {
        rooms::SendDataUpdate(call, member, "TeamRequest", data);
    }
}

} // namespace

// Answers go before requests, because the subquery finds them through the request rows. An answer
// is given before expires_on and can be claimed for less than 14 days after that, so a request
// that expired on day 10 has nothing left to claim once day 24 is past.
void Forget(Call& call) {
    // Requests whose answers can no longer be claimed, and their answers.
    call.db.Execute(R"(DELETE FROM team_request_clickers WHERE request_id IN (
                           SELECT request_id FROM team_requests WHERE expires_on + ? < ?))",
                    {ClaimSeconds, call.now});
    call.db.Execute("DELETE FROM team_requests WHERE expires_on + ? < ?", {ClaimSeconds, call.now});
    call.db.Execute("DELETE FROM team_history WHERE at < ?", {call.now - HistorySeconds});
}

std::int64_t WeeklyHelpsOf(Call& call, PlayerId player) {
    return call.db.Scalar("SELECT COUNT(*) FROM team_history WHERE player = ? AND kind = 'click' AND at >= ?",
                          {player, call.now - WeekSeconds});
}

// History rows name no team, so this adds up what the present members did: a newcomer brings along
// the helps given elsewhere, and those of someone who leaves drop out of the total.
std::int64_t WeeklyHelpsOfTeam(Call& call, std::int64_t teamId) {
    return call.db.Scalar(R"(SELECT COUNT(*) FROM team_history WHERE kind = 'click' AND at >= ?
                                 AND player IN (SELECT player FROM team_members WHERE team_id = ?))",
                          {call.now - WeekSeconds, teamId});
}

// Reads the row by position, so a query that feeds it must select request_id, player, posted_on,
// expires_on, type, both payloads, clicker_max and meta in that order; further columns are
// ignored. Answers are listed in the order they were stored.
Json DescribeRequest(Database& db, const Row& row) {
    Json clickers = Json::array();
    for (const Row& clicker :
         db.Query("SELECT player, clicked_on, meta, claimed FROM team_request_clickers WHERE request_id = ? "
                  "ORDER BY rowid",
                  {row.Text(0)})) {
        clickers.push_back({{"PlayerId", clicker.Integer(0)},
                            {"ClickedOn", clicker.Integer(1)},
                            {"MetaData", clicker.Text(2)},
                            {"Claimed", clicker.Integer(3) != 0}});
    }
    return {{"UniqueId", row.Text(0)},        {"PlayerId", row.Integer(1)},   {"PostedOn", row.Integer(2)},
            {"ExpiresOn", row.Integer(3)},    {"Type", row.Text(4)},          {"ClickerPayload", row.Text(5)},
            {"ReceiverPayload", row.Text(6)}, {"ClickerMax", row.Integer(7)}, {"GameSpecificMetaData", row.Text(8)},
            {"GameSpecificUserData", ""},     {"Clickers", clickers}};
}

Json DescribeState(Call& call) {
    Json types = Json::object();
    for (const Row& row :
         call.db.Query("SELECT type, kind, at FROM team_history WHERE player = ? ORDER BY rowid", {call.player})) {
        // Indexing creates a null entry for a type seen for the first time, which then gets both
        // lists, so a type with posts but no answers still has an empty RecentClicks.
        Json& type = types[row.Text(0)];
        if (type.is_null()) {
            type = {{"RecentSends", Json::array()}, {"RecentClicks", Json::array()}};
        }
        type[row.Text(1) == "send" ? "RecentSends" : "RecentClicks"].push_back(row.Integer(2));
    }
    return {{"RequestState", {{"Types", types}}}};
}

Json CreateRequest(Call& call) {
    Forget(call);
    const TeamRow team = RequireMyTeam(call);
    const std::string type = call.body.Text("RequestType", MaxLabelBytes);
    const RequestKind& kind = RequireKind(call, type);
    // With ReceiverLimitCount 2, two posts inside the window make 2 < 2 false and the third is
    // refused.
    Require(CountHistory(call, type, "send", call.now - kind.ReceiverLimitFreq) < kind.ReceiverLimitCount,
            ErrorCode::SendRateReached, "The caller has asked for help too often");
    const std::string id = NewId();
    // Payloads, answer limit and expiry are copied from the setup into the row, so a later change
    // of the setup leaves open requests as they were posted.
    call.db.Execute("INSERT INTO team_requests VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, team.Id, call.player, call.now, call.now + kind.LifetimeSeconds, type, kind.ClickerPayload,
                     kind.ReceiverPayload, kind.ClickerMax, call.body.Text("GameSpecificData", MaxMetaBytes)});
    RecordHistory(call, type, "send");
    const Json request = FindRequest(call.db, id).value();
    TellRequestChanged(call, team.Id, request);
    Json answer = request;
    answer.erase("TeamId");
    return {{"NewRequest", answer}};
}

Json ClickRequest(Call& call) {
    const TeamRow team = RequireMyTeam(call);
    const std::string id = call.body.Text("RequestId", MaxLabelBytes);
    const auto request = FindRequest(call.db, id);
    Require(request && request->at("TeamId") == team.Id, TeamsNotAMember, "No such request in the caller's team");
    const PlayerId owner = request->at("PlayerId").get<PlayerId>();
    Require(call.body.Integer("OwningPlayerId") == owner, ErrorCode::BadRequest, "The request is someone else's");
    Require(owner != call.player, ErrorCode::NotAllowed, "A player does not answer their own request");
    Require(request->at("ExpiresOn").get<std::int64_t>() > call.now, ErrorCode::NotAllowed, "The request has expired");
    const Json& clickers = request->at("Clickers");
    Require(std::ranges::none_of(clickers, [&](const Json& c) { return c.at("PlayerId") == call.player; }),
            ErrorCode::NotAllowed, "The caller has answered already");
    // std::cmp_less compares the unsigned size with the signed limit without converting either.
    // With ClickerMax 5, a request that has 5 answers fails 5 < 5.
    Require(std::cmp_less(clickers.size(), request->at("ClickerMax").get<std::int64_t>()), ErrorCode::NotAllowed,
            "The request has all its answers");
    const std::string type = request->at("Type").get<std::string>();
    const RequestKind& kind = RequireKind(call, type);
    Require(CountHistory(call, type, "click", call.now - kind.ClickerLimitFreq) < kind.ClickerLimitCount,
            ErrorCode::SendRateReached, "The caller has helped too often for now");
    call.db.Execute("INSERT INTO team_request_clickers VALUES (?, ?, ?, ?, 0)",
                    {id, call.player, call.now, call.body.Text("GameSpecificData", MaxMetaBytes)});
    RecordHistory(call, type, "click");
    // Read again, since the copy checked above lacks the answer just stored.
    Json updated = FindRequest(call.db, id).value();
    TellRequestChanged(call, team.Id, updated);
    // The answer counts among the helper's and the team's helps this week, which every member's screen shows.
    for (const PlayerId member : Members(call.db, team.Id)) {
        rooms::SendDataUpdate(call, member, "Team", std::to_string(team.Id));
    }
    const std::string payload = updated.at("ClickerPayload").get<std::string>();
    updated.erase("TeamId");
    return {{"NewRequest", updated},
            {"ClickPayload", payload},
            {"Signature", RewardSignature(call, payload, id, owner, call.player)}};
}

/// A request pays its poster once, once it has all its answers: the poster names the answer whose reward they collect,
/// as the game shows it, and that answer is marked claimed; any other claim of the request is refused unpaid.
Json ClaimRequest(Call& call) {
    const std::string id = call.body.Text("RequestId", MaxLabelBytes);
    const auto request = FindRequest(call.db, id);
    Require(request && request->at("PlayerId") == call.player, ErrorCode::NotAllowed, "Not the caller's request");
    const PlayerId clicker = call.body.Integer("ClickingPlayer");
    const auto row = call.db.Find("SELECT clicked_on, claimed FROM team_request_clickers WHERE request_id = ? AND "
                                  "player = ?",
                                  {id, clicker});
    Require(row.has_value(), ErrorCode::NotAllowed, "Nobody answered so");
    const Json& clickers = request->at("Clickers");
    Require(std::cmp_greater_equal(clickers.size(), request->at("ClickerMax").get<std::int64_t>()),
            ErrorCode::NotAllowed, "The request does not have all its answers yet");
    Require(std::ranges::none_of(clickers, [](const Json& c) { return c.at("Claimed").get<bool>(); }),
            ErrorCode::NotAllowed, "The request's reward was collected already");
    // The age is that of the answer named, not of the request: given on day 0, it can be claimed
    // until just before day 14.
    Require(call.now - row->Integer(0) < ClaimSeconds, ErrorCode::NotAllowed, "That answer is too old to claim");
    // This mark is what makes the check above refuse a second claim.
    call.db.Execute("UPDATE team_request_clickers SET claimed = 1 WHERE request_id = ? AND player = ?", {id, clicker});
    const std::string payload = request->at("ReceiverPayload").get<std::string>();
    return {{"Payload", payload}, {"Signature", RewardSignature(call, payload, id, call.player, clicker)}};
}

} // namespace glimmer::backend::teams
