/*
 * Serves the requests that play a match from start to end. Each handler loads the named match as a
 * local copy, checks its status and whose turn it is, changes the copy, and hands it to
 * SaveAndAnswer, which stores it, passes on a push notification and describes the result. Changes
 * to the copy are lost if a check fails before that save. Loading can itself forfeit an overdue
 * match, so the status must be tested after the load, whatever the client believed. Requests that
 * find nothing to do go straight to Answer.
 */
#include "backend/Services.h"
#include "backend/chat/Rooms.h"
#include "backend/core/Text.h"
#include "backend/http/Router.h"
#include "backend/matches/Matches.h"
#include "backend/matches/Participants.h"
#include "backend/social/Profiles.h"

namespace glimmer::backend {
namespace {

constexpr std::int64_t MaxDelaySeconds = 30 * SecondsPerDay;
constexpr std::int64_t MaxExtensions = 3;
// Bounds both a single extension and how far past the present the last move may be dated.
constexpr std::int64_t MaxExtensionSeconds = SecondsPerDay;

// Finds only matches that the caller has a seat in and has not cleared away; for others the
// request ends with UnknownMatch.
Match NamedMatch(Call& call) {
    return matches::Load(call, call.body.Text("MatchId"));
}

Json Answer(const Call& call, const Match& match) {
    return {{"NewMatch", matches::Describe(call, match)}, {"MyState", participants::DescribeOwn(call)}};
}

/// Also passes on the push notification that the body has for the opponent, unless they have cleared the match away.
Json SaveAndAnswer(Call& call, const Match& match) {
    // Must come first: saving a challenge after its first pass gives the opponent their seat, and
    // the listing test below looks for it.
    matches::Save(call, match);
    if (const PlayerId opponent = match.OpponentOf(call.player);
        match.Passes > 0 && matches::IsListedBy(call.db, match.UniqueId, opponent)) {
        profiles::Notify(call, opponent, call.body.Text("PushNotifTitle"), call.body.Text("PushNotifText"));
    }
    return Answer(call, match);
}

void RequireRunning(const Match& match) {
    Require(match.Status == MatchStatus::InProgress, ErrorCode::WrongMatchStatus, "The match is not running");
}

/// Against a bot the caller plays both sides.
void RequireTurn(const Call& call, const Match& match) {
    Require(match.IsBotMatch || match.ActivePlayer == call.player, ErrorCode::NotYourTurn, "It is not your turn");
}

std::size_t MaxStateBytes(const Call& call) {
    return static_cast<std::size_t>(call.world.settings.Holdings.MaxGameStateBytes);
}

std::string GameState(const Call& call) {
    return call.body.RequiredText("SerializedGameState", MaxStateBytes(call));
}

std::int64_t DueTime(const Call& call, const char* delayKey) {
    // Gives an absolute time between now and 30 days from now: a delay of -5 means now, one of 40
    // days is cut to 30.
    return call.now + std::clamp<std::int64_t>(call.body.Integer(delayKey), 0, MaxDelaySeconds);
}

// Call this before the turn is handed over or the match finished, as it asks whether the bot is
// the one on turn.
void RecordMove(const Call& call, Match& match) {
    match.SerializedGameState = GameState(call);
    match.LastMoveShortDescription = call.body.Text("TurnDescription");
    match.LastMoveMeta = call.body.Text("TurnMeta");
    match.LastMoveOn = call.now;
    if (match.IsBotsTurn()) {
        match.LastBotMoveOn = call.now;
    }
}

PendingBotMove ReadBotMove(const Call& call) {
    const std::string chatText = rooms::MessageText(call.body, "BotChatMessagePendingText");
    return {.BotNextMoveRaw = call.body.Text("BotTurnData", MaxStateBytes(call)),
            .BotActsOn = DueTime(call, "BotTurnDelay"),
            .BotNewMoveDescription = call.body.Text("BotNewMoveDescription"),
            .BotNextMovePNTitle = call.body.Text("BotNextMovePNTitle"),
            .BotNextMovePNBody = call.body.Text("BotNextMovePNBody"),
            .BotNextMoveCompleted = call.body.Flag("BotNextMoveCompleted"),
            .BotMatchCompletedText = call.body.Text("BotMatchCompletedText"),
            .BotMatchChatText = chatText,
            .BotMatchChatSendTime = chatText.empty() ? 0 : DueTime(call, "BotChatMessageSendDelay")};
}

/// Starting a match that has been started changes nothing, so it cannot undo a move.
Json StartMatch(Call& call) {
    Match match = NamedMatch(call);
    Require(match.Status != MatchStatus::Complete, ErrorCode::WrongMatchStatus, "The match is over");
    if (match.Status == MatchStatus::InProgress) {
        return Answer(call, match);
    }

    match.Status = MatchStatus::InProgress;
    match.Locale = call.body.Text("Locale");
    if (call.body.Flag("StoreGameStateOnMatch")) {
        match.SerializedGameState = GameState(call);
    }
    // An empty value keeps the GameMeta given when the match was created.
    if (const std::string meta = call.body.Text("GameMeta"); !meta.empty()) {
        match.GameMeta = meta;
    }
    // The bot's opening counts as the first pass, and the expiry then runs from now instead of
    // from the match's creation. The turn stays where it was.
    if (match.BotOpens) {
        match.Passes = 1;
        match.LastMoveOn = match.LastBotMoveOn = call.now;
    }
    return SaveAndAnswer(call, match);
}

void HandOverTurn(const Call& call, Match& match) {
    ++match.Passes;
    match.HasOnTurnPlayed = false;
    if (!match.IsBotMatch) {
        // With the second seat still empty this is Nobody, so no one is on turn until that
        // changes.
        match.ActivePlayer = match.OpponentOf(call.player);
        return;
    }
    // A bot that was given no move would hold the turn for ever.
    const PendingBotMove move = ReadBotMove(call);
    // After the player's move the bot gets the turn only if the request brings its move. After the
    // bot's own move the turn returns to the player, and the stored bot move is emptied.
    const bool isBotNext = !match.IsBotsTurn() && !move.BotNextMoveRaw.empty();
    match.ActivePlayer = isBotNext ? match.OpponentOf(call.player) : call.player;
    match.BotMove = isBotNext ? move : PendingBotMove{};
}

Json PassTurn(Call& call) {
    Match match = NamedMatch(call);
    Require(match.Status != MatchStatus::Init, ErrorCode::WrongMatchStatus, "The match has not been started");
    // In a bot match the caller sends both sides' moves, and IsBotTurn says which one this is. A
    // resent pass fails here, since the first one already moved the turn; NotYourTurnIsSuccess
    // then gets it the match as it stands, with nothing recorded.
    const bool isMoversTurn = call.body.Flag("IsBotTurn") ? match.IsBotsTurn() : match.ActivePlayer == call.player;
    if (match.Status == MatchStatus::Complete || !isMoversTurn) {
        Require(call.body.Flag("NotYourTurnIsSuccess"), ErrorCode::NotYourTurn, "It is not your turn");
        return Answer(call, match);
    }

    RecordMove(call, match);
    // Raises Passes, so the check below sees 1 for the creator's first pass. A refusal there drops
    // the move, as nothing has been saved yet.
    HandOverTurn(call, match);
    // The first move shows a challenge to the challenged player, so it needs room among their running matches then.
    Require(!match.IsChallenge || match.Passes != 1 ||
                participants::HasRoomForChallenge(call, participants::Get(call.db, match.OpponentOf(call.player))),
            ErrorCode::MatchLimitReached, "The opponent has too many matches running");
    return SaveAndAnswer(call, match);
}

Json UpdateMatchState(Call& call) {
    Match match = NamedMatch(call);
    RequireRunning(match);
    RequireTurn(call, match);
    match.SerializedGameState = GameState(call);
    // Stays set until the turn is handed over. An update made during the bot's turn does not set
    // it. LastMoveOn is left alone, so updating wins no extra time.
    match.HasOnTurnPlayed = match.HasOnTurnPlayed || match.ActivePlayer == call.player;
    return SaveAndAnswer(call, match);
}

Json CompleteMatch(Call& call) {
    Match match = NamedMatch(call);
    // Answering a repeat here keeps the ratings from being settled twice.
    if (match.Status == MatchStatus::Complete) {
        return Answer(call, match);
    }
    RequireRunning(match);
    RequireTurn(call, match);
    const PlayerId winner = call.body.Integer("WinningPlayer");
    // Nobody stands for a draw.
    Require(winner == Match::Nobody || match.Seats(winner), ErrorCode::BadRequest, "The winner is not in the match");

    RecordMove(call, match);
    match.GameEndDescription = call.body.Text("CompleteDescription");
    if (match.IsBotMatch) {
        // Finish empties BotMove, so the bot's last words go into the chat now, perhaps with a
        // later send time. Empty text adds nothing.
        matches::AddMessage(match, {rooms::MessageText(call.body, "BotChatMessagePendingText"),
                                    DueTime(call, "BotChatMessageSendDelay"), match.OpponentOf(call.player)});
    }
    // Writes new ratings at once if the match is rated and under way, so all checks come before
    // it. Between equal base scores a win brings 32 * (1 - 0.5) = 16 points and a draw none.
    matches::Finish(call, match, winner);
    return SaveAndAnswer(call, match);
}

/// An early concession of an overdue match that never got under way is how a client calls it off,
/// and the client books that against the other side.
Json ConcedeMatch(Call& call) {
    Match match = NamedMatch(call);
    if (match.Status == MatchStatus::Complete) {
        return Answer(call, match);
    }
    const PlayerId opponent = match.OpponentOf(call.player);
    const bool isCalledOff = call.body.Flag("IsEarlyConcede") && !match.IsUnderWay() &&
                             matches::IsOverdue(call, match) && opponent != Match::Nobody;

    // The turns that the player took before giving up, which end the match with it. Only the one on turn has any.
    if (const std::string state = call.body.Text("SerializedGameState", MaxStateBytes(call));
        !state.empty() && match.Status == MatchStatus::InProgress &&
        (match.IsBotMatch || match.ActivePlayer == call.player)) {
        match.SerializedGameState = state;
    }
    match.LastMoveShortDescription = call.body.Text("TurnDescription");
    match.LastMoveMeta = call.body.Text("TurnMeta");
    match.LastMoveOn = call.now;
    // The player named here is the loser. Calling off makes the caller the winner, but moves no
    // ratings, because the match was not under way.
    matches::Concede(call, match, isCalledOff ? opponent : call.player);
    return SaveAndAnswer(call, match);
}

/// Clients work out the expiry from the time of the last move, so that is what moves. Only the player who waits may
/// give the one on turn more time, and only a little, a few times a match: nobody puts off their own time-out.
Json ExtendMatch(Call& call) {
    Match match = NamedMatch(call);
    RequireRunning(match);
    const std::int64_t extendBy = call.body.Integer("ExtendBy", 1, MaxExtensionSeconds);
    // The test for Nobody matters: with an empty second seat both sides of the comparison could be
    // Nobody and would match.
    Require(match.ActivePlayer != Match::Nobody && match.ActivePlayer == match.OpponentOf(call.player),
            ErrorCode::NotAllowed, "Only the player who waits may give the other more time");
    Require(match.Extensions < MaxExtensions, ErrorCode::NotAllowed, "The match has been extended too often");
    ++match.Extensions;
    // Counts from the creation if no move was made. With a last move 10 hours ago, 24 more hours
    // date it 14 hours ahead; another 24 would make 38, and is cut to 24.
    match.LastMoveOn = std::min(std::max(match.LastMoveOn, match.CreatedOn) + extendBy, call.now + MaxExtensionSeconds);
    return SaveAndAnswer(call, match);
}

Json PostMessage(Call& call) {
    Match match = NamedMatch(call);
    MatchMessage message{Censored(rooms::MessageText(call.body, "MessageContents"), call.world.settings.BlockedWords),
                         call.now, call.player};
    if (call.body.Flag("PostASBot")) {
        Require(match.IsBotMatch, ErrorCode::NotAllowed, "The opponent is not a bot");
        message.SentBy = match.OpponentOf(call.player);
        // A bot's message may be dated back but not ahead; without a positive PostTime it is dated
        // now.
        if (const std::int64_t due = call.body.Integer("PostTime"); due > 0) {
            message.SentOn = std::min(due, call.now);
        }
        // Posting as the bot uses up its pending message, whatever text was posted.
        match.BotMove.BotMatchChatText.clear();
        match.BotMove.BotMatchChatSendTime = 0;
    }
    matches::AddMessage(match, std::move(message));
    return SaveAndAnswer(call, match);
}

Json DepositStakes(Call& call) {
    Match match = NamedMatch(call);
    Require(match.Status != MatchStatus::Complete, ErrorCode::WrongMatchStatus, "The match is over");
    Require(match.Stakes > 0 && call.body.Integer("StakeDepositAmount") == match.Stakes, ErrorCode::BadRequest,
            "The deposit is not the match's stake");
    // Keyed by player, so a repeated deposit overwrites the first instead of adding to it.
    match.DepositedStakes[std::to_string(call.player)] = match.Stakes;
    return SaveAndAnswer(call, match);
}

} // namespace

// The handlers are local to this source file, so a route left out here cannot be reached.
void InstallMatchPlay(Service& social) {
    social.Add("Match/StartMatch", StartMatch);
    social.Add("Match/PassTurn", PassTurn);
    social.Add("Match/UpdateMatchState", UpdateMatchState);
    social.Add("Match/CompleteMatch", CompleteMatch);
    social.Add("Match/ConcedeMatch", ConcedeMatch);
    social.Add("Match/ExtendMatch", ExtendMatch);
    social.Add("Match/PostMessage", PostMessage);
    social.Add("Match/DepositStakes", DepositStakes);
}

} // namespace glimmer::backend
