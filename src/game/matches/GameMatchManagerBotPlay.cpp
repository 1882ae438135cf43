/*
 * Plays the bots' part in running matches: it posts their chat lines, makes their moves when they
 * fall due and makes them look present around those times. A match's pending turn carries the
 * prepared move with its time and chat line, and it is taken off the match before the move is
 * sent. AdvanceBotGames goes through chat, moves and the start of thinking in that order. The same
 * pending turns, with the challenges to come, supply the notifications scheduled on the device.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "services/matches/MatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameMatchManager"};

// A bot looks present around its moves, as a person would. In seconds.
constexpr double OnlineAfterActivity = 300;
constexpr double OnlineBeforeMove = 35;
constexpr double OnlineWhileOverdue = 300;
constexpr double ThinkingTime = 30;

// Negative for a time still to come; SecondsUntil is the same number with its sign turned.
double SecondsSince(int64_t unixTime) {
    return ToUnixTime(GameTime::Now()) - static_cast<double>(unixTime);
}

double SecondsUntil(int64_t unixTime) {
    return -SecondsSince(unixTime);
}

bool IsRunningBotMatch(const Match& match) {
    return match.IsBotMatch && match.IsInProgress();
}

// The helpers below dereference the pending turn only after this test, so it has to stay first in
// their conditions.
bool HasPendingTurn(const Match& match) {
    return IsRunningBotMatch(match) && match.PendingTurn;
}

// A line needs both a text and a time; a time of 0 stands for none.
bool HasChatLine(const MatchPendingBotTurn& turn) {
    return !turn.BotChatMessagePendingText.empty() && turn.BotMatchChatSendTime > 0;
}

bool IsChatDue(const Match& match) {
    return HasPendingTurn(match) && HasChatLine(*match.PendingTurn) &&
           SecondsUntil(match.PendingTurn->BotMatchChatSendTime) <= 0;
}

bool IsMoveDue(const Match& match) {
    return HasPendingTurn(match) && SecondsUntil(match.PendingTurn->HappensOn) <= 0;
}

// A time less than one second away no longer counts, so nothing is scheduled for a moment that is
// past or just about to be.
bool IsAhead(int64_t unixTime, DateTime utcNow) {
    return (FromUnixTime(unixTime) - utcNow).TotalSeconds() >= 1;
}

void Notify(int64_t unixTime, std::string title, std::string body) {
    ServiceLocator::LocalNotifs->ScheduleLocalNotification(FromUnixTime(unixTime),
                                                           {.Body = std::move(body), .Title = std::move(title)});
}

// Expects a pending turn, which the caller's filter provides. The move is announced in any case,
// the chat line only when the bot's profile is there to give its name.
void NotifyOfMoveAndChat(const Match& match) {
    const MatchPendingBotTurn& turn = *match.PendingTurn;
    Notify(turn.HappensOn, turn.BotNextMovePNTitle, turn.BotNextMovePNBody);
    if (const auto bot = match.OpponentProfile(); bot && HasChatLine(turn)) {
        const std::string title = Loc::alize("pn_chat_message_title", {{"screenName", bot->ScreenNameWithoutSuffix()}});
        Log.Info("Scheduling faux bot notification {} - ", title);
        Notify(turn.BotMatchChatSendTime, title, Loc::alize("pn_chat_message_body"));
    }
}

void NotifyOfChallenge(const ScheduledBotMatch& challenge) {
    // Works from cached profiles alone, so a challenger whose profile has not been loaded goes
    // unannounced.
    if (const auto bot = ServiceLocator::Social->Profiles()->GetCachedProfile(challenge.OpponentId)) {
        Notify(challenge.FiresOn, Loc::alize("bot_invite_title", {{"screenName", bot->ScreenNameWithoutSuffix()}}),
               Loc::alize("bot_invite_body"));
    }
}

} // namespace

Task<int> GameMatchManager::AdvanceBotGames() {
    if (_isTickingBotGames) {
        co_return 0;
    }
    const ScopeGuard running = HoldFlag(_isTickingBotGames);

    // Chat goes before the moves, because a move takes the pending turn off the match, and a line
    // is only found due while that turn is there.
    for (const MatchPtr& match : MatchesWhere(IsChatDue)) {
        co_await PostBotChat(match);
    }
    // Gathered after the waits for the chat, and kept in a list because the count is returned at
    // the end.
    const std::vector<MatchPtr> due = MatchesWhere(IsMoveDue);
    for (const MatchPtr& match : due) {
        co_await AdvanceBotGame(match);
    }
    for (const MatchPtr& match : MatchesWhere(IsRunningBotMatch)) {
        // The flag limits the event to one for as long as it stays set, though this loop comes by
        // every second.
        if (!match->IsBotTurnActive && IsBotTurnMatchActive(*match)) {
            match->IsBotTurnActive = true;
            OnBotMatchTurnStarted.Raise(match);
        }
    }
    co_return static_cast<int>(due.size());
}

// Empties the line on the match and on its pending turn before the first wait. If that were done
// after it, a later look at the match could find the same line due and post it twice.
Task<> GameMatchManager::PostBotChat(MatchPtr match) {
    const PostChatMessageCommand message{.MatchId = match->UniqueId,
                                         .PostASBot = true,
                                         .PostTime = std::exchange(match->BotMatchChatSendTime, 0),
                                         .MessageContents = std::exchange(match->BotMatchChatText, {})};
    if (match->PendingTurn) {
        match->PendingTurn->BotChatMessagePendingText.clear();
        match->PendingTurn->BotMatchChatSendTime = 0;
    }
    co_await PostUserChatMessage(message);
    RaiseWithCurrentRecord(OnBotChatPosted, match->UniqueId);
}

Task<bool> GameMatchManager::AdvanceBotGame(MatchPtr match) {
    // Taking the turn out first means that a second call for this match finds nothing and returns
    // false. The local copy also keeps the state alive across the waits below, which use it by
    // reference.
    const std::optional<MatchPendingBotTurn> turn = std::exchange(match->PendingTurn, std::nullopt);
    if (!turn) {
        co_return false;
    }
    const game::MatchGameState& state = turn->NewGameState;
    const TurnReport report{.TurnDescription = turn->BotNewMoveDescription};
    // A move that ends the game goes to CompleteMatch with the winner worked out from the new
    // state; any other passes the turn as the bot's.
    if (turn->BotNextMoveCompleted) {
        co_await CompleteMatch(match, state, DetermineWinner(state), report, turn->BotMatchCompletedText);
    } else {
        co_await PassTurn(match, state, report, /*botMove=*/{}, /*isBotTurn=*/true);
    }
    RaiseWithCurrentRecord(OnBotMoveMade, match->UniqueId);
    co_return true;
}

