/*
 * Writes the JSON bodies of the match commands and reads the records out of their answers.
 * `MatchManager` wraps a command for the transport, which takes the body from `PostBody`; the
 * answer then goes to `ParseMatchResponse` with the command's `Reads` flags and the manager's
 * formats. Bodies that share keys are built in layers: `MoveBody` for a reported move,
 * `WithExpiryMessages` for reminders, `WithDeedKey` for a repeatable request. The commands hold no
 * link to the response, so a key added to an answer is read only once a flag and a branch exist
 * for it.
 */
#include "services/matches/MatchCommands.h"

#include "engine/core/Logger.h"
#include "services/ParseObjects.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MatchCommands"};

// Takes the body by value, so callers can pass a temporary and get it back extended. No list and
// an empty list differ on the wire: `std::nullopt` leaves the key out, while an empty vector sends
// `"ExpiryMessages": []`.
Json WithExpiryMessages(Json body, const std::optional<ExpiryNotifications>& messages) {
    if (messages) {
        // The array is set before the loop so that the key exists even when nothing is pushed. The
        // reference stays good because the body gains no other key while it is in use.
        Json& list = body["ExpiryMessages"] = Json::array();
        for (const ExpiryNotification& message : *messages) {
            list.push_back(message.ToJSONObject());
        }
    }
    return body;
}

/// The keys with which every move begins, followed by the command's own.
Json MoveBody(const std::string& matchId, const TurnReport& report, const Json& ownKeys) {
    Json body{{"MatchId", matchId},
              {"TurnMeta", report.TurnMeta},
              {"TurnDescription", report.TurnDescription},
              {"PushNotifText", report.PushNotifText},
              {"PushNotifTitle", report.PushNotifTitle}};
    // `update` overwrites, so a command's own key would win over a shared one of the same name.
    body.update(ownKeys);
    return body;
}

} // namespace

// The reminders go in first and the deed key is laid over the result; both are optional, while the
// keys listed here are sent even when their fields hold defaults.
Json FindMatchCommand::PostBody() const {
    return WithDeedKey(WithExpiryMessages({{"ScoreName", ScoreName},
                                           {"GameMeta", GameMeta},
                                           {"QueueName", QueueName},
                                           {"IsBotMatch", IsBotMatch},
                                           {"BotMoveFirst", BotMoveFirst},
                                           {"Difficulty", Difficulty},
                                           {"Format", Format},
                                           {"IsActiveMatch", IsActiveMatch},
                                           {"Stakes", Stakes},
                                           {"Locale", Locale}},
                                          ExpiryMessages),
                       DeedKey);
}

Json CreateCustomMatchCommand::PostBody() const {
    return WithDeedKey(WithExpiryMessages({{"OpponentPlayerId", OpponentPlayerId},
                                           {"RematchId", RematchId},
                                           {"GameMeta", GameMeta},
                                           {"Difficulty", Difficulty},
                                           {"IsBotMatch", IsBotMatch},
                                           {"Source", Source},
                                           {"Format", Format},
                                           {"Stakes", Stakes},
                                           {"InvitationId", InvitationId}},
                                          ExpiryMessages),
                       DeedKey);
}

// The state is sent whatever `StoreGameStateOnMatch` says; the flag travels beside it and does not
// filter it here.
Json StartMatchCommand::PostBody() const {
    return {{"MatchId", MatchId},
            {"GameMeta", GameMeta},
            {"MatchLetters", MatchLetters},
            {"Difficulty", Difficulty},
            {"Locale", Locale},
            {"StoreGameStateOnMatch", StoreGameStateOnMatch},
            {"SerializedGameState", SerializedGameState}};
}

Json PassTurnCommand::PostBody() const {
    // The bot's chat line is flattened into two keys of the body, the same two that
    // `CompleteMatchCommand` fills from its own `BotChat`.
    Json body = WithExpiryMessages(MoveBody(MatchId, Report,
                                            {{"BotTurnData", BotMove.BotTurnData},
                                             {"BotTurnDelay", BotMove.BotTurnDelay},
                                             {"BotNewMoveDescription", BotMove.BotNewMoveDescription},
                                             {"BotNextMovePNTitle", BotMove.BotNextMovePNTitle},
                                             {"BotNextMovePNBody", BotMove.BotNextMovePNBody},
                                             {"BotNextMoveCompleted", BotMove.BotNextMoveCompleted},
                                             {"IsBotTurn", IsBotTurn},
                                             {"BotMatchCompletedText", BotMove.BotMatchCompletedText},
                                             {"BotChatMessagePendingText", BotMove.Chat.Text},
                                             {"BotChatMessageSendDelay", BotMove.Chat.DelaySeconds},
                                             {"SerializedGameState", SerializedGameState}}),
                                   ExpiryMessages);
    // A pass whose answer was lost is sent again, and must not count as a failure then.
    body["NotYourTurnIsSuccess"] = true;
    return body;
}

// `MatchManager::UpdateMatchState` sets no reminders, so its requests carry just the two keys.
Json UpdateMatchStateCommand::PostBody() const {
    return WithExpiryMessages({{"MatchId", MatchId}, {"SerializedGameState", SerializedGameState}}, ExpiryMessages);
}

