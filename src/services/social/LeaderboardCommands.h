#pragma once

#include "services/social/SocialCommand.h"

#include <map>
#include <optional>

namespace glimmer {

/// A board of one name is one board for each set of parameters, such as one for each stage.
using LeaderboardParams = std::optional<std::map<std::string, std::string>>;

enum class LeaderboardQueryType {
    /// A range from `QueryMin` down the board.
    QueryTop = 0,
    /// A range around the current player.
    QueryNeighborhood = 1,
};

struct LeaderboardQuery {
    /// Empty when the board is named by `GeneratedLeaderboardName`.
    std::string LeaderboardName;
    LeaderboardParams LeaderboardParams;
    int32_t QueryMin = 0;
    int32_t QueryMax = 0;
    int32_t QueryScore = 0;
    int32_t QuerySize = 0;
    LeaderboardQueryType QueryType = LeaderboardQueryType::QueryTop;
    /// The whole id of a board that the caller already holds, such as an event's scoreboard.
    std::optional<std::string> GeneratedLeaderboardName;
};

struct LeaderboardQueryResponse {
    /// In the service's rank order; `Scores` is index-aligned with them.
    std::vector<int64_t> PlayerIds;
    std::vector<int64_t> Scores;
    LeaderboardQuery ForQuery;
};

struct QueryLeaderboardResponse : BaseSocialCommandResponse {
    /// By query id, in the answer's order.
    std::vector<std::pair<std::string, LeaderboardQueryResponse>> Results;
};

struct LeaderboardUpdate {
    std::string LeaderboardName;
    int64_t LeaderboardScore = 0;
    LeaderboardParams LeaderboardParams;
};

/// Reads ranges of any number of boards at once.
struct QueryLeaderboardsCommand {
    using Response = QueryLeaderboardResponse;
    static constexpr char ActionName[] = "Query";

    /// Under a new random id when none is given; a second query under an id replaces the first.
    void AddQuery(LeaderboardQuery query, std::optional<std::string> id = std::nullopt);
    Json PostBody() const;
    void ParseResponse(const Json& answer, Response& response) const;

    /// In the order added.
    std::vector<std::pair<std::string, LeaderboardQuery>> Queries;
};

/// Records any number of the player's scores at once.
struct UpdateLeaderboardScoreCommand {
    using Response = BaseSocialCommandResponse;
    static constexpr char ActionName[] = "RecordLeaderboard";

    void AddUpdate(LeaderboardUpdate update) { _updates.push_back(std::move(update)); }
    void AddUpdate(std::string leaderboardName, int64_t leaderboardScore, LeaderboardParams leaderboardParams) {
        AddUpdate({std::move(leaderboardName), leaderboardScore, std::move(leaderboardParams)});
    }
    Json PostBody() const;

private:
    std::vector<LeaderboardUpdate> _updates;
};

} // namespace glimmer