bool GameMatchManager::IsBotTurnMatchActive(const Match& match) {
    // With a move due at 1000 the bot is thinking from just after 970, and still is when the move
    // is overdue.
    return match.IsBotMatch && !match.IsLocalPlayersTurn() && SecondsUntil(match.BotActsOn) < ThinkingTime;
}

bool GameMatchManager::IsBotOnlineForMatch(const Match& match) {
    if (!match.IsBotMatch || match.IsStakesMatch()) {
        return false;
    }
    if (match.IsLocalPlayersTurn()) {
        // A challenge is dated from when the device noticed it, not from when it was "sent".
        return match.TurnCount() != 1 && SecondsSince(match.LastMoveOn) < OnlineAfterActivity;
    }
    // Present for 300 seconds after its last move, and around the next: for a move due at 1000,
    // from just after 965 until just before 1300.
    return SecondsSince(match.LastBotMoveOn) < OnlineAfterActivity ||
           (SecondsUntil(match.BotActsOn) < OnlineBeforeMove && SecondsSince(match.BotActsOn) < OnlineWhileOverdue);
}

bool GameMatchManager::IsBotOnline(int64_t playerId) const {
    // One match in which the bot looks present is enough, so it appears online in its other
    // matches too.
    return std::ranges::any_of(AllMatches(), [&](const auto& entry) {
        return Contains(entry.second->Players, playerId) && IsBotOnlineForMatch(*entry.second);
    });
}

void GameMatchManager::ScheduleBotMatchNotifications(DateTime utcNow) const {
    if (!Enabled() || LevelMatchManager::IsUnlocked()) {
        return;
    }
    for (const MatchPtr& match : MatchesWhere(HasPendingTurn)) {
        // Moves that are already due are left to AdvanceBotGames and get no notification.
        if (!match->IsLocalPlayersTurn() && IsAhead(match->PendingTurn->HappensOn, utcNow)) {
            NotifyOfMoveAndChat(*match);
        }
    }
    for (const ScheduledBotMatch& challenge : Service().Me().ScheduledBotMatches) {
        if (IsAhead(challenge.FiresOn, utcNow)) {
            NotifyOfChallenge(challenge);
        }
    }
}

} // namespace glimmer
