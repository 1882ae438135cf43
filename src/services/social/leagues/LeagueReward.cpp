/*
 * Reads one ended season from my profile, and reads league boards both for that season and for the
 * league manager. A board is built as a new object and put in the caller's pointer, so whoever
 * still holds the old board keeps it unchanged.
 */
#include "services/social/leagues/LeagueReward.h"

#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueReward"};

} // namespace

bool LoadLeagueBoard(const Json& raw, const ILeaderboardContainer& container, std::shared_ptr<EventLeaderboard>& target,
                     std::string_view parseError) {
    const std::optional<EventLeaderboard::Identified> identified = EventLeaderboard::Identify(raw);
    if (!identified) {
        return false;
    }
    auto board = std::make_shared<EventLeaderboard>();
    board->EventId = identified->EventId;
    // Handed over before the rows are read, so the rows read up to a bad one stay visible to the
    // caller.
    target = board;
    if (!board->Parse(*identified->Rows, container, false)) {
        Log.Error("{}", parseError);
    }
    return true;
}

bool LeagueReward::Parse(int64_t owningPlayer, const Json& leagueRewardRaw) {
    Claimed = SafeGetBool(leagueRewardRaw, "Claimed");
    Season = SafeGetInt(leagueRewardRaw, "Season");
    Position = SafeGetInt(leagueRewardRaw, "Position");
    NewLeague = SafeGetString(leagueRewardRaw, "NewLeague");
    CompletedLeague = SafeGetString(leagueRewardRaw, "CompletedLeague");
    DidDemote = SafeGetBool(leagueRewardRaw, "DidDemote");
    DidPromote = SafeGetBool(leagueRewardRaw, "DidPromote");
    Note = SafeGetString(leagueRewardRaw, "Note");
    // Must be set before the final board is read: the board asks `PlayerId` for the row that is
    // mine.
    OwningPlayer = owningPlayer;
    if (const Json* board = SafeGetDict(leagueRewardRaw, "FinalLeaderboard")) {
        LoadLeagueLeaderboard(*board);
    }
    // Looked up without regard to type, to tell two cases apart: a missing or null prize is a
    // season that paid nothing and succeeds, while a prize that is no object is refused.
    const Json* tier = FindMember(leagueRewardRaw, "RewardTier");
    if (!tier || tier->is_null()) {
        return true;
    }
    EventRewardTier reward;
    if (!tier->is_object() || !reward.BaseParse(0, *tier)) {
        Log.Error("Failed to parse a league reward");
        return false;
    }
    Reward = std::move(reward);
    return true;
}

void LeagueReward::LoadLeagueLeaderboard(const Json& raw) {
    LoadLeagueBoard(raw, *this, FinalLeaderboard, "Failed to parse league leaderboard in rewards");
}

} // namespace glimmer