// Sends no reminders, and unlike a concession it sends `SerializedGameState` even when that is
// empty.
Json CompleteMatchCommand::PostBody() const {
    return MoveBody(MatchId, Report,
                    {{"WinningPlayer", WinningPlayer},
                     {"CompleteDescription", CompleteDescription},
                     {"BotChatMessagePendingText", BotChat.Text},
                     {"BotChatMessageSendDelay", BotChat.DelaySeconds},
                     {"SerializedGameState", SerializedGameState}});
}

Json ConcedeMatchCommand::PostBody() const {
    Json body = MoveBody(MatchId, Report, {{"IsEarlyConcede", IsEarlyConcede}});
    // Added after the shared keys because an initializer list cannot leave a key out; an empty
    // string would otherwise be sent as a state.
    if (!SerializedGameState.empty()) {
        body["SerializedGameState"] = SerializedGameState;
    }
    return body;
}

Json ExtendMatchCommand::PostBody() const {
    return WithExpiryMessages({{"MatchId", MatchId}, {"ExtendBy", ExtendBy}, {"ExtendReason", ExtendReason}},
                              ExpiryMessages);
}

Json PostChatMessageCommand::PostBody() const {
    return {{"MatchId", MatchId},     {"PushNotifText", PushNotifText}, {"PushNotifTitle", PushNotifTitle},
            {"PostASBot", PostASBot}, {"PostTime", PostTime},           {"MessageContents", MessageContents}};
}

// The wire name differs from the field: `DepositAmount` goes out as "StakeDepositAmount".
Json DepositStakesCommand::PostBody() const {
    return {{"MatchId", MatchId}, {"StakeDepositAmount", DepositAmount}};
}

Json RegisterForMatchesCommand::PostBody() const {
    return {{"ScoreName", ScoreName}, {"QueueName", QueueName}};
}

Json RegisterForInvitationsCommand::PostBody() const {
    return {{"DelaySeconds", DelaySeconds}};
}

Json SendInvitesCommand::PostBody() const {
    return {{"BatchSize", BatchSize}, {"PushNotifText", PushNotifText}, {"PushNotifTitle", PushNotifTitle}};
}

// An explicit empty object, since a default-made `Json` would be null and not `{}`.
Json SimulateInviteCommand::PostBody() const {
    return Json::object();
}

// `AnyBot` is sent as the number -1, not left out, when no particular bot is asked for.
Json ScheduleBotMatchCommand::PostBody() const {
    return {{"SecondDelay", SecondDelay}, {"RequireNotCanned", RequireNotCanned}, {"RequiredBotId", RequiredBotId}};
}

Json ActivateBotMatchCommand::PostBody() const {
    // The command has no score name of its own, yet the key is sent, with a JSON null.
    return {{"ScoreName", nullptr},
            {"GameMeta", GameMeta},
            {"QueueName", QueueName},
            {"PendingBotMatchId", PendingBotMatchId},
            {"BotGreeting", BotGreeting}};
}

// One request serves both directions: `BlockPlayer` sends `IsAdd` true and `UnblockPlayer` false.
Json UpdateBlockListCommand::PostBody() const {
    return {{"TargetPlayer", PlayerId}, {"IsAdd", IsAdd}};
}

Json SetMatchLimitCommand::PostBody() const {
    return {{"NewMatchLimit", NewLimit}};
}

Json ClearRecentMatchesCommand::PostBody() const {
    return Json::object();
}

Json AdminSetELOCommand::PostBody() const {
    return {{"NewELOAmount", NewELO}};
}

// Records outside `keys` are ignored even when the answer holds them: `FindMatchCommand` reads the
// match and the opponent, so a "MyState" beside them leaves `MyParticipant` untouched.
void ParseMatchResponse(const Json& answer, MatchAnswerKeys keys, const MatchFormats& formats,
                        BaseMatchCommandResponse& response) {
    // The formats are handed along because a match may name its format without bringing the rules.
    if (const Json* match = SafeGetDict(answer, "NewMatch"); match && keys.NewMatch) {
        response.NewMatch = Match::Parse(*match, formats);
    }
    if (keys.MyState) {
        if (const Json* me = SafeGetDict(answer, "MyState")) {
            response.MyParticipant = MatchParticipant::Parse(*me);
        }
        // Checked outside the lookup, so a missing record is logged as well as one that fails to
        // parse. An absent opponent, by contrast, passes silently below.
        if (!response.MyParticipant) {
            Log.Error("Failed to parse my state from the answer");
        }
    }
    if (const Json* opponent = SafeGetDict(answer, "Opponent"); opponent && keys.Opponent) {
        response.Opponent = MatchParticipant::Parse(*opponent);
        if (!response.Opponent) {
            Log.Error("Failed to parse opponent correctly for new match");
        }
    }
    if (keys.SentInvitations) {
        // Replaces the whole list of the response, and the count is logged even when it is zero.
        response.SentInvites = ParseObjects<SentInvitation>(answer, "SentInvitations");
        Log.Info("Parsed {} sent invitations", response.SentInvites.size());
    }
}

} // namespace glimmer
