/*
 * Volunteers register with a time from which they may be asked, and a sender's request walks those
 * who are ready, earliest first, and invites the ones who pass the checks. An invitation is stored
 * in the invited player's participant record, and storing it removes their row from the
 * volunteers, so they must register again to be found here. The handlers answer with the caller's
 * own match state.
 */
#include "backend/Services.h"
#include "backend/http/Router.h"
#include "backend/matches/Participants.h"
#include "backend/social/Profiles.h"

namespace glimmer::backend {
namespace {

constexpr std::int64_t MaxBatchSize = 100;
constexpr std::int64_t MaxDelaySeconds = 365 * SecondsPerDay;

/// Returns the invitation's id.
std::string Invite(Call& call, PlayerId from, PlayerId to) {
    Participant invited = participants::Get(call.db, to);
    invited.PendingInvitations.push_back({NewId(), call.now, from});
    invited.LastInviteReceived = call.now;
    ++invited.InvitesSinceSeen;
    participants::Save(call.db, invited);
    // One registration yields at most one invitation through the queue.
    call.db.Execute("DELETE FROM invitation_volunteers WHERE player = ?", {to});
    return invited.PendingInvitations.back().UniqueId;
}

// The participant record is loaded only once the two cheaper checks have passed.
bool MayInvite(const Call& call, PlayerId player) {
    return player != call.player && !participants::AreEstranged(call.db, call.player, player) &&
           participants::HasRoomForMatch(call, participants::Get(call.db, player));
}

Json RegisterForInvitations(Call& call) {
    // With a delay of 0 the row is ready at once, as the search takes ready_on <= now.
    call.db.Execute("REPLACE INTO invitation_volunteers VALUES (?, ?)",
                    {call.player, call.now + call.body.Integer("DelaySeconds", 0, MaxDelaySeconds)});
    Participant me = participants::Get(call.db, call.player);
    me.LastQueuedForInvites = call.now;
    return participants::SaveAndAnswer(call, me);
}

Json SendInvitations(Call& call) {
    const std::int64_t batchSize = call.body.Integer("BatchSize", 0, MaxBatchSize);
    Json sent = Json::array();
    for (const PlayerId player : call.db.Integers(
             "SELECT player FROM invitation_volunteers WHERE ready_on <= ? ORDER BY ready_on", {call.now})) {
        // Once the batch is full the rest are passed over and keep their rows: with a BatchSize of
        // 2 and five eligible volunteers, the two ready longest are invited.
        if (std::ssize(sent) < batchSize && MayInvite(call, player)) {
            sent.push_back({{"UniqueId", Invite(call, call.player, player)}, {"ToPlayer", player}});
            profiles::Notify(call, player, call.body.Text("PushNotifTitle"), call.body.Text("PushNotifText"));
        }
    }

    Participant me = participants::Get(call.db, call.player);
    me.LastInviteSent = call.now;
    // A call adds one strike at most, however many it invited, and none if it found nobody.
    me.InviteAcceptStrikes += sent.empty() ? 0 : 1;
    Json answer = participants::SaveAndAnswer(call, me);
    answer["SentInvitations"] = sent;
    return answer;
}

Json SimulateInvitation(Call& call) {
    RequireDevelopment(call);
    const std::vector<Bot>& bots = call.world.settings.Bots;
    // The bot's invitation skips MayInvite and sends no notification.
    Invite(call, bots[RandomIndex(bots.size())].PlayerId, call.player);
    return participants::AnswerMyState(call);
}

} // namespace

void InstallInvitations(Service& social) {
    social.Add("Match/RegisterForInvitations", RegisterForInvitations);
    social.Add("Match/SendInvitations", SendInvitations);
    social.Add("Match/SimulateInvitation", SimulateInvitation);
}

} // namespace glimmer::backend
