/*
 * Reads a player's standing on the match service, with its invitations and scheduled bot matches,
 * from JSON. The small records are strict: a missing id, time or player gives nothing and logs
 * why. The participant itself insists on its player id and on two lists, and takes the rest as far
 * as it can be read, so that a flaw in a lesser field does not cost the whole standing.
 */
#include "services/matches/MatchParticipant.h"

#include "common/Containers.h"
#include "common/Parse.h"
#include "engine/core/Logger.h"
#include "services/ParseObjects.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MatchParticipant"};

/// Times are whole Unix seconds and players' ids 64-bit numbers: each is read whole, as cutting it to 32 bits would
/// name another player, or a time before 1970 once 2038 has come.
constexpr int64_t Missing = -1;

// `std::nullopt_t` converts to any `std::optional`, so one helper serves the `Parse` of every
// record here. The reason goes in as an argument, so braces in it would not be taken for
// placeholders.
std::nullopt_t Reject(std::string_view reason) {
    Log.Error("{}", reason);
    return std::nullopt;
}

// Missing scores are logged but do not refuse the participant. An entry that is not a whole number
// is skipped silently: {"a": 1200, "b": "x"} gives only a.
std::map<std::string, int64_t> ParseScores(const Json& raw) {
    const Json* given = SafeGetDict(raw, "Scores");
    if (!given) {
        Log.Error("Match participant had no scores?");
        return {};
    }
    std::map<std::string, int64_t> scores;
    for (const auto& [name, score] : given->items()) {
        if (score.is_number_integer()) {
            scores[name] = score.get<int64_t>();
        }
    }
    return scores;
}

// The service sends a dictionary whose keys are the player ids, and the values are ignored: {"42":
// true, "x": true} gives 42 alone. No list at all counts as nobody blocked, without a log.
std::vector<int64_t> ParseBlockList(const Json& raw) {
    std::vector<int64_t> blocked;
    if (const Json* list = SafeGetDict(raw, "BlockList")) {
        for (const auto& entry : list->items()) {
            if (const auto playerId = TryParseLong(entry.key())) {
                blocked.push_back(*playerId);
            }
        }
    }
    return blocked;
}

} // namespace

// `Missing` as the fallback tells an absent number from a zero: without "FiresOn" the time reads
// -1 and the record is refused, while a time of 0 would pass.
std::optional<ScheduledBotMatch> ScheduledBotMatch::Parse(const Json& raw) {
    ScheduledBotMatch match{.UniqueId = SafeGetString(raw, "UniqueId"),
                            .FiresOn = SafeGetLong(raw, "FiresOn", Missing),
                            .OpponentId = SafeGetLong(raw, "Opponent", Missing)};
    if (match.UniqueId.empty()) {
        return Reject("Failed to parse scheduled bot match, was missing unique id");
    }
    if (match.FiresOn < 0) {
        return Reject("Failed to parse scheduled bot match, was missing scheduled time");
    }
    if (match.OpponentId < 0) {
        return Reject("Failed to parse scheduled bot match, was missing opponent id");
    }
    return match;
}

// Follows the same rule as `ScheduledBotMatch::Parse`: each field is required, and the first one
// missing decides what is logged.
std::optional<PendingInvitation> PendingInvitation::Parse(const Json& raw) {
    PendingInvitation invitation{.UniqueId = SafeGetString(raw, "UniqueId"),
                                 .SentOn = SafeGetLong(raw, "SentOn", Missing),
                                 .FromPlayer = SafeGetLong(raw, "FromPlayer", Missing)};
    if (invitation.UniqueId.empty()) {
        return Reject("Failed to parse pending invite, was missing unique id");
    }
    if (invitation.SentOn < 0) {
        return Reject("Failed to parse pending invite, was missing sent on");
    }
    if (invitation.FromPlayer < 0) {
        return Reject("Failed to parse pending invite, was missing opponent id");
    }
    return invitation;
}

std::optional<SentInvitation> SentInvitation::Parse(const Json& raw) {
    SentInvitation invitation{.UniqueId = SafeGetString(raw, "UniqueId"),
                              .ToPlayer = SafeGetLong(raw, "ToPlayer", Missing)};
    if (invitation.UniqueId.empty()) {
        return Reject("Failed to parse sent invitation, was missing unique id");
    }
    if (invitation.ToPlayer < 0) {
        return Reject("Failed to sent invite, was missing opponent id");
    }
    return invitation;
}

std::optional<MatchParticipant> MatchParticipant::Parse(const Json& raw) {
    const int64_t playerId = SafeGetLong(raw, "PlayerId");
    if (playerId < 0) {
        return Reject("Failed to parse match participant bad player id");
    }
    // This asks only whether the list could be read. A player without active matches has an empty
    // list, and that passes.
    auto activeMatches = SafeGetList<std::string>(raw, "ActiveMatches");
    if (!activeMatches) {
        return Reject("Failed to parse match participant active matches");
    }
    auto recentLevels = SafeGetList<std::string>(raw, "RecentLevels");
    if (!recentLevels) {
        return Reject("Failed to parse match participant recent levels");
    }
    // Designated initializers have to stay in the order in which the struct declares its fields,
    // so a new field goes to the same place in both.
    return MatchParticipant{
        .PlayerId = playerId,
        .ActiveMatches = std::move(*activeMatches),
        .RecentLevels = std::move(*recentLevels),
        .Scores = ParseScores(raw),
        .BlockedPlayers = ParseBlockList(raw),
        .ScheduledBotMatches = ParseObjects<ScheduledBotMatch>(raw, "ScheduledBotMatches"),
        .PreviouslyScheduledBotMatches = ParseObjects<ScheduledBotMatch>(raw, "PreviouslyScheduledBotMatches"),
        .MatchLimit = SafeGetInt(raw, "MatchLimit"),
        .InviteStrikes = SafeGetInt(raw, "InviteStrikes"),
        .InvitesSinceSeen = SafeGetInt(raw, "InvitesSinceSeen"),
        .InviteAcceptStrikes = SafeGetInt(raw, "InviteAcceptStrikes"),
        .LastInviteSent = SafeGetLong(raw, "LastInviteSent"),
        .LastInviteReceived = SafeGetLong(raw, "LastInviteReceived"),
        .LastQueuedForInvites = SafeGetLong(raw, "LastQueuedForInvites"),
        .RecentPlayerActivity = SafeGetPidList(raw, "RecentPlayerActivity").value_or(std::vector<int64_t>()),
        .PendingInvitations = ParseObjects<PendingInvitation>(raw, "PendingInvitations")};
}

bool MatchParticipant::IsBlocked(int64_t playerId) const {
    return Contains(BlockedPlayers, playerId);
}

} // namespace glimmer
