#pragma once

#include "services/social/events/EventRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// One ended season of mine, as the league service reports it in my profile's "LeagueRewards".
class LeagueReward final : public ILeaderboardContainer {
public:
    /// The service has recorded the claim.
    bool Claimed = false;
    int Season = 0;
    /// My final place, 0 being first.
    int Position = 0;
    /// None when the season paid nothing.
    std::optional<EventRewardTier> Reward;
    /// Nothing fills it; the claim pays the grants of `Reward`.
    std::vector<game::Grant> RewardGrants;
    /// The league's final standings; null when the service sent none.
    std::shared_ptr<EventLeaderboard> FinalLeaderboard;
    /// The tier I played the season in, and the one I play in next.
    std::string CompletedLeague;
    std::string NewLeague;
    /// The player whose profile carried the reward.
    int64_t OwningPlayer = 0;
    bool DidDemote = false;
    bool DidPromote = false;
    /// Handed on unchanged by the claim.
    std::string Note;

    /// False, with the reason logged, for a prize that does not read; a bad final board is only logged.
    bool Parse(int64_t owningPlayer, const Json& leagueRewardRaw);
    /// Replaces `FinalLeaderboard`, unless the board has no event id or no scores.
    void LoadLeagueLeaderboard(const Json& raw);
    int64_t PlayerId() const override { return OwningPlayer; }
};

using LeagueRewardPtr = std::shared_ptr<LeagueReward>;

/// Reads a league's board object {"EventId", "Scores"} into `target` with the container's row marked as mine. A board
/// without an event id or scores leaves `target` as it was; a bad row leaves the new board partly filled. Each is
/// logged (`parseError` for a bad row). Answers whether `target` now holds a new board, partly filled ones included.
bool LoadLeagueBoard(const Json& raw, const ILeaderboardContainer& container, std::shared_ptr<EventLeaderboard>& target,
                     std::string_view parseError);

} // namespace glimmer
