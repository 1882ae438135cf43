/*
 * Builds the frames that go to the chat service and writes them as text. The functions fill a
 * ChatCommand with a type, a scope and a JSON body; both kinds of room post share PostToRoom, and
 * Serialize wraps the result in an envelope with its request id and sending time.
 */
#include "services/chat/ChatCommands.h"

#include "common/ProtoJson.h"
#include "services/ServiceCommand.h"

namespace glimmer {
namespace {

// Indexed by the value of ChatScope, so the order must match the enum: Room is 2 and gives the
// third name.
constexpr std::string_view ScopeNames[] = {"Self", "Region", "Room"};

ChatCommand PostToRoom(std::string commandType, const OutgoingChatMessage& message, const Json& extraKeys) {
    Json body{{"UniqueId", message.UniqueId}, {"Text", message.Text},       {"Room", message.Room},
              {"Language", message.Language}, {"UserMetaData", nullptr},    {"Subject", nullptr},
              {"Format", message.Format},     {"Persist", message.Persist}, {"ShouldCensor", message.ShouldCensor}};
    // Extra keys overwrite equal ones in the body. MessageSubType is set after them, so the
    // message's own value stands.
    body.update(extraKeys);
    body["MessageSubType"] = message.MessageSubType;
    return {std::move(commandType), ChatScope::Room, message.Room, std::move(body)};
}

} // namespace

// The payload is turned into text first and goes into the envelope as one string, so its reader
// has to parse twice. The time comes from the caller, so a queued command carries the moment of
// its sending, not of its creation.
std::string ChatCommand::Serialize(DateTime sentOn) const {
    return Services::WriteBody({{"RequestId", RequestId},
                                {"Scope", ScopeNames[static_cast<size_t>(Scope)]},
                                {"Target", Target},
                                {"CommandType", CommandType},
                                {"Payload", Services::WriteBody(JsonBody)},
                                {"SentOn", ToUnixSeconds(sentOn)}});
}

// The room id travels in the body and Target stays empty, whereas a post names its room in both.
ChatCommand JoinChatRoomCommand(const ChatRoomMembership& membership) {
    return {.CommandType = "JoinRoom",
            .Scope = ChatScope::Region,
            .JsonBody = {{"RoomId", membership.RoomId},
                         {"MaxHistory", membership.MaxHistory},
                         {"Signature", membership.Signature},
                         {"RoomType", ToString(membership.RoomType)},
                         {"Language", membership.Language},
                         {"RoomName", membership.RoomName},
                         {"GameMeta", membership.GameMetaData},
                         {"CreatedOn", membership.CreatedOn},
                         {"RoomSubject", membership.RoomSubject},
                         {"Censored", membership.Censored}}};
}

ChatCommand LeaveChatRoomCommand(const std::string& roomId) {
    return {.CommandType = "LeaveRoom", .Scope = ChatScope::Region, .JsonBody = {{"RoomId", roomId}}};
}

ChatCommand PingChatCommand() {
    return {.CommandType = "Ping"};
}

ChatCommand PostUserChatMessageCommand(const OutgoingChatMessage& message) {
    return PostToRoom("PostUserMessage", message, Json::object());
}

ChatCommand PostUserLocalizedTypedChatMessageCommand(const OutgoingChatMessage& message,
                                                     const game::LocalizationBlob& locBlob) {
    return PostToRoom("PostUserLocalizedTypedMessage", message, {{"LocBlob", ToProtoJson(locBlob)}});
}

ChatCommand SubscribeForPresenceCommand(const std::vector<int64_t>& personsOfInterest) {
    return {.CommandType = "RegisterForPresence", .JsonBody = {{"PersonsOfInterest", personsOfInterest}}};
}

} // namespace glimmer
