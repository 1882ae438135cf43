/*
 * Decodes socket frames in two steps. `ServerChatEnvelope::Parse` reads the outer object and
 * leaves the payload as text; `ParseMessage` then matches the envelope's type against the
 * alternatives of `ChatSocketMessage` and hands the parsed payload to the one that fits. Whatever
 * cannot be read comes back as an empty optional.
 */
#include "services/chat/ChatSocketMessages.h"

#include "engine/core/Logger.h"
#include "services/ParseObjects.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Chat"};

// Valid JSON that is not an object, such as an array or a number, is refused like broken text, so
// the parsers below can look up fields by name.
std::optional<Json> ParseObject(std::string_view text) {
    try {
        if (Json parsed = ParseJson(text); parsed.is_object()) {
            return parsed;
        }
        return RejectChatRecord("Failed to parse json correctly");
    } catch (const std::invalid_argument& error) {
        return RejectChatRecord(fmt::format("Caught parse exception for message {}", error.what()));
    }
}

// Fits a message whose first member is `RoomId`, since the braces fill members by position, and
// which names itself in a static `MessageType`.
template <class Message>
std::optional<Message> ParseRoomNotice(const Json& payload) {
    Message message{SafeGetString(payload, "RoomId")};
    if (message.RoomId.empty()) {
        return RejectChatRecord(fmt::format("Failed to parse {} - no room id", Message::MessageType));
    }
    return message;
}

/// Looks for the envelope's type among the alternatives of `ChatSocketMessage`, from `Index` on.
template <size_t Index = 0>
std::optional<ChatSocketMessage> ParseByType(const ServerChatEnvelope& envelope) {
    // Every alternative has been tried. An unknown type yields nothing and, unlike a malformed
    // payload, is not logged here.
    if constexpr (Index == std::variant_size_v<ChatSocketMessage>) {
        return std::nullopt;
    } else {
        using Message = std::variant_alternative_t<Index, ChatSocketMessage>;
        // The recursion is unrolled at compile time, so a new alternative in the variant is
        // dispatched without a change here, as long as it has a `MessageType` and a `Parse`. The
        // payload is parsed only after a match.
        if (envelope.MessageType != Message::MessageType) {
            return ParseByType<Index + 1>(envelope);
        }
        const std::optional<Json> payload = ParseObject(envelope.RawPayload);
        return payload ? Message::Parse(*payload) : std::nullopt;
    }
}

} // namespace

std::optional<ChatRoomJoinResultMessage> ChatRoomJoinResultMessage::Parse(const Json& payload) {
    const std::string typeName = SafeGetString(payload, "RoomType");
    const std::optional<ChatRoomType> type = TryParseChatRoomType(typeName);
    // Applies to refused joins as well: an answer without a known room type is dropped whatever
    // its `Successful` says.
    if (!type) {
        return RejectChatRecord(typeName.empty() ? "Room type was not present"
                                                 : "Unknown room message type " + typeName);
    }
    // A refused join is still a valid record. It is returned with its error code, and
    // `ChatRoom::ParseFromJoinResult` turns it into a null room.
    ChatRoomJoinResultMessage result{.Successful = SafeGetBool(payload, "Successful"),
                                     .ErrorCode = SafeGetInt(payload, "ErrorCode"),
                                     .RoomId = SafeGetString(payload, "RoomId"),
                                     .OtherPlayers = ParseObjects<OnlineUser>(payload, "OtherPlayers"),
                                     .RoomType = *type,
                                     .History = ParseObjects<ChatMessage>(payload, "History")};
    if (result.Successful) {
        Log.Info("Room joined successfully {}", result.RoomId);
    }
    return result;
}

std::optional<LeaveRoomResultMessage> LeaveRoomResultMessage::Parse(const Json& payload) {
    return ParseRoomNotice<LeaveRoomResultMessage>(payload);
}

std::optional<KickedFromRoomMessage> KickedFromRoomMessage::Parse(const Json& payload) {
    Log.Info("GOT KICKED!");
    return ParseRoomNotice<KickedFromRoomMessage>(payload);
}

std::optional<NewMessage> NewMessage::Parse(const Json& payload) {
    std::optional<ChatMessage> message = ChatMessage::Parse(payload);
    return message ? std::optional(NewMessage{std::move(*message)}) : std::nullopt;
}

// Has no check of its own, so a pong with missing fields is still passed on.
std::optional<PongChatMessage> PongChatMessage::Parse(const Json& payload) {
    return PongChatMessage{SafeGetString(payload, "Payload"), SafeGetInt(payload, "CCU")};
}

// Both lists must be readable; one alone gives no answer at all.
std::optional<PresenceResponseChatMessage> PresenceResponseChatMessage::Parse(const Json& payload) {
    const auto online = SafeGetPidList(payload, "OnlineUsers");
    if (!online) {
        return RejectChatRecord("Failed to parse online players");
    }
    const auto offline = SafeGetPidList(payload, "OfflineUsers");
    if (!offline) {
        return RejectChatRecord("Failed to parse offline players");
    }
    PresenceResponseChatMessage response;
    for (const int64_t playerId : *online) {
        response.PresenceMap[playerId] = true;
    }
    // Written second, so offline wins for a player in both lists: online 5 and 7 with offline 7
    // gives 5 true and 7 false.
    for (const int64_t playerId : *offline) {
        response.PresenceMap[playerId] = false;
    }
    return response;
}

std::optional<PresenceUpdateMessage> PresenceUpdateMessage::Parse(const Json& payload) {
    PresenceUpdateMessage update{.PlayerId = SafeGetLong(payload, "PlayerId"),
                                 .Joined = SafeGetBool(payload, "Joined"),
                                 .RoomId = SafeGetString(payload, "RoomId"),
                                 .PresenceMeta = SafeGetString(payload, "GameMeta")};
    // Only the player id is checked. An update without a room id passes, and the receiver has to
    // cope with that.
    if (update.PlayerId < 0) {
        return RejectChatRecord("Failed to parse presence update - no player id");
    }
    return update;
}

std::optional<ServerChatEnvelope> ServerChatEnvelope::Parse(std::string_view frame) {
    const std::optional<Json> raw = ParseObject(frame);
    if (!raw) {
        return std::nullopt;
    }
    // The payload is itself JSON inside a string, hence the second parse in `ParseByType`. No
    // field is required at this point.
    return ServerChatEnvelope{.RequestId = SafeGetString(*raw, "RequestId"),
                              .MessageType = SafeGetString(*raw, "MessageType"),
                              .SentOn = SafeGetLong(*raw, "SentOn"),
                              .RawPayload = SafeGetString(*raw, "Payload")};
}

std::optional<ChatSocketMessage> ServerChatEnvelope::ParseMessage() const {
    return ParseByType(*this);
}

} // namespace glimmer
