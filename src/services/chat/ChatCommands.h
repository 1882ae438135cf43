/*
 * Carries outgoing chat data: the builder functions turn a message, a membership or a list of
 * players into a ChatCommand, whose Serialize gives the text for the socket.
 */
#pragma once

#include "common/Guid.h"
#include "services/chat/ChatRecords.h"

namespace glimmer {

// The values index a table of names in the source file, so a new scope needs its name at the same
// position.
enum class ChatScope { Self, Region, Room };

/// One frame to the chat service.
struct ChatCommand {
    std::string Serialize(DateTime sentOn) const;

    std::string CommandType;
    ChatScope Scope = ChatScope::Self;
    std::string Target;
    Json JsonBody = Json::object();
    /// The service's answer repeats it.
    std::string RequestId = NewGuid();
};

/// What a player says in a room.
struct OutgoingChatMessage {
    std::string Text;
    std::string Room;
    std::string Language;
    std::string Format;
    bool Persist = true;
    bool ShouldCensor = true;
    std::string MessageSubType;
    // Drawn once per object and kept by its copies, so the id can be read before or after sending.
    std::string UniqueId = NewGuid();
};

ChatCommand JoinChatRoomCommand(const ChatRoomMembership& membership);
ChatCommand LeaveChatRoomCommand(const std::string& roomId);
ChatCommand PingChatCommand();
ChatCommand PostUserChatMessageCommand(const OutgoingChatMessage& message);
ChatCommand PostUserLocalizedTypedChatMessageCommand(const OutgoingChatMessage& message,
                                                     const game::LocalizationBlob& locBlob);
ChatCommand SubscribeForPresenceCommand(const std::vector<int64_t>& personsOfInterest);

} // namespace glimmer
