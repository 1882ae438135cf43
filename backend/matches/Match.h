#pragma once

#include "backend/core/Call.h"

#include <map>

namespace glimmer::backend {

enum class MatchStatus { Init, InProgress, Complete };

struct MatchMessage {
    std::string Body;
    std::int64_t SentOn = 0;
    PlayerId SentBy = 0;
};

/// The move that the player's client has worked out for the bot. The service only keeps it until the client plays it.
struct PendingBotMove {
    std::string BotNextMoveRaw;
    std::int64_t BotActsOn = 0;
    std::string BotNewMoveDescription;
    std::string BotNextMovePNTitle;
    std::string BotNextMovePNBody;
    bool BotNextMoveCompleted = false;
    std::string BotMatchCompletedText;
    std::string BotMatchChatText;
    std::int64_t BotMatchChatSendTime = 0;
};

/// A duel. The service knows whose turn it is, and treats the game state as opaque text.
/// The members are named as the client reads them.
struct Match {
    /// Stands in "WinningPlayers" for a draw, and in "ActivePlayer" for an opponent who is yet to be found.
    static constexpr PlayerId Nobody = 0;

    std::string UniqueId;
    MatchStatus Status = MatchStatus::Init;
    /// The creator, then the opponent once there is one.
    std::vector<PlayerId> Players;
    PlayerId ActivePlayer = Nobody;
    /// How often the turn has changed hands; a bot's opening move counts.
    std::int64_t Passes = 0;
    /// Whether the player on turn has shown a word of this turn, after which they go on: against a player who has
    /// moved, that gets the match under way as a pass does, since both clients count it among the match's turns.
    bool HasOnTurnPlayed = false;
    /// How often the player who waited has given the other more time.
    std::int64_t Extensions = 0;

    std::string FormatName;
    std::string QueueName;
    std::string Locale;
    std::string Source;
    std::string GameMeta;
    std::string InvitationId;
    bool IsRematch = false;
    /// Whether the creator challenged the opponent unasked, rather than the opponent seeking, volunteering for or
    /// inviting a match: until the opponent has answered it with a move, it is the creator's doing, not theirs.
    bool IsChallenge = false;
    bool IsActiveMatch = false;
    std::int64_t CreatedOn = 0;

    std::string SerializedGameState;
    std::int64_t LastMoveOn = 0;
    std::string LastMoveShortDescription;
    std::string LastMoveMeta;
    std::vector<MatchMessage> ChatMessages;

    bool IsBotMatch = false;
    bool BotOpens = false;
    PendingBotMove BotMove;
    std::int64_t LastBotMoveOn = 0;

    std::int64_t Stakes = 0;
    /// By decimal player id.
    std::map<std::string, std::int64_t> DepositedStakes;
    /// The players' ratings when they met, in the order of `Players`.
    std::vector<std::int64_t> BaseScores;

    std::vector<PlayerId> WinningPlayers;
    std::int64_t FinishedOn = 0;
    std::string GameEndDescription;
    bool Conceded = false;
    PlayerId ConcededBy = Nobody;
    bool TimedOut = false;

    PlayerId Creator() const { return Players.front(); }
    bool Seats(PlayerId player) const { return std::ranges::count(Players, player) > 0; }
    PlayerId OpponentOf(PlayerId player) const {
        return Players.size() < 2 ? Nobody : Players[Players.front() == player ? 1 : 0];
    }
    bool IsBotsTurn() const { return IsBotMatch && ActivePlayer != Creator(); }
    /// Whether both sides have had a turn.
    bool IsUnderWay() const { return Passes >= 2 || (Passes == 1 && HasOnTurnPlayed); }
    bool IsWaitingForOpponent() const { return Status == MatchStatus::InProgress && ActivePlayer == Nobody; }
};

std::string Serialize(const Match& match);
Match DeserializeMatch(std::string_view record);
/// The stored members in the shape that the client reads, which has the bot's move at the top level.
Json WireFields(const Match& match);

} // namespace glimmer::backend
