#include "backend/Services.h"
#include "backend/chat/Rooms.h"
#include "backend/http/Router.h"
#include "backend/matches/Matches.h"
#include "backend/matches/Participants.h"
#include "backend/social/Profiles.h"

namespace glimmer::backend {
namespace {

constexpr std::int64_t MaxInt32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t MaxMatchLimit = 100;
constexpr std::size_t MaxScheduledBotMatches = 25;
constexpr std::size_t ActivatedBotMatchesKept = 10;

Json Answer(Call& call, const Match& match) {
    Json answer = participants::AnswerMyState(call);
    answer["NewMatch"] = matches::Describe(call, match);
    if (const PlayerId opponent = match.OpponentOf(call.player); opponent != Match::Nobody) {
        answer["Opponent"] = participants::Describe(call.db, opponent);
    }
    return answer;
}

Json SaveAndAnswer(Call& call, const Match& match) {
    matches::Save(call, match);
    return Answer(call, match);
}

void RequireRoomForMatch(Call& call) {
    Require(participants::HasRoomForMatch(call, participants::Get(call.db, call.player)), ErrorCode::MatchLimitReached,
            "Too many matches are running");
}

/// Nobody is pushed past their limit by others. Bots have none. A match that the opponent invited the caller to is
/// theirs, and needs room among their own; a challenge, which they did not ask for, needs room among all their running
/// matches, and is one of only a few from the caller that they have yet to answer.
void RequireRoomForOpponent(Call& call, PlayerId opponent, bool isChallenge) {
    if (profiles::Get(call.db, opponent).IsBot) {
        return;
    }
    const Participant other = participants::Get(call.db, opponent);
    if (!isChallenge) {
        Require(participants::HasRoomForMatch(call, other), ErrorCode::MatchLimitReached,
                "The opponent has too many matches running");
        return;
    }
    Require(matches::UnansweredChallenges(call.db, call.player, opponent) <
                call.world.settings.Holdings.UnansweredChallengesPerChallenger,
            ErrorCode::MatchLimitReached, "The opponent has yet to answer the challenges that they have");
    Require(participants::HasRoomForChallenge(call, other), ErrorCode::MatchLimitReached,
            "The opponent has too many matches running");
}

/// A random bot, if possible one whom the caller neither plays nor is about to.
PlayerId PickBot(Call& call) {
    std::set<PlayerId> busy;
    for (const std::string& id : matches::RunningIds(call.db, call.player)) {
        busy.insert(matches::Load(call, id).OpponentOf(call.player));
    }
    for (const ScheduledBotMatch& scheduled : participants::Get(call.db, call.player).ScheduledBotMatches) {
        busy.insert(scheduled.Opponent);
    }

    std::vector<Bot> bots = call.world.settings.Bots;
    const auto isBusy = [&](const Bot& bot) { return busy.contains(bot.PlayerId); };
    if (!std::ranges::all_of(bots, isBusy)) {
        std::erase_if(bots, isBusy);
    }
    return bots[RandomIndex(bots.size())].PlayerId;
}

std::optional<Match> JoinWaitingMatch(Call& call, const std::string& queue, const MatchFormat& format,
                                      std::int64_t stakes) {
    for (Match& match : matches::Waiting(call, queue)) {
        if (match.FormatName == format.FormatName && match.Stakes == stakes &&
            !participants::AreEstranged(call.db, call.player, match.Creator())) {
            matches::Seat(call, match, call.player);
            match.ActivePlayer = call.player;
            match.LastMoveOn = call.now; // The time spent in the queue is not the newcomer's.
            return std::move(match);
        }
    }
    return std::nullopt;
}

std::optional<PlayerId> TakeVolunteer(Call& call, const std::string& queue) {
    for (const PlayerId player : call.db.Integers("SELECT player FROM match_volunteers WHERE queue = ? AND player != ?",
                                                  {queue, call.player})) {
        if (!participants::AreEstranged(call.db, call.player, player) &&
            participants::HasRoomForMatch(call, participants::Get(call.db, player))) {
            call.db.Execute("DELETE FROM match_volunteers WHERE player = ?", {player});
            return player;
        }
    }
    return std::nullopt;
}

/// The match of someone else whose search in the queue found nobody a short while ago, and which has nobody yet: it
/// is still in its first turn, or not even started. Whichever of the two starts it writes its board, and the other's
/// start finds it started and takes that board.
std::optional<Match> TakeSeekersMatch(Call& call, const std::string& queue, const MatchFormat& format) {
    call.db.Execute("DELETE FROM match_seekers WHERE asked_on <= ?",
                    {call.now - call.world.settings.PartnerSearchSeconds});
    for (const Row& row :
         call.db.Query("SELECT player, match FROM match_seekers WHERE queue = ? AND player != ? ORDER BY asked_on",
                       {queue, call.player})) {
        const PlayerId player = row.Integer(0);
        std::optional<Match> sought = matches::FindRunning(call.db, row.Text(1));
        if (!sought || sought->Players.size() > 1) {
            call.db.Execute("DELETE FROM match_seekers WHERE player = ?", {player});
        } else if (sought->FormatName == format.FormatName &&
                   !participants::AreEstranged(call.db, call.player, player)) {
            call.db.Execute("DELETE FROM match_seekers WHERE player = ?", {player});
            matches::Seat(call, *sought, call.player);
            if (sought->ActivePlayer == Match::Nobody) {
                sought->ActivePlayer = call.player;
                sought->LastMoveOn = call.now;
            }
            return sought;
        }
    }
    return std::nullopt;
}

/// The opponent for a search that found no waiting match. With none, the match enters the queue after its first move.
std::optional<PlayerId> PickOpponent(Call& call, const Match& match, const MatchFormat& format) {
    if (call.body.Flag("IsBotMatch")) {
        return PickBot(call);
    }
    if (match.Stakes > 0) {
        return std::nullopt;
    }
    if (const auto volunteer = TakeVolunteer(call, match.QueueName)) {
        return volunteer;
    }
    // A bot cannot join later, because its move travels with the player's. Nobody should wait in an empty room.
    const bool hasCompany = profiles::IsAnyoneElseAround(call, call.now - call.world.settings.CompanySeconds);
    return format.BotsEnabled && !hasCompany ? std::optional(PickBot(call)) : std::nullopt;
}

Json FindMatch(Call& call) {
    RequireRoomForMatch(call);
    const MatchFormat& format = matches::Format(call.world.settings, call.body.Text("Format"));
    const std::string queue = call.body.RequiredText("QueueName");
    const std::int64_t stakes = call.body.Integer("Stakes", 0, MaxInt32);
    if (!call.body.Flag("IsBotMatch")) {
        if (const auto joined = JoinWaitingMatch(call, queue, format, stakes)) {
            return SaveAndAnswer(call, *joined);
        }
        // Two who ask at nearly the same time would otherwise each wait in a match of their own: the second takes
        // the seat in the first one's.
        if (stakes == 0) {
            if (const auto joined = TakeSeekersMatch(call, queue, format)) {
                matches::Save(call, *joined);
                matches::ShowTo(call.db, *joined, call.player);
                return Answer(call, *joined);
            }
        }
    }

    Match match = matches::Begin(call, format.FormatName);
    match.Source = "random";
    match.QueueName = queue;
    match.Stakes = stakes;
    match.Locale = call.body.Text("Locale");
    match.IsActiveMatch = call.body.Flag("IsActiveMatch");
    match.BotOpens = call.body.Flag("IsBotMatch") && call.body.Flag("BotMoveFirst");
    if (const auto opponent = PickOpponent(call, match, format)) {
        matches::Seat(call, match, *opponent);
    } else if (stakes == 0) {
        call.db.Execute("REPLACE INTO match_seekers VALUES (?, ?, ?, ?)",
                        {call.player, queue, match.UniqueId, call.now});
    }
    return SaveAndAnswer(call, match);
}

PlayerId ChallengedPlayer(Call& call) {
    const auto opponent = profiles::Find(call.db, call.body.Integer("OpponentPlayerId"));
    if (!opponent && call.body.Flag("IsBotMatch")) {
        return PickBot(call);
    }
    Require(opponent && !opponent->IsDeleted && opponent->Id != call.player, ErrorCode::UnknownPlayer,
            "There is no such opponent");
    Require(!participants::AreEstranged(call.db, call.player, opponent->Id), ErrorCode::NotAllowed,
            "That player cannot be challenged");
    return opponent->Id;
}

void AcceptInvitation(Call& call, const std::string& id, PlayerId sender) {
    Participant me = participants::Get(call.db, call.player);
    const auto isAccepted = [&](const Invitation& sent) { return sent.UniqueId == id && sent.FromPlayer == sender; };
    Require(std::erase_if(me.PendingInvitations, isAccepted) > 0, ErrorCode::BadRequest, "There is no such invitation");
    me.InviteStrikes = 0;
    participants::Save(call.db, me);

    Participant inviter = participants::Get(call.db, sender);
    inviter.InviteAcceptStrikes = 0;
    participants::Save(call.db, inviter);
}

Json CreateCustomMatch(Call& call) {
    const PlayerId opponent = ChallengedPlayer(call);
    Match match = matches::Begin(call, call.body.Text("Format"));
    match.Source = call.body.Text("Source");
    match.Stakes = call.body.Integer("Stakes", 0, MaxInt32);
    match.IsRematch = !call.body.Text("RematchId").empty();
    match.InvitationId = call.body.Text("InvitationId");
    if (match.InvitationId.empty()) {
        RequireRoomForMatch(call);
    } else {
        AcceptInvitation(call, match.InvitationId, opponent);
    }
    RequireRoomForOpponent(call, opponent, match.InvitationId.empty());
    matches::Seat(call, match, opponent);
    match.IsChallenge = !match.IsBotMatch && match.InvitationId.empty();
    return SaveAndAnswer(call, match);
}

Json Register(Call& call) {
    call.db.Execute("REPLACE INTO match_volunteers VALUES (?, ?)", {call.player, call.body.RequiredText("QueueName")});
    return {};
}

Json ScheduleBotMatch(Call& call) {
    const PlayerId required = call.body.Integer("RequiredBotId");
    const PlayerId bot = required > 0 ? required : PickBot(call);
    Require(profiles::Get(call.db, bot).IsBot, ErrorCode::UnknownPlayer, "There is no such bot");

    Participant me = participants::Get(call.db, call.player);
    Require(me.ScheduledBotMatches.size() < MaxScheduledBotMatches, ErrorCode::MatchLimitReached,
            "Too many bot matches are scheduled");
    // The client reads the time as a 32-bit number, and parks some matches ten years ahead.
    const std::int64_t firesOn = std::min(call.now + call.body.Integer("SecondDelay", -MaxInt32, MaxInt32), MaxInt32);
    me.ScheduledBotMatches.push_back({NewId(), std::max<std::int64_t>(firesOn, 0), bot});
    return participants::SaveAndAnswer(call, me);
}

PlayerId TakeScheduledBot(Call& call, const std::string& id) {
    Participant me = participants::Get(call.db, call.player);
    const auto scheduled = std::ranges::find(me.ScheduledBotMatches, id, &ScheduledBotMatch::UniqueId);
    Require(scheduled != me.ScheduledBotMatches.end(), ErrorCode::UnknownMatch, "No such bot match is scheduled");

    std::vector<ScheduledBotMatch>& activated = me.PreviouslyScheduledBotMatches;
    if (activated.size() >= ActivatedBotMatchesKept) {
        activated.erase(activated.begin());
    }
    activated.push_back(*scheduled);
    me.ScheduledBotMatches.erase(scheduled);
    participants::Save(call.db, me);
    return activated.back().Opponent;
}

/// Not bound by the match limit: the client counts that when it schedules, and gives up on bots after one refusal.
/// It keeps a handful running, so only a player who starts them beyond that is refused, as every bot's seat is.
Json ActivateBotMatch(Call& call) {
    const PlayerId bot = TakeScheduledBot(call, call.body.Text("PendingBotMatchId"));
    Match match = matches::Begin(call, {});
    match.Source = "random";
    match.QueueName = call.body.Text("QueueName");
    match.BotOpens = true;
    matches::Seat(call, match, bot);
    matches::AddMessage(match, {rooms::MessageText(call.body, "BotGreeting"), call.now, bot});
    return SaveAndAnswer(call, match);
}

Json RefreshMatches(Call& call) {
    return {{"MatchState", matches::DescribeState(call)}};
}

Json ClearRecentMatches(Call& call) {
    matches::HideFinished(call);
    return participants::AnswerMyState(call);
}

Json UpdateBlockList(Call& call) {
    const PlayerId target = profiles::Get(call.db, call.body.Integer("TargetPlayer")).Id;
    const bool isAdd = call.body.Flag("IsAdd");
    // Every answer about the player's own state lists whom they block, so the list has a bound of its own.
    if (isAdd) {
        const std::vector<PlayerId> blocked = participants::Blocked(call.db, call.player);
        Require(std::ranges::count(blocked, target) > 0 ||
                    std::ssize(blocked) < call.world.settings.Holdings.MaxBlockedPlayers,
                ErrorCode::NotAllowed, "The player blocks as many players as one may");
    }
    participants::SetBlocked(call.db, call.player, target, isAdd);
    return participants::AnswerMyState(call);
}

Json SetMatchLimit(Call& call) {
    Participant me = participants::Get(call.db, call.player);
    me.MatchLimit = call.body.Integer("NewMatchLimit", 1, MaxMatchLimit);
    return participants::SaveAndAnswer(call, me);
}

Json AdminSetELO(Call& call) {
    RequireDevelopment(call);
    Participant me = participants::Get(call.db, call.player);
    me.Scores[participants::DefaultScoreName] = call.body.Integer("NewELOAmount", 0, MaxInt32);
    return participants::SaveAndAnswer(call, me);
}

} // namespace

void InstallMatchmaking(World& world, Service& social) {
    matches::CreateTables(world.db);
    participants::CreateTables(world.db);
    matches::ForgetTheDeparted(world.db);

    social.Add("Match/FindMatch", FindMatch);
    social.Add("Match/CreateCustomMatch", CreateCustomMatch);
    social.Add("Match/Register", Register);
    social.Add("Match/ScheduleBotMatch", ScheduleBotMatch);
    social.Add("Match/ActivateBotMatch", ActivateBotMatch);
    social.Add("Match/RefreshMatches", RefreshMatches);
    social.Add("Match/ClearRecentMatches", ClearRecentMatches);
    social.Add("Match/UpdateBlockList", UpdateBlockList);
    social.Add("Match/SetMatchLimit", SetMatchLimit);
    social.Add("Match/AdminSetELO", AdminSetELO);
}

} // namespace glimmer::backend
