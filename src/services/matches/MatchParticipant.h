#pragma once

#include "common/Json.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Times are Unix seconds. Each `Parse` logs why it gives nothing.
namespace glimmer {

/// A bot's challenge that the service keeps until it is due.
struct ScheduledBotMatch {
    static std::optional<ScheduledBotMatch> Parse(const Json& raw);

    std::string UniqueId;
    int64_t FiresOn = 0;
    int64_t OpponentId = 0;
};

struct PendingInvitation {
    static std::optional<PendingInvitation> Parse(const Json& raw);

    std::string UniqueId;
    int64_t SentOn = 0;
    int64_t FromPlayer = 0;
};

struct SentInvitation {
    static std::optional<SentInvitation> Parse(const Json& raw);

    std::string UniqueId;
    int64_t ToPlayer = 0;
};

/// A player's state on the match service.
struct MatchParticipant {
    static std::optional<MatchParticipant> Parse(const Json& raw);

    bool IsBlocked(int64_t playerId) const;

    int64_t PlayerId = 0;
    std::vector<std::string> ActiveMatches;
    std::vector<std::string> RecentLevels;
    /// Matchmaking scores by name.
    std::map<std::string, int64_t> Scores;
    std::vector<int64_t> BlockedPlayers;
    std::vector<ScheduledBotMatch> ScheduledBotMatches;
    std::vector<ScheduledBotMatch> PreviouslyScheduledBotMatches;
    int32_t MatchLimit = 0;
    int32_t InviteStrikes = 0;
    int32_t InvitesSinceSeen = 0;
    int32_t InviteAcceptStrikes = 0;
    int64_t LastInviteSent = 0;
    int64_t LastInviteReceived = 0;
    int64_t LastQueuedForInvites = 0;
    std::vector<int64_t> RecentPlayerActivity;
    std::vector<PendingInvitation> PendingInvitations;
};

} // namespace glimmer
