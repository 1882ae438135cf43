/*
 * Writes the bodies of the team commands and reads their answers. ParseResponse logs the answer
 * without its content, reads "Successful" and "ErrorCode", and then takes the payload. Commands
 * with an OwningManager also push the new team, chat room or member state into that manager while
 * parsing. The order of the steps matters: a payload that cannot be read fails the response, and
 * reading the flags after that would overwrite the failure.
 */
#include "services/social/teams/TeamCommands.h"

#include "engine/core/Logger.h"
#include "services/chat/ChatRecords.h"
#include "services/social/teams/TeamManager.h"

namespace glimmer::social {
namespace {

constexpr Logger Log{"TeamCommand"};

constexpr char NewTeamUnreadable[] = "Failed to parse json correctly - new team couldn't be parsed properly";

/// Answers carry the signatures of chat memberships and of rewards, so a line says only what came and how it went.
template <class Command>
void LogAnswer(const Json& answer) {
    // Reads the flags from the answer itself, because the response is not filled yet when this
    // runs.
    const bool successful = SafeGetBool(answer, "Successful");
    const int code = SafeGetInt(answer, "ErrorCode", ServiceErrorCodes::UnknownErrorCode);
    if (successful) {
        Log.Info("Got response {} successful: {} error code: {} (answer {})", Command::SubAction, successful, code,
                 Redacted);
    } else {
        Log.Warn("Got response {} successful: {} error code: {} (answer {})", Command::SubAction, successful, code,
                 Redacted);
    }
}

// An answer without "ErrorCode" gets defaultCode even when it succeeded: {"Successful": true} read
// with UnknownErrorCode gives Successful true and that code. Success is therefore told by
// Successful, not by the code.
void ReadFlags(const Json& answer, BaseSocialCommandResponse& response, int defaultCode) {
    response.Successful = SafeGetBool(answer, "Successful");
    response.ErrorCode = SafeGetInt(answer, "ErrorCode", defaultCode);
}

/// Joins the room of the answer's "ChatRoom", when it has a readable one.
void JoinChatRoom(const Json& answer, TeamManager* manager) {
    // Without a manager the room is not even parsed, as nobody could join it.
    if (const Json* room = SafeGetDict(answer, "ChatRoom"); room && manager) {
        if (auto membership = ChatRoomMembership::Parse(*room)) {
            manager->JoinTeamChat(std::move(*membership));
        }
    }
}

/// Reads "NewTeam", when it is an object, into my team copy. False when it is there and unreadable; the response has
/// failed then.
bool TakeNewTeam(const Json& answer, TeamManager* manager, std::string_view source, BaseSocialCommandResponse& response,
                 bool joinsChat, bool* found = nullptr) {
    const Json* raw = SafeGetDict(answer, "NewTeam");
    // Set before parsing, so it says whether a team object came, not whether it was readable.
    // Refresh needs this, because the return value is true both for a team taken and for no team.
    if (found) {
        *found = raw != nullptr;
    }
    if (!raw) {
        return true;
    }
    // Parsed even without a manager, so an unreadable team fails the response either way.
    TeamPtr team = Team::Parse(*raw);
    if (!team) {
        Log.Error("{}", NewTeamUnreadable);
        response.Fail(ServiceErrorCodes::ResponseParseError);
        return false;
    }
    // The team copy is replaced before the chat room is joined.
    if (manager) {
        manager->UpdateMyTeam(std::move(team), source);
    }
    if (joinsChat) {
        JoinChatRoom(answer, manager);
    }
    return true;
}

/// Abdicate, approve, edit, ignore and kick; create joins the answer's room too.
template <class Command>
void ReadTeamFamily(const Command& command, const Json& answer, BaseSocialCommandResponse& response) {
    LogAnswer<Command>(answer);
    ReadFlags(answer, response, ServiceErrorCodes::UnknownErrorCode);
    // A refused answer leaves the team copy alone. The flags are read first, so a failure set by
    // TakeNewTeam stands; its return value can be dropped because nothing follows.
    if (response.Successful) {
        TakeNewTeam(answer, command.OwningManager.Get(), Command::SubAction, response,
                    std::is_same_v<Command, CreateTeamCommand>);
    }
}

// Appends the readable entries of the list under key to target, in their order. Entries that are
// not objects or do not parse are skipped without failing the response: of an object, a number and
// an object, the two objects can give summaries. A missing list leaves target as it was.
template <class Command>
void ReadSummaries(const Json& answer, BaseSocialCommandResponse& response, std::string_view key,
                   std::vector<TeamSummaryPtr>& target) {
    LogAnswer<Command>(answer);
    response.Successful = SafeGetBool(answer, "Successful");
    if (response.Successful) {
        if (const Json* list = SafeGetList(answer, key)) {
            for (const Json& element : *list) {
                auto summary = std::make_shared<TeamSummary>();
                if (element.is_object() && summary->BaseParse(element)) {
                    target.push_back(std::move(summary));
                }
            }
        }
    }
    response.ErrorCode = SafeGetInt(answer, "ErrorCode", ServiceErrorCodes::UnknownErrorCode);
}

/// The request of a create-request or click answer, which a successful one must carry.
TeamMemberRequestPtr ReadNewRequest(const Json& answer, BaseSocialCommandResponse& response) {
    // Callers read the flags first, so that a failure set here replaces the success they reported.
    // A null return means the response has failed.
    const Json* raw = SafeGetDict(answer, "NewRequest");
    if (!raw) {
        Log.Error("Failed to parse response correctly, reply did not have a new request attached to it");
        response.Fail(ServiceErrorCodes::ResponseParseError);
        return nullptr;
    }
    auto request = std::make_shared<TeamMemberRequest>();
    if (!request->BaseParse(*raw)) {
        Log.Error("{}", NewTeamUnreadable);
        response.Fail(ServiceErrorCodes::ResponseParseError);
        return nullptr;
    }
    return request;
}

} // namespace

// The new team reaches the manager with the SubAction "Abdicate" as its source.
void AbdicateLeadershipCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadTeamFamily(*this, answer, response);
}

void ApprovePendingInviteCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadTeamFamily(*this, answer, response);
}

Json ClaimRequestRewardCommand::PostBody() const {
    return WithDeedKey(
        {{"ClickingPlayer", ClickingPlayerId}, {"GameSpecificData", GameSpecificData}, {"RequestId", RequestId}},
        DeedKey);
}

// Payload and signature are taken from a successful answer; after a refusal both stay empty.
void ClaimRequestRewardCommand::ParseResponse(const Json& answer, Response& response) const {
    LogAnswer<ClaimRequestRewardCommand>(answer);
    ReadFlags(answer, response, ServiceErrorCodes::UnknownErrorCode);
    if (response.Successful) {
        response.ReceiverPayload = SafeGetString(answer, "Payload");
        response.Signature = SafeGetString(answer, "Signature");
    }
}

Json ClickRequestCommand::PostBody() const {
    return WithDeedKey({{"RequestType", RequestType},
                        {"GameSpecificData", GameSpecificData},
                        {"RequestId", RequestId},
                        {"OwningPlayerId", OwningPlayerId}},
                       DeedKey);
}

// A successful answer must hold a readable request. Without one the response fails, and the
// payload and signature are not read.
void ClickRequestCommand::ParseResponse(const Json& answer, Response& response) const {
    LogAnswer<ClickRequestCommand>(answer);
    ReadFlags(answer, response, ServiceErrorCodes::UnknownErrorCode);
    if (!response.Successful) {
        return;
    }
    response.NewRequest = ReadNewRequest(answer, response);
    if (!response.NewRequest) {
        return;
    }
    response.ClickerPayload = SafeGetString(answer, "ClickPayload");
    response.Signature = SafeGetString(answer, "Signature");
}

Json CreateRequestCommand::PostBody() const {
    return WithDeedKey({{"RequestType", RequestType}, {"GameSpecificData", GameSpecificData}}, DeedKey);
}

// Nothing is read after the request, so a null one needs no check here: ReadNewRequest has already
// failed the response.
void CreateRequestCommand::ParseResponse(const Json& answer, Response& response) const {
    LogAnswer<CreateRequestCommand>(answer);
    ReadFlags(answer, response, ServiceErrorCodes::UnknownErrorCode);
    if (response.Successful) {
        response.NewRequest = ReadNewRequest(answer, response);
    }
}

// Unlike an edit, creating a team also sends the player's ProgressionScore.
Json CreateTeamCommand::PostBody() const {
    return WithDeedKey({{"TeamName", TeamName},
                        {"MinLevel", MinLevel},
                        {"Emblem", EmblemOption},
                        {"ProgressionScore", ProgressionScore},
                        {"MyLevel", MyLevel},
                        {"JoinPolicy", JoinPolicy}},
                       DeedKey);
}

// The one command of the ReadTeamFamily group that also joins the answer's chat room.
void CreateTeamCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadTeamFamily(*this, answer, response);
}

