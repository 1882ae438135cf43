#pragma once

#include "common/Json.h"
#include "schema/values.pb.h"

// The records that travel in chat frames. Each `Parse` logs what is wrong, and gives nothing then.
namespace glimmer {

// These travel by name.
enum class ChatRoomType { Public, GameRoom, Team, Private };
enum class ChatMessageType {
    UserMessage,
    DataUpdate,
    PresenceUpdate,
    TeamUpdate,
    RequestUpdate,
    GamePlayUpdate,
    UserLocalizedTypedMessage,
};
enum class ChatMessageSubType { None, PurchaseExtraTeamEventScores };

std::string_view ToString(ChatRoomType type);
std::string_view ToString(ChatMessageType type);
std::string_view ToString(ChatMessageSubType type);
std::optional<ChatRoomType> TryParseChatRoomType(std::string_view name);

/// Logs why a record cannot be read.
std::nullopt_t RejectChatRecord(std::string_view reason);

/// A room that the player may join.
struct ChatRoomMembership {
    static std::optional<ChatRoomMembership> Parse(const Json& rawResponse);

    std::string RoomId;
    int32_t MaxHistory = 0;
    /// The service's proof of the membership.
    std::string Signature;
    ChatRoomType RoomType = ChatRoomType::Public;
    std::string Language;
    int64_t CreatedOn = 0;
    std::string RoomName;
    std::string RoomSubject;
    std::string GameMetaData;
    bool Censored = false;
};

/// A line of chat, or the news that some data has changed.
struct ChatMessage {
    static std::optional<ChatMessage> Parse(const Json& raw);

    /// Written by a player.
    bool IsFromUser() const;

    ChatMessageType MessageType = ChatMessageType::UserMessage;
    int64_t SentBy = 0;
    /// In Unix seconds.
    int64_t SentOn = 0;
    /// The data of a data update.
    std::string GameMetaData;
    /// In this player's language when there is a `LocBlob`.
    std::string Text;
    std::string UniqueId;
    std::string RoomId;
    /// The kind of a data update.
    std::string Subject;
    std::string Language;
    std::string Format;
    std::optional<game::LocalizationBlob> LocBlob;
    ChatMessageSubType MessageSubType = ChatMessageSubType::None;
};

/// A player who is present in a room.
struct OnlineUser {
    static std::optional<OnlineUser> Parse(const Json& raw);

    int64_t PlayerId = 0;
    std::string GameMeta;
};

} // namespace glimmer
