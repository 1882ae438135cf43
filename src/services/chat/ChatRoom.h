#pragma once

#include "engine/core/Event.h"
#include "services/chat/ChatSocketMessages.h"

#include <set>

namespace glimmer {

class ChatManager;

using OnlineUsers = std::map<int64_t, OnlineUser>;

/// A player arrived in a room, or left it.
struct TeamPresenceUpdate {
    std::string RoomId;
    int64_t Player = 0;
    bool Joined = false;
    /// The room's own map, already updated.
    const OnlineUsers& NewOnlinePlayers;
};

/// A joined room. Joining it again, as every reconnect does, makes a new object.
class ChatRoom final : public Object {
public:
    /// What a room holds: twice the history that a join brings, so that a reader scrolls back past what a reopened
    /// chat shows, while a flood of lines takes no more memory than that.
    static constexpr std::size_t MaxLoadedMessages = 200;

    /// Null for a refusal. Messages that came before the answer follow its history.
    static std::shared_ptr<ChatRoom> ParseFromJoinResult(const ChatRoomJoinResultMessage& result,
                                                         ChatManager& containingManager,
                                                         const std::vector<ChatMessage>& orphanedMessages);

    const std::string& RoomId() const { return _roomId; }
    ChatRoomType RoomType() const { return _roomType; }
    const OnlineUsers& PlayersCurrentlyHere() const { return _playersCurrentlyHere; }
    /// The newest `MaxLoadedMessages` at most, oldest first.
    const std::vector<ChatMessage>& LoadedMessages() const { return _loadedMessages; }
    bool IsPlayerOnline(int64_t playerId) const { return _playersCurrentlyHere.contains(playerId); }

    /// Ignores a message that it already has.
    void ReceiveMessage(const ChatMessage& message);
    void ReceivePresenceUpdate(const PresenceUpdateMessage& update);

    // A sent message shows up in the room when the service sends it back.
    void SendUserMessage(std::string text);
    void SendUserMessageWithSubType(std::string text, ChatMessageSubType subType);
    void SendLocalizedTypedUserMessage(const game::LocalizationBlob& locBlob, ChatMessageSubType messageSubType);
    void SendTestMessage();
    void LeaveChatRoom();

    Event<ChatMessage> OnNewMessageReceived;
    Event<TeamPresenceUpdate> OnPresenceChanged;

private:
    bool AddIfNew(const ChatMessage& message);
    void ForgetOldest();

    std::string _roomId;
    ChatRoomType _roomType = ChatRoomType::Public;
    OnlineUsers _playersCurrentlyHere;
    std::vector<ChatMessage> _loadedMessages;
    std::set<std::string> _uniqueMessages;
    Ref<ChatManager> _containingManager;
};

using ChatRoomPtr = std::shared_ptr<ChatRoom>;

} // namespace glimmer
