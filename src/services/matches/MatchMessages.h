#pragma once

#include "services/ServiceCommand.h"
#include "services/matches/Match.h"
#include "services/matches/MatchParticipant.h"

// What callers of the match service put into its requests, and what they get back.
namespace glimmer {

namespace MatchErrorCodes {
inline constexpr int TooManyMatches = 16001;
/// The match is not in a state that takes the command: most often, it has ended.
inline constexpr int WrongMatchStatus = 16003;
inline constexpr int NotYourTurn = 16017;
// These two arise on the device.
inline constexpr int WrongMatchState = 90000;
inline constexpr int StateNotStored = 90001;
} // namespace MatchErrorCodes

/// A move in words: for the match list, and for the opponent's push notification.
struct TurnReport {
    std::string TurnDescription;
    std::string TurnMeta;
    std::string PushNotifText;
    std::string PushNotifTitle;
};

/// A line that the bot is to post later.
struct BotChatLine {
    std::string Text;
    int32_t DelaySeconds = 0;
};

/// The bot's answer to a move, for the service to hold. Empty in a match between people.
struct NextBotMove {
    /// The game state after it, as JSON.
    std::string BotTurnData;
    /// In seconds.
    int32_t BotTurnDelay = 0;
    std::string BotNewMoveDescription;
    std::string BotNextMovePNTitle;
    std::string BotNextMovePNBody;
    bool BotNextMoveCompleted = false;
    std::string BotMatchCompletedText;
    BotChatLine Chat;
};

/// The answer to any match command. A request that got no answer reads as a refusal. Each record is there only if the
/// command's answer carries it and it parses.
struct BaseMatchCommandResponse : ServiceResponse {
    MatchPtr NewMatch;
    std::optional<MatchParticipant> MyParticipant;
    std::optional<MatchParticipant> Opponent;
    std::vector<SentInvitation> SentInvites;
};

struct DepositStakesResult {
    MatchPtr NewMatchState;
    bool Successful = false;
};

} // namespace glimmer
