#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "services/social/LeaderboardCommands.h"
#include "services/social/PlayerProfile.h"

#include <map>

namespace glimmer {

class SocialManager;

/// One row of a board.
struct LeaderboardRecord {
    int64_t PlayerId = 0;
    int64_t Score = 0;
    /// 0-based: the row's index in the answer plus the query's `QueryMin`.
    int32_t Position = 0;
    /// Null when the profile service did not return one.
    PlayerProfilePtr LoadedProfile;
};

struct LeaderboardResults {
    LeaderboardQuery Query;
    /// In the order of the service's answer.
    std::vector<LeaderboardRecord> Records;
};

/// The answers of a batch, by the index of their query in the batch. A query that the answer leaves out is absent.
using LeaderboardAnswers = std::map<std::size_t, LeaderboardQueryResponse>;

/// The client of the social service's named boards. It keeps nothing: every query asks the service. Offline it sends
/// nothing and answers with empty boards.
class LeaderboardManager final : public Object {
public:
    void Init(SocialManager& social, int64_t playerId);
    void InitDisabled(SocialManager& social);

    /// Whether the service took the score; false offline.
    Task<bool> UpdateScore(std::string boardName, int64_t score, LeaderboardParams subParams);
    /// All in one request.
    Task<bool> UpdateScores(std::vector<LeaderboardUpdate> updates);

    /// Nothing when the service could not be asked. `generatedBoardName` names a board that the caller already holds.
    Task<std::optional<LeaderboardResults>> QueryTop(std::string boardName,
                                                     std::optional<std::string> generatedBoardName, int numRecords,
                                                     int startPos, LeaderboardParams subParams);
    Task<std::optional<LeaderboardResults>> QueryNeighborhood(std::string boardName,
                                                              std::optional<std::string> generatedBoardName,
                                                              int numRecords, LeaderboardParams subParams);
    /// All in one request, without profiles.
    Task<std::optional<LeaderboardAnswers>> PerformQuery(std::vector<LeaderboardQuery> queries);
    /// The rows of one answer, with the profiles of their players.
    Task<LeaderboardResults> LoadResults(LeaderboardQuery query, LeaderboardQueryResponse response);

    bool IsEnabled() const { return _isEnabled; }

private:
    Task<std::optional<LeaderboardResults>> QueryOne(LeaderboardQuery query);

    int64_t _currentPlayerId = 0;
    Ref<SocialManager> _socialManager;
    bool _isEnabled = false;
};

} // namespace glimmer
