/*
 * Turns leaderboard queries and score updates into request bodies, and query answers back into
 * index-aligned lists of players and scores. Each query travels under an id and the answer is
 * matched back through that id, so the command that was sent must also read the answer. A missing
 * result object or an unknown id fails the whole response, while an entry without a usable pair of
 * lists only leaves that query's result empty.
 */
#include "services/social/LeaderboardCommands.h"

#include "common/Guid.h"
#include "engine/core/Logger.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger QueryLog{"QueryLeaderboardsCommand"};

// No parameters are sent as null, yet an empty map is sent as {}, because the object is created
// before the loop.
Json ParamsOrNull(const LeaderboardParams& params) {
    if (!params) {
        return nullptr;
    }
    Json object = Json::object();
    for (const auto& [key, value] : *params) {
        object[key] = value;
    }
    return object;
}

Json OptionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

std::string_view NameOf(LeaderboardQueryType type) {
    return type == LeaderboardQueryType::QueryNeighborhood ? "QueryNeighborhood" : "QueryTop";
}

/// Every element must be a JSON integer: anything else fails the whole answer.
void AppendIntegers(const Json& array, std::vector<int64_t>& into) {
    for (const Json& element : array) {
        if (!element.is_number_integer()) {
            throw std::invalid_argument("A leaderboard entry is not an integer");
        }
        into.push_back(element.get<int64_t>());
    }
}

/// Why a query's entry is left empty, or nothing when it can be read.
const char* EntryFault(const Json& entry) {
    // The checks run from the outside in, as the const operator[] used below needs a key that
    // exists. Three ids against two scores are refused, since a score belongs to the id at its own
    // index.
    if (!entry.is_object()) {
        return "Query returned null results";
    }
    if (!entry.contains("PlayerIds")) {
        return "Query was missing playerIds";
    }
    if (!entry.contains("Scores")) {
        return "Query was missing scores";
    }
    if (!entry["PlayerIds"].is_array()) {
        return "Query player ids was null";
    }
    if (!entry["Scores"].is_array()) {
        return "Scores was null";
    }
    if (entry["PlayerIds"].size() != entry["Scores"].size()) {
        return "Jagged array returned";
    }
    return nullptr;
}

} // namespace

void QueryLeaderboardsCommand::AddQuery(LeaderboardQuery query, std::optional<std::string> id) {
    std::string key = id ? std::move(*id) : NewGuid();
    const auto same = std::ranges::find(Queries, key, &std::pair<std::string, LeaderboardQuery>::first);
    if (same != Queries.end()) {
        // The replaced query keeps its place: adding a, b and then a again leaves a, b with the
        // newer a.
        same->second = std::move(query);
    } else {
        Queries.emplace_back(std::move(key), std::move(query));
    }
}

Json QueryLeaderboardsCommand::PostBody() const {
    // Starts as an object so that no queries give {} and not null.
    Json queries = Json::object();
    for (const auto& [id, query] : Queries) {
        queries[id] = {{"LeaderboardName", query.LeaderboardName},
                       {"LeaderboardParams", ParamsOrNull(query.LeaderboardParams)},
                       {"QueryType", NameOf(query.QueryType)},
                       {"QueryRangeMin", query.QueryMin},
                       {"QueryRangeMax", query.QueryMax},
                       {"QueryRangeScore", query.QueryScore},
                       {"QueryRangeSize", query.QuerySize},
                       {"GeneratedLeaderboardName", OptionalText(query.GeneratedLeaderboardName)}};
    }
    return {{"Queries", std::move(queries)}};
}

void QueryLeaderboardsCommand::ParseResponse(const Json& answer, Response& response) const {
    if (!response.Successful) {
        return;
    }
    const auto results = answer.find("Queries");
    if (results == answer.end()) {
        QueryLog.Error("No query results were returned");
        return response.Fail(ServiceErrorCodes::ResponseParseError);
    }
    if (!results->is_object()) {
        QueryLog.Error("query results were null");
        return response.Fail(ServiceErrorCodes::ResponseParseError);
    }
    for (const auto& member : results->items()) {
        const auto sent = std::ranges::find(Queries, member.key(), &std::pair<std::string, LeaderboardQuery>::first);
        if (sent == Queries.end()) {
            QueryLog.Error("Unknown query results returned");
            return response.Fail(ServiceErrorCodes::ResponseParseError);
        }
        // Added before the entry is checked, so a faulty one still shows up under its id, with its
        // query and empty lists. The reference holds only until the next emplace_back.
        LeaderboardQueryResponse& entry =
            response.Results.emplace_back(member.key(), LeaderboardQueryResponse{}).second;
        entry.ForQuery = sent->second;
        if (const char* fault = EntryFault(member.value())) {
            QueryLog.Error("{}", fault);
            continue;
        }
        // Equal sizes were checked above, and AppendIntegers either copies every element or
        // throws, so the two lists stay aligned.
        AppendIntegers(member.value()["PlayerIds"], entry.PlayerIds);
        AppendIntegers(member.value()["Scores"], entry.Scores);
    }
}

Json UpdateLeaderboardScoreCommand::PostBody() const {
    // Stays [] when no update was added.
    Json scores = Json::array();
    for (const LeaderboardUpdate& update : _updates) {
        scores.push_back({{"LeaderboardName", update.LeaderboardName},
                          {"LeaderboardScore", update.LeaderboardScore},
                          {"LeaderboardParams", ParamsOrNull(update.LeaderboardParams)}});
    }
    return {{"Scores", std::move(scores)}};
}

} // namespace glimmer
