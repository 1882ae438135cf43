/*
 * Reads chat records out of JSON and turns the chat enums into their names and back. A record is
 * filled in first and checked afterwards, and a failed check that refuses it returns through
 * `RejectChatRecord`, which logs the reason and yields the empty optional. The name tables are
 * indexed by enum value, so both directions of the conversion depend on their order. A chat
 * message is read in stages: id, type, sub type, the fields its type demands, and last the
 * localized text.
 */
#include "services/chat/ChatRecords.h"

#include "base/localization/Loc.h"
#include "common/ProtoJson.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Chat"};

// In the order of the values.
constexpr std::string_view RoomTypeNames[] = {"Public", "GameRoom", "Team", "Private"};
// A new enum value needs its name at the same position. `TeamUpdate` has the value 3 and finds its
// name at index 3; a name put in the wrong place would shift every later one, in reading and in
// writing.
constexpr std::string_view MessageTypeNames[] = {
    "UserMessage",   "DataUpdate",     "PresenceUpdate",           "TeamUpdate",
    "RequestUpdate", "GamePlayUpdate", "UserLocalizedTypedMessage"};
constexpr std::string_view SubTypeNames[] = {"None", "PurchaseExtraTeamEventScores"};

// The position of the name becomes the enum value, so "Team" at index 2 of the room names gives
// `ChatRoomType::Team`. This holds only while the enum counts up from zero without gaps. The match
// is exact, case included.
template <class Enum>
std::optional<Enum> FindByName(std::span<const std::string_view> names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? std::nullopt : std::optional(static_cast<Enum>(found - names.begin()));
}

std::optional<ChatMessageType> ReadMessageType(const Json& raw) {
    const std::string name = SafeGetString(raw, "MessageType");
    if (name.empty()) {
        return RejectChatRecord("Chat message was missing message type");
    }
    const auto type = FindByName<ChatMessageType>(MessageTypeNames, name);
    return type ? type : RejectChatRecord("Unknown chat message type " + name);
}

// A message without a sub type still gets through, as `None`; for a localized typed message that
// is logged as well. A name that is present but unknown refuses the whole message.
std::optional<ChatMessageSubType> ReadSubType(const Json& raw, ChatMessageType type) {
    const std::string name = SafeGetString(raw, "MessageSubType");
    if (name.empty()) {
        if (type == ChatMessageType::UserLocalizedTypedMessage) {
            Log.Error("Missing chat message sub type for LocalizedTypedUserMessage");
        }
        return ChatMessageSubType::None;
    }
    const auto subType = FindByName<ChatMessageSubType>(SubTypeNames, name);
    return subType ? subType : RejectChatRecord("Unknown chat message sub type " + name);
}

/// Null when it lacks nothing.
const char* WhatItLacks(const ChatMessage& message) {
    // The first lack found is the one reported. Messages that no player wrote may come without a
    // sender, a room or a language.
    if (message.IsFromUser() && message.SentBy <= 0) {
        return "Chat message was missing sent by";
    }
    if (message.IsFromUser() && message.RoomId.empty()) {
        return "Received a user message, but the room id was not set";
    }
    // Narrower than `IsFromUser`: a localized typed message may come without a language.
    if (message.MessageType == ChatMessageType::UserMessage && message.Language.empty()) {
        return "Received a user message, but the language was not set";
    }
    // Asked of every type, and zero counts as missing.
    return message.SentOn <= 0 ? "Chat message was missing sent on" : nullptr;
}

// Replaces the text with the blob's reading. When that reading is empty, or the blob cannot be
// parsed, the text that was sent along stays, so a bad blob does not cost the message. The log
// gets the size of the blob and not its contents.
void ApplyLocBlob(ChatMessage& message, const std::string& blob) {
    try {
        message.LocBlob = ParseProtoJson<game::LocalizationBlob>(blob);
        if (std::string text = Loc::alize(*message.LocBlob); !text.empty()) {
            message.Text = std::move(text);
        }
    } catch (const std::invalid_argument& error) {
        Log.Error("failed to parse locBlob in message, exception: invalid_argument: {} ignoring a blob of {} bytes",
                  error.what(), blob.size());
    }
}

} // namespace

// There is no range check here or in the two overloads below: a number cast to the enum from
// outside its values would read past the table.
std::string_view ToString(ChatRoomType type) {
    return RoomTypeNames[static_cast<size_t>(type)];
}

std::string_view ToString(ChatMessageType type) {
    return MessageTypeNames[static_cast<size_t>(type)];
}

std::string_view ToString(ChatMessageSubType type) {
    return SubTypeNames[static_cast<size_t>(type)];
}

