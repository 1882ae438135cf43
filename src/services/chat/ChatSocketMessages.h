#pragma once

#include "services/chat/ChatRecords.h"

#include <variant>

// What the chat service sends. Each `Parse` logs what is wrong with a payload, and gives nothing then.
namespace glimmer {

struct ChatRoomJoinResultMessage {
    static constexpr char MessageType[] = "RoomJoinResult";
    static std::optional<ChatRoomJoinResultMessage> Parse(const Json& payload);

    bool Successful = false;
    int ErrorCode = 0;
    std::string RoomId;
    std::vector<OnlineUser> OtherPlayers;
    ChatRoomType RoomType = ChatRoomType::Public;
    std::vector<ChatMessage> History;
};

struct LeaveRoomResultMessage {
    static constexpr char MessageType[] = "LeaveRoomResult";
    static std::optional<LeaveRoomResultMessage> Parse(const Json& payload);

    std::string RoomId;
};

struct KickedFromRoomMessage {
    static constexpr char MessageType[] = "KickedFromRoom";
    static std::optional<KickedFromRoomMessage> Parse(const Json& payload);

    std::string RoomId;
};

struct NewMessage {
    static constexpr char MessageType[] = "NewMessage";
    static std::optional<NewMessage> Parse(const Json& payload);

    ChatMessage Message;
};

struct PongChatMessage {
    static constexpr char MessageType[] = "Pong";
    static std::optional<PongChatMessage> Parse(const Json& payload);

    std::string Payload;
    /// How many players are connected to the service.
    int CCU = 0;
};

/// Whether each player is online.
using PresenceMap = std::map<int64_t, bool>;

struct PresenceResponseChatMessage {
    static constexpr char MessageType[] = "PresenceResponse";
    static std::optional<PresenceResponseChatMessage> Parse(const Json& payload);

    glimmer::PresenceMap PresenceMap;
};

struct PresenceUpdateMessage {
    static constexpr char MessageType[] = "PresenceUpdate";
    static std::optional<PresenceUpdateMessage> Parse(const Json& payload);

    int64_t PlayerId = 0;
    bool Joined = false;
    /// Empty when the player came to or left the service as a whole.
    std::string RoomId;
    std::string PresenceMeta;
};

using ChatSocketMessage = std::variant<ChatRoomJoinResultMessage, LeaveRoomResultMessage, KickedFromRoomMessage,
                                       NewMessage, PongChatMessage, PresenceResponseChatMessage, PresenceUpdateMessage>;

/// One frame from the service.
struct ServerChatEnvelope {
    static std::optional<ServerChatEnvelope> Parse(std::string_view frame);

    /// Nothing for a bad payload, and, in silence, for a type that this build does not know.
    std::optional<ChatSocketMessage> ParseMessage() const;

    /// Of the command that this answers; otherwise empty.
    std::string RequestId;
    std::string MessageType;
    int64_t SentOn = 0;
    /// A JSON document of its own.
    std::string RawPayload;
};

} // namespace glimmer
