/*
 * Sends score updates and board queries through the social manager's PostCommand and shapes the
 * answers for callers. The single-board queries meet in QueryOne, which posts a command with one
 * query and hands its entry to LoadResults to join rows with player profiles; PerformQuery posts a
 * batch and returns the bare entries by index. Init or InitDisabled sets the flag that decides
 * whether a request goes out at all. Offline queries answer with empty boards, whereas a failed
 * request gives nullopt, so callers can tell the two apart.
 */
#include "services/social/LeaderboardManager.h"

#include "engine/core/Logger.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeaderboardManager"};

/// Logs why an answer cannot be used, and says whether it can.
bool IsUsable(const QueryLeaderboardResponse& response) {
    if (response.Successful) {
        return true;
    }
    if (response.ErrorCode == ServiceErrorCodes::RequestTimedOutErrorCode) {
        Log.Error("Failed to query leaderboard successfully");
    } else if (response.ErrorCode == ServiceErrorCodes::ResponseParseError) {
        // The query command's ParseResponse sets this code for a missing or malformed result
        // object and for an unknown id.
        Log.Error("Failed to query leaderboard successfully - response failed to be parsed");
    } else {
        Log.Error("Failed to query leaderboard successfully - response was not successful");
    }
    return false;
}

} // namespace

void LeaderboardManager::Init(SocialManager& social, int64_t playerId) {
    _socialManager = &social;
    _currentPlayerId = playerId;
    // Until this is set, UpdateScores, QueryOne and PerformQuery return before they touch
    // _socialManager.
    _isEnabled = true;
}

void LeaderboardManager::InitDisabled(SocialManager& social) {
    _socialManager = &social;
    _isEnabled = false;
}

Task<bool> LeaderboardManager::UpdateScore(std::string boardName, int64_t score, LeaderboardParams subParams) {
    co_return co_await UpdateScores({{std::move(boardName), score, std::move(subParams)}});
}

Task<bool> LeaderboardManager::UpdateScores(std::vector<LeaderboardUpdate> updates) {
    if (!_isEnabled) {
        co_return false;
    }
    UpdateLeaderboardScoreCommand command;
    for (LeaderboardUpdate& update : updates) {
        command.AddUpdate(std::move(update));
    }
    const BaseSocialCommandResponse response = co_await _socialManager->PostCommand(std::move(command));
    co_return response.Successful;
}

Task<std::optional<LeaderboardResults>> LeaderboardManager::QueryTop(std::string boardName,
                                                                     std::optional<std::string> generatedBoardName,
                                                                     int numRecords, int startPos,
                                                                     LeaderboardParams subParams) {
    // startPos becomes QueryMin, which LoadResults adds to each index: with a startPos of 20 the
    // third row gets position 22.
    co_return co_await QueryOne({.LeaderboardName = std::move(boardName),
                                 .LeaderboardParams = std::move(subParams),
                                 .QueryMin = startPos,
                                 .QuerySize = numRecords,
                                 .QueryType = LeaderboardQueryType::QueryTop,
                                 .GeneratedLeaderboardName = std::move(generatedBoardName)});
}

Task<std::optional<LeaderboardResults>>
LeaderboardManager::QueryNeighborhood(std::string boardName, std::optional<std::string> generatedBoardName,
                                      int numRecords, LeaderboardParams subParams) {
    // QueryMin stays 0 here, so Position counts from the first row returned.
    co_return co_await QueryOne({.LeaderboardName = std::move(boardName),
                                 .LeaderboardParams = std::move(subParams),
                                 .QuerySize = numRecords,
                                 .QueryType = LeaderboardQueryType::QueryNeighborhood,
                                 .GeneratedLeaderboardName = std::move(generatedBoardName)});
}

Task<std::optional<LeaderboardResults>> LeaderboardManager::QueryOne(LeaderboardQuery query) {
    if (!_isEnabled) {
        co_return LeaderboardResults{.Query = std::move(query)};
    }
    QueryLeaderboardsCommand command;
    command.AddQuery(std::move(query));
    QueryLeaderboardResponse response = co_await _socialManager->PostCommand(std::move(command));
    if (!IsUsable(response)) {
        co_return std::nullopt;
    }
    // A successful answer can hold no entries, and front() on an empty vector is undefined.
    if (response.Results.empty()) {
        Log.Error("Failed to query leaderboard successfully");
        co_return std::nullopt;
    }
    LeaderboardQueryResponse& first = response.Results.front().second;
    // Copied out first, since the next line moves the whole entry, ForQuery included.
    LeaderboardQuery forQuery = first.ForQuery;
    co_return co_await LoadResults(std::move(forQuery), std::move(first));
}

Task<std::optional<LeaderboardAnswers>> LeaderboardManager::PerformQuery(std::vector<LeaderboardQuery> queries) {
    LeaderboardAnswers answers;
    if (!_isEnabled) {
        // Offline each index gets an entry, unlike an online answer, where a query may be missing.
        for (std::size_t i = 0; i < queries.size(); ++i) {
            answers[i] = {.ForQuery = queries[i]};
        }
        co_return answers;
    }
    QueryLeaderboardsCommand command;
    for (const LeaderboardQuery& query : queries) {
        command.AddQuery(query);
    }
    // The ids are new, so the command's order is the order of the queries.
    const std::vector<std::pair<std::string, LeaderboardQuery>> sent = command.Queries;
    // The command is moved into the call, which is why its queries were copied beforehand.
    QueryLeaderboardResponse response = co_await _socialManager->PostCommand(std::move(command));
    if (!IsUsable(response)) {
        co_return std::nullopt;
    }
    for (auto& [id, result] : response.Results) {
        // The id is always found, because ParseResponse fails an answer with an unknown one. If a
        // batch of three is answered for its last and first query, the keys are 2 and 0.
        const auto at = std::ranges::find(sent, id, &std::pair<std::string, LeaderboardQuery>::first);
        answers[static_cast<std::size_t>(at - sent.begin())] = std::move(result);
    }
    co_return answers;
}

Task<LeaderboardResults> LeaderboardManager::LoadResults(LeaderboardQuery query, LeaderboardQueryResponse response) {
    LeaderboardResults results{.Query = query};
    std::map<int64_t, std::size_t> rowOf;
    const std::size_t asked = response.PlayerIds.size();
    // Scores.at(i) throws if there are fewer scores than ids; ParseResponse only lets through
    // lists of equal length. For ids 7 and 9 with a QueryMin of 10, the rows get positions 10 and
    // 11, and rowOf maps 7 to 0 and 9 to 1.
    for (std::size_t i = 0; i < asked; ++i) {
        results.Records.push_back({.PlayerId = response.PlayerIds[i],
                                   .Score = response.Scores.at(i),
                                   .Position = static_cast<int32_t>(i) + query.QueryMin});
        rowOf[response.PlayerIds[i]] = i;
    }
    // Profiles come back keyed by player, not by row, so rowOf leads each one to its record.
    const ProfileMap profiles = co_await _socialManager->Profiles()->LoadPlayerProfiles(response.PlayerIds);
    std::size_t loaded = 0;
    for (const auto& [playerId, profile] : profiles) {
        if (const auto row = rowOf.find(playerId); row != rowOf.end()) {
            results.Records[row->second].LoadedProfile = profile;
            ++loaded;
        } else {
            Log.Error("Resolve returned an unknown profile {}", playerId);
        }
    }
    // This is only logged: rows without a profile stay in the result with a null LoadedProfile.
    if (loaded < asked) {
        Log.Error("Leaderboard resolve returned fewer profiles than was asked for");
    }
    co_return results;
}

} // namespace glimmer