// Logs nothing for an unknown name, so that callers can word the error for their own record.
std::optional<ChatRoomType> TryParseChatRoomType(std::string_view name) {
    return FindByName<ChatRoomType>(RoomTypeNames, name);
}

// Returning `std::nullopt_t` lets a parser of any record type log and refuse in a single return
// statement.
std::nullopt_t RejectChatRecord(std::string_view reason) {
    Log.Error("{}", reason);
    return std::nullopt;
}

std::optional<ChatRoomMembership> ChatRoomMembership::Parse(const Json& rawResponse) {
    ChatRoomMembership membership{.RoomId = SafeGetString(rawResponse, "RoomId"),
                                  .MaxHistory = SafeGetInt(rawResponse, "MaxHistory", -1),
                                  .Signature = SafeGetString(rawResponse, "Signature"),
                                  .Language = SafeGetString(rawResponse, "Language"),
                                  .CreatedOn = SafeGetLong(rawResponse, "CreatedOn"),
                                  .RoomName = SafeGetString(rawResponse, "RoomName"),
                                  .RoomSubject = SafeGetString(rawResponse, "RoomSubject"),
                                  .GameMetaData = SafeGetString(rawResponse, "GameMetaData"),
                                  .Censored = SafeGetBool(rawResponse, "Censored")};
    if (membership.RoomId.empty()) {
        return RejectChatRecord("Failed to parse chat room membership - no room id was present ");
    }
    // Zero is a valid history length. The fallback of -1 makes a missing field fail here, where a
    // fallback of zero would let it pass.
    if (membership.MaxHistory < 0) {
        return RejectChatRecord("Failed to parse chat room membership, max history was missing");
    }
    if (membership.Signature.empty()) {
        return RejectChatRecord("Failed parse chat room membership - signature was missing");
    }
    const std::string typeName = SafeGetString(rawResponse, "RoomType");
    const std::optional<ChatRoomType> type = TryParseChatRoomType(typeName);
    if (!type) {
        return RejectChatRecord(typeName.empty() ? "Failed parse chat room membership - room type was missing"
                                                 : "Unknown chat room type " + typeName);
    }
    membership.RoomType = *type;
    if (membership.Language.empty()) {
        return RejectChatRecord("Failed to parse chat room membership - language was missing");
    }
    // Unlike the checks above, this one only logs; the membership is still returned with its
    // negative date.
    if (membership.CreatedOn < 0) {
        Log.Error("Failed to parse chat room membership, created on date was missing");
    }
    return membership;
}

std::optional<ChatMessage> ChatMessage::Parse(const Json& raw) {
    std::string uniqueId = SafeGetString(raw, "UniqueId");
    if (uniqueId.empty()) {
        return RejectChatRecord("Message had no unique id");
    }
    const std::optional<ChatMessageType> type = ReadMessageType(raw);
    // The sub type is read only once the type is known, so a bad type is logged once. A sub type
    // that is present therefore implies a type, which makes `*type` below valid after the single
    // check.
    const std::optional<ChatMessageSubType> subType = type ? ReadSubType(raw, *type) : std::nullopt;
    if (!subType) {
        return std::nullopt;
    }
    ChatMessage message{.MessageType = *type,
                        .SentBy = SafeGetLong(raw, "SentBy"),
                        .SentOn = SafeGetLong(raw, "SentOn"),
                        .GameMetaData = SafeGetString(raw, "GameMetaData"),
                        .Text = SafeGetString(raw, "Text"),
                        .UniqueId = std::move(uniqueId),
                        .RoomId = SafeGetString(raw, "RoomId"),
                        .Subject = SafeGetString(raw, "Subject"),
                        .Language = SafeGetString(raw, "Language"),
                        .Format = SafeGetString(raw, "Format"),
                        .MessageSubType = *subType};
    // An empty text is not a lack. The check comes before the blob, so no blob is parsed for a
    // message that is refused anyway.
    if (const char* lack = WhatItLacks(message)) {
        return RejectChatRecord(lack);
    }
    if (const std::string blob = SafeGetString(raw, "LocBlob"); !blob.empty()) {
        ApplyLocBlob(message, blob);
    }
    return message;
}

bool ChatMessage::IsFromUser() const {
    return MessageType == ChatMessageType::UserMessage || MessageType == ChatMessageType::UserLocalizedTypedMessage;
}

std::optional<OnlineUser> OnlineUser::Parse(const Json& raw) {
    OnlineUser user{SafeGetLong(raw, "PlayerId"), SafeGetString(raw, "GameMeta")};
    // Zero passes here, while a chat message from a player needs a sender above zero.
    if (user.PlayerId < 0) {
        return RejectChatRecord("Failed to parse online user - was missing player id");
    }
    return user;
}

} // namespace glimmer
