/*
 * A match is turned into JSON in two shapes: the stored record, which reads back into an equal
 * match, and the client's view, which is derived from the same fields. The member lists in the
 * macros drive both, so a member left out of them is neither stored nor sent.
 */
#include "backend/matches/Match.h"

namespace glimmer::backend {

// A status text that matches none of these reads as the first, Init.
NLOHMANN_JSON_SERIALIZE_ENUM(MatchStatus, {{MatchStatus::Init, "Init"},
                                           {MatchStatus::InProgress, "InProgress"},
                                           {MatchStatus::Complete, "Complete"}})
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(MatchMessage, Body, SentOn, SentBy)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PendingBotMove, BotNextMoveRaw, BotActsOn, BotNewMoveDescription,
                                                BotNextMovePNTitle, BotNextMovePNBody, BotNextMoveCompleted,
                                                BotMatchCompletedText, BotMatchChatText, BotMatchChatSendTime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Match, UniqueId, Status, Players, ActivePlayer, Passes, HasOnTurnPlayed,
                                                Extensions, FormatName, QueueName, Locale, Source, GameMeta,
                                                InvitationId, IsRematch, IsChallenge, IsActiveMatch, CreatedOn,
                                                SerializedGameState, LastMoveOn, LastMoveShortDescription, LastMoveMeta,
                                                ChatMessages, IsBotMatch, BotOpens, BotMove, LastBotMoveOn, Stakes,
                                                DepositedStakes, BaseScores, WinningPlayers, FinishedOn,
                                                GameEndDescription, Conceded, ConcededBy, TimedOut)

std::string Serialize(const Match& match) {
    return Json(match).dump();
}

// Members that the record lacks keep their defaults, but a chat message must have all three of its
// own or the read throws.
Match DeserializeMatch(std::string_view record) {
    return Json::parse(record).get<Match>();
}

Json WireFields(const Match& match) {
    Json fields = match;
    // Whatever is not named here reaches the client, so a new private member must be added.
    for (const char* internal :
         {"BotMove", "BotOpens", "Passes", "HasOnTurnPlayed", "Extensions", "BaseScores", "IsChallenge"}) {
        fields.erase(internal);
    }
    // Lifts the bot's fields to the top level, where one named like a match member would overwrite
    // it.
    fields.update(match.BotMove);
    // Needs at least one player in the match.
    fields["CreatedBy"] = match.Creator();
    fields["HasQueuedForPartner"] = match.IsWaitingForOpponent();
    fields["WasSilentInvite"] = !match.InvitationId.empty();
    fields["MessageCount"] = match.ChatMessages.size();
    return fields;
}

} // namespace glimmer::backend