Json EditTeamCommand::PostBody() const {
    return WithDeedKey({{"TeamName", TeamName},
                        {"MinLevel", MinLevel},
                        {"Emblem", EmblemOption},
                        {"MyLevel", MyLevel},
                        {"JoinPolicy", JoinPolicy}},
                       DeedKey);
}

void EditTeamCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadTeamFamily(*this, answer, response);
}

// Its list is under "TeamSummaries"; the recommend and search answers use "Results".
void GetTeamSummariesCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadSummaries<GetTeamSummariesCommand>(answer, response, "TeamSummaries", response.TeamSummaries);
}

void IgnorePendingInvitesCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadTeamFamily(*this, answer, response);
}

Json JoinTeamCommand::PostBody() const {
    return WithDeedKey({{"TeamId", TeamId}, {"Level", Level}, {"ProgressionScore", ProgressionScore}}, DeedKey);
}

// An unreadable team ends the parsing before ReadFlags, which would otherwise replace
// ResponseParseError with the answer's own flags.
void JoinTeamCommand::ParseResponse(const Json& answer, Response& response) const {
    LogAnswer<JoinTeamCommand>(answer);
    // A team in the answer is taken whatever the flags say.
    if (!TakeNewTeam(answer, OwningManager.Get(), SubAction, response, /*joinsChat=*/true)) {
        return;
    }
    // The default here is OK, unlike in the other commands, so a join answer without "ErrorCode"
    // carries no error.
    ReadFlags(answer, response, ServiceErrorCodes::OK);
}

void KickPlayerCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadTeamFamily(*this, answer, response);
}

void LeaveTeamCommand::ParseResponse(const Json& answer, Response& response) const {
    LogAnswer<LeaveTeamCommand>(answer);
    response.Successful = SafeGetBool(answer, "Successful");
    // The local team is cleared after a successful leave; a refusal, such as TeamsAdminCantLeave,
    // keeps it.
    if (response.Successful && OwningManager) {
        OwningManager->UpdateMyTeam(nullptr, SubAction);
    }
    response.ErrorCode = SafeGetInt(answer, "ErrorCode", ServiceErrorCodes::UnknownErrorCode);
}

void RecommendTeamsCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadSummaries<RecommendTeamsCommand>(answer, response, "Results", response.Results);
}

// A successful answer has three outcomes. A readable "NewTeam" replaces the team copy and may join
// its chat; an unreadable object fails the response and keeps the old copy; a missing one, or one
// that is not an object, such as null, clears the copy. A refused answer changes nothing but the
// flags. The team goes to the manager, and Results is not filled.
void RefreshTeamCommand::ParseResponse(const Json& answer, Response& response) const {
    LogAnswer<RefreshTeamCommand>(answer);
    response.Successful = SafeGetBool(answer, "Successful");
    if (response.Successful) {
        bool found = false;
        if (!TakeNewTeam(answer, OwningManager.Get(), SubAction, response, /*joinsChat=*/true, &found)) {
            // Returns before "ErrorCode" is read, so the parse error is kept.
            return;
        }
        if (!found && OwningManager) {
            // Without a team in the answer I am in none any more.
            OwningManager->UpdateMyTeam(nullptr, SubAction);
        }
    }
    response.ErrorCode = SafeGetInt(answer, "ErrorCode", ServiceErrorCodes::UnknownErrorCode);
}

// Takes the team, then the member state, and reads the flags last. Either failure returns early so
// that ReadFlags does not overwrite it. The team has already been handed over when the state turns
// out to be missing.
void RegisterForTeamsCommand::ParseResponse(const Json& answer, Response& response) const {
    LogAnswer<RegisterForTeamsCommand>(answer);
    if (!TakeNewTeam(answer, OwningManager.Get(), SubAction, response, /*joinsChat=*/true)) {
        return;
    }
    const Json* rawState = SafeGetDict(answer, "TeamMemberState");
    if (!rawState) {
        Log.Error("Failed to parse json correctly - no new state was present");
        response.Fail(ServiceErrorCodes::ResponseParseError);
        return;
    }
    auto state = std::make_shared<TeamMemberState>();
    state->BaseParse(*rawState);
    // The state is passed on before the flags are read, so it does not depend on "Successful".
    if (OwningManager) {
        OwningManager->UpdateMyState(std::move(state));
    }
    ReadFlags(answer, response, ServiceErrorCodes::UnknownErrorCode);
}

// Shares its response type and its "Results" key with RecommendTeamsCommand.
void SearchForTeamsCommand::ParseResponse(const Json& answer, Response& response) const {
    ReadSummaries<SearchForTeamsCommand>(answer, response, "Results", response.Results);
}

} // namespace glimmer::social
