#pragma once

#include "backend/core/Call.h"

#include <map>
#include <vector>

namespace glimmer::backend {

struct ScheduledBotMatch {
    std::string UniqueId;
    std::int64_t FiresOn = 0;
    PlayerId Opponent = 0;
};

struct Invitation {
    std::string UniqueId;
    std::int64_t SentOn = 0;
    PlayerId FromPlayer = 0;
};

/// A player's own state on the match service. The members are named as the client reads them.
struct Participant {
    std::int64_t PlayerId = 0;
    std::map<std::string, std::int64_t> Scores;
    /// 0 for the limit in the settings.
    std::int64_t MatchLimit = 0;
    std::vector<ScheduledBotMatch> ScheduledBotMatches;
    std::vector<ScheduledBotMatch> PreviouslyScheduledBotMatches;
    std::vector<Invitation> PendingInvitations;
    /// Invitations received in a row that lapsed unanswered.
    std::int64_t InviteStrikes = 0;
    /// Batches of invitations sent since one was last accepted.
    std::int64_t InviteAcceptStrikes = 0;
    std::int64_t InvitesSinceSeen = 0;
    std::int64_t LastInviteSent = 0;
    std::int64_t LastInviteReceived = 0;
    std::int64_t LastQueuedForInvites = 0;
};

namespace participants {

inline constexpr const char* DefaultScoreName = "DefaultMatchmaking";

void CreateTables(Database& db);

/// A new record for a player or bot who has none yet.
Participant Get(Database& db, PlayerId player);
void Save(Database& db, const Participant& participant);
void Erase(Database& db, PlayerId player);
/// At a social start-up: takes the scores that the player lacks, and drops invitations that have lapsed.
void RecordVisit(Call& call, const Fields& defaultScores);

std::int64_t Rating(const Participant& participant);
/// Whether the player may begin, seek or accept one more match of their own: the challenges that others have sent
/// them and that they have not answered yet do not count.
bool HasRoomForMatch(const Call& call, const Participant& participant);
/// Whether the player may be shown one more challenge from others: all their running matches count.
bool HasRoomForChallenge(const Call& call, const Participant& participant);
/// Whether either of the two has blocked the other.
bool AreEstranged(Database& db, PlayerId one, PlayerId other);
/// Those whom the player blocks.
std::vector<PlayerId> Blocked(Database& db, PlayerId player);
/// Blocks or unblocks; a block also withdraws the invitations between the two.
void SetBlocked(Database& db, PlayerId player, PlayerId target, bool isBlocked);

/// The caller's whole state, for "MyState" and "MatchParticipant".
Json DescribeOwn(const Call& call);
/// The answer of an action that changes only the caller's own state: {"MyState": ...}.
Json AnswerMyState(const Call& call);
/// Stores the caller's record, and answers with it.
Json SaveAndAnswer(Call& call, const Participant& me);
/// What an opponent may know.
Json Describe(Database& db, PlayerId player);

} // namespace participants
} // namespace glimmer::backend
