#pragma once

#include "services/matches/MatchMessages.h"

// The requests of the match service. Each names its `MatchAction`, says which records its answer carries and writes the
// keys of its body.
namespace glimmer {

/// The records that are read from an answer.
struct MatchAnswerKeys {
    bool NewMatch = false;
    bool MyState = false;
    bool Opponent = false;
    bool SentInvitations = false;
};

struct FindMatchCommand {
    static constexpr char MatchAction[] = "FindMatch";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true, .Opponent = true};
    Json PostBody() const;

    std::string ScoreName;
    std::string GameMeta;
    std::string QueueName;
    bool IsBotMatch = false;
    bool BotMoveFirst = false;
    std::string Difficulty;
    std::string Format;
    bool IsActiveMatch = false;
    int32_t Stakes = 0;
    std::string Locale;
    std::optional<ExpiryNotifications> ExpiryMessages;
    /// The key of the search, sent as "DeedKey" when there is one: every try of one search finds the match that the
    /// first one made.
    std::string DeedKey;
};

struct CreateCustomMatchCommand {
    static constexpr char MatchAction[] = "CreateCustomMatch";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true, .MyState = true, .Opponent = true};
    Json PostBody() const;

    int64_t OpponentPlayerId = 0;
    std::string RematchId;
    std::string GameMeta;
    std::string Difficulty;
    bool IsBotMatch = false;
    std::string Source;
    std::string Format;
    int32_t Stakes = 0;
    std::string InvitationId;
    std::optional<ExpiryNotifications> ExpiryMessages;
    /// The key of the challenge, sent as "DeedKey" when there is one: every try of one challenge finds the match that
    /// the first one made.
    std::string DeedKey;
};

struct StartMatchCommand {
    static constexpr char MatchAction[] = "StartMatch";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true};
    Json PostBody() const;

    std::string MatchId;
    std::string GameMeta;
    std::string MatchLetters;
    std::string Difficulty;
    std::string Locale;
    bool StoreGameStateOnMatch = false;
    std::string SerializedGameState;
};

struct PassTurnCommand {
    static constexpr char MatchAction[] = "PassTurn";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true};
    Json PostBody() const;

    std::string MatchId;
    std::string SerializedGameState;
    TurnReport Report;
    NextBotMove BotMove;
    /// The turn that is passed is the bot's own.
    bool IsBotTurn = false;
    std::optional<ExpiryNotifications> ExpiryMessages;
};

struct UpdateMatchStateCommand {
    static constexpr char MatchAction[] = "UpdateMatchState";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true};
    Json PostBody() const;

    std::string MatchId;
    std::string SerializedGameState;
    std::optional<ExpiryNotifications> ExpiryMessages;
};

struct CompleteMatchCommand {
    static constexpr char MatchAction[] = "CompleteMatch";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true, .MyState = true};
    Json PostBody() const;

    std::string MatchId;
    std::string SerializedGameState;
    int64_t WinningPlayer = Match::NoWinner;
    std::string CompleteDescription;
    TurnReport Report;
    BotChatLine BotChat;
};

struct ConcedeMatchCommand {
    static constexpr char MatchAction[] = "ConcedeMatch";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true, .MyState = true};
    Json PostBody() const;

    std::string MatchId;
    TurnReport Report;
    bool IsEarlyConcede = false;
    /// The match's state with the turns that the player took since the last one that the service heard of, which end
    /// the match with it; empty when the player took none, and left out then.
    std::string SerializedGameState;
};

struct ExtendMatchCommand {
    static constexpr char MatchAction[] = "ExtendMatch";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true};
    Json PostBody() const;

    std::string MatchId;
    /// In seconds.
    int32_t ExtendBy = 0;
    std::string ExtendReason;
    std::optional<ExpiryNotifications> ExpiryMessages;
};

struct PostChatMessageCommand {
    static constexpr char MatchAction[] = "PostMessage";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true};
    Json PostBody() const;

    std::string MatchId;
    std::string PushNotifText;
    std::string PushNotifTitle;
    bool PostASBot = false;
    int64_t PostTime = 0;
    std::string MessageContents;
};

struct DepositStakesCommand {
    static constexpr char MatchAction[] = "DepositStakes";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true};
    Json PostBody() const;

    std::string MatchId;
    int32_t DepositAmount = 0;
};

struct RegisterForMatchesCommand {
    static constexpr char MatchAction[] = "Register";
    static constexpr MatchAnswerKeys Reads{};
    Json PostBody() const;

    std::string ScoreName;
    std::string QueueName;
};

struct RegisterForInvitationsCommand {
    static constexpr char MatchAction[] = "RegisterForInvitations";
    static constexpr MatchAnswerKeys Reads{.MyState = true};
    Json PostBody() const;

    int32_t DelaySeconds = 0;
};

struct SendInvitesCommand {
    static constexpr char MatchAction[] = "SendInvitations";
    static constexpr MatchAnswerKeys Reads{.MyState = true, .SentInvitations = true};
    Json PostBody() const;

    int32_t BatchSize = 0;
    std::string PushNotifText;
    std::string PushNotifTitle;
};

struct SimulateInviteCommand {
    static constexpr char MatchAction[] = "SimulateInvitation";
    static constexpr MatchAnswerKeys Reads{.MyState = true};
    Json PostBody() const;
};

struct ScheduleBotMatchCommand {
    static constexpr char MatchAction[] = "ScheduleBotMatch";
    static constexpr MatchAnswerKeys Reads{.MyState = true};
    static constexpr int32_t AnyBot = -1;
    Json PostBody() const;

    int32_t SecondDelay = 0;
    bool RequireNotCanned = false;
    int32_t RequiredBotId = AnyBot;
};

struct ActivateBotMatchCommand {
    static constexpr char MatchAction[] = "ActivateBotMatch";
    static constexpr MatchAnswerKeys Reads{.NewMatch = true, .MyState = true, .Opponent = true};
    Json PostBody() const;

    std::string GameMeta;
    std::string QueueName;
    std::string PendingBotMatchId;
    std::string BotGreeting;
};

struct UpdateBlockListCommand {
    static constexpr char MatchAction[] = "UpdateBlockList";
    static constexpr MatchAnswerKeys Reads{.MyState = true};
    Json PostBody() const;

    int64_t PlayerId = 0;
    bool IsAdd = false;
};

struct SetMatchLimitCommand {
    static constexpr char MatchAction[] = "SetMatchLimit";
    static constexpr MatchAnswerKeys Reads{.MyState = true};
    Json PostBody() const;

    int32_t NewLimit = 0;
};

struct ClearRecentMatchesCommand {
    static constexpr char MatchAction[] = "ClearRecentMatches";
    static constexpr MatchAnswerKeys Reads{.MyState = true};
    Json PostBody() const;
};

struct AdminSetELOCommand {
    static constexpr char MatchAction[] = "AdminSetELO";
    static constexpr MatchAnswerKeys Reads{.MyState = true};
    Json PostBody() const;

    int32_t NewELO = 0;
};

/// Fills in the records that `keys` names. One that does not parse is logged and left out.
void ParseMatchResponse(const Json& answer, MatchAnswerKeys keys, const MatchFormats& formats,
                        BaseMatchCommandResponse& response);

} // namespace glimmer
