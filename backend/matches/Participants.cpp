/*
 * Keeps one JSON record per player, and beside it the tables of blocks, volunteers and seekers
 * that matchmaking queries directly. A change loads the record with Get, edits that copy and
 * writes the whole of it back with Save, so of two copies held at once the last one saved wins.
 * Running matches are not part of the record: they are looked up through the matches functions
 * whenever a limit is checked or the state is described.
 */
#include "backend/matches/Participants.h"

#include "backend/matches/Matches.h"

namespace glimmer::backend {

// The member names are the JSON keys, in stored records as in answers. A key missing from a stored
// Participant takes the member's default, but one missing from a ScheduledBotMatch or an
// Invitation throws, so a member added to those two would make older records unreadable.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ScheduledBotMatch, UniqueId, FiresOn, Opponent)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Invitation, UniqueId, SentOn, FromPlayer)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Participant, PlayerId, Scores, MatchLimit, ScheduledBotMatches,
                                                PreviouslyScheduledBotMatches, PendingInvitations, InviteStrikes,
                                                InviteAcceptStrikes, InvitesSinceSeen, LastInviteSent,
                                                LastInviteReceived, LastQueuedForInvites)

namespace participants {
namespace {

constexpr std::int64_t StartingRating = 1200;
constexpr std::int64_t MaxStartingRating = 10'000;
constexpr std::size_t MaxScores = 8;
constexpr std::int64_t InvitationSeconds = 3 * SecondsPerDay;

// A player without a limit of their own follows the settings, even when those change later.
std::int64_t MatchLimit(const Call& call, const Participant& participant) {
    return participant.MatchLimit > 0 ? participant.MatchLimit : call.world.settings.MatchLimit;
}

/// The client tries a listed invitation again every second, so one that can no longer be accepted must go.
void WithdrawInvitations(Database& db, PlayerId from, PlayerId to) {
    // A copy of this record that a caller loaded earlier and saves afterwards would bring the
    // invitations back.
    Participant invited = Get(db, to);
    if (std::erase_if(invited.PendingInvitations, [&](const Invitation& sent) { return sent.FromPlayer == from; }) >
        0) {
        Save(db, invited);
    }
}

} // namespace

void CreateTables(Database& db) {
    // With the player alone as key, a REPLACE leaves one entry per player: a new search in another
    // queue displaces the earlier one.
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS participants (player INTEGER PRIMARY KEY, record TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS blocks (player INTEGER NOT NULL, target INTEGER NOT NULL, PRIMARY KEY (player, target));
        -- Players who have asked to be challenged once, by a search in that queue or by an invitation.
        CREATE TABLE IF NOT EXISTS match_volunteers (player INTEGER PRIMARY KEY, queue TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS invitation_volunteers (player INTEGER PRIMARY KEY, ready_on INTEGER NOT NULL);
        -- Players whose latest search for a person found nobody, with the match that it made.
        CREATE TABLE IF NOT EXISTS match_seekers (
            player INTEGER PRIMARY KEY, queue TEXT NOT NULL, match TEXT NOT NULL, asked_on INTEGER NOT NULL);
    )");
}

Participant Get(Database& db, PlayerId player) {
    const auto row = db.Find("SELECT record FROM participants WHERE player = ?", {player});
    // Nothing is written here; a new player has no row until the first Save.
    return row ? Json::parse(row->Text(0)).get<Participant>() : Participant{.PlayerId = player};
}

void Save(Database& db, const Participant& participant) {
    db.Execute("REPLACE INTO participants VALUES (?, ?)", {participant.PlayerId, Json(participant).dump()});
}

void Erase(Database& db, PlayerId player) {
    db.Execute("DELETE FROM participants WHERE player = ?", {player});
    // Removes the blocks in both directions, those by the player and those against them.
    db.Execute("DELETE FROM blocks WHERE ? IN (player, target)", {player});
    db.Execute("DELETE FROM match_volunteers WHERE player = ?", {player});
    db.Execute("DELETE FROM invitation_volunteers WHERE player = ?", {player});
    db.Execute("DELETE FROM match_seekers WHERE player = ?", {player});
    for (const PlayerId invited :
         db.Integers("SELECT player FROM participants WHERE json_array_length(record, '$.PendingInvitations') > 0")) {
        WithdrawInvitations(db, player, invited);
    }
}

void RecordVisit(Call& call, const Fields& defaultScores) {
    Participant me = Get(call.db, call.player);
    for (const auto& score : defaultScores.Raw().items()) {
        // Checked before each score: with seven stored and three new ones sent, only the first new
        // one is taken.
        if (me.Scores.size() < MaxScores) {
            me.Scores.try_emplace(score.key(), defaultScores.Integer(score.key().c_str(), 0, MaxStartingRating));
        }
    }
    me.InvitesSinceSeen = 0;
    // Each lapsed invitation adds a strike: one sent at 1000 is kept up to and including 260200,
    // three days later, and dropped after that.
    me.InviteStrikes += static_cast<std::int64_t>(std::erase_if(
        me.PendingInvitations, [&](const Invitation& sent) { return sent.SentOn + InvitationSeconds < call.now; }));
    Save(call.db, me);
}

std::int64_t Rating(const Participant& participant) {
    const auto score = participant.Scores.find(DefaultScoreName);
    return score == participant.Scores.end() ? StartingRating : score->second;
}

bool HasRoomForMatch(const Call& call, const Participant& participant) {
    return matches::OwnRunningCount(call.db, participant.PlayerId) < MatchLimit(call, participant);
}

bool HasRoomForChallenge(const Call& call, const Participant& participant) {
    return std::ssize(matches::RunningIds(call.db, participant.PlayerId)) < MatchLimit(call, participant);
}

bool AreEstranged(Database& db, PlayerId one, PlayerId other) {
    // The numbered parameters let two values match the pair in either order.
    return db.Find("SELECT 1 FROM blocks WHERE (player, target) IN (VALUES (?1, ?2), (?2, ?1))", {one, other})
        .has_value();
}

std::vector<PlayerId> Blocked(Database& db, PlayerId player) {
    return db.Integers("SELECT target FROM blocks WHERE player = ?", {player});
}

void SetBlocked(Database& db, PlayerId player, PlayerId target, bool isBlocked) {
    if (!isBlocked) {
        db.Execute("DELETE FROM blocks WHERE player = ? AND target = ?", {player, target});
        return;
    }
    // A repeated block changes no row, but still withdraws invitations. Unblocking does not
    // restore them.
    db.Execute("INSERT OR IGNORE INTO blocks VALUES (?, ?)", {player, target});
    WithdrawInvitations(db, player, target);
    WithdrawInvitations(db, target, player);
}

Json DescribeOwn(const Call& call) {
    const Participant me = Get(call.db, call.player);
    Json own = me;
    // The effective rating and limit replace the stored ones in the answer only, so a stored limit
    // of 0 stays 0.
    own["Scores"][DefaultScoreName] = Rating(me);
    own["MatchLimit"] = MatchLimit(call, me);
    own["ActiveMatches"] = matches::RunningIds(call.db, call.player);
    // Set before the loop, so that a player who blocks nobody is sent an empty object.
    own["BlockList"] = Json::object();
    for (const PlayerId target : Blocked(call.db, call.player)) {
        own["BlockList"][std::to_string(target)] = true;
    }
    return own;
}

Json AnswerMyState(const Call& call) {
    return {{"MyState", DescribeOwn(call)}};
}

Json SaveAndAnswer(Call& call, const Participant& me) {
    // Must come first, because the answer is read back from the database, not from `me`.
    Save(call.db, me);
    return AnswerMyState(call);
}

Json Describe(Database& db, PlayerId player) {
    return {{"PlayerId", player}, {"Scores", {{DefaultScoreName, Rating(Get(db, player))}}}};
}

} // namespace participants
} // namespace glimmer::backend
