/*
 * Keeps one joined room up to date: its recent messages and the players present. The join answer
 * fills it, then `ReceiveMessage` and `ReceivePresenceUpdate` change it, raising an event only
 * when something really changed. Sending and leaving go through the manager with the room's id and
 * leave the room's own state alone.
 */
#include "services/chat/ChatRoom.h"

#include "services/chat/ChatManager.h"

#include <algorithm>

namespace glimmer {

ChatRoomPtr ChatRoom::ParseFromJoinResult(const ChatRoomJoinResultMessage& result, ChatManager& containingManager,
                                          const std::vector<ChatMessage>& orphanedMessages) {
    if (!result.Successful) {
        return nullptr;
    }
    auto room = std::make_shared<ChatRoom>();
    room->_roomId = result.RoomId;
    room->_roomType = result.RoomType;
    room->_containingManager = &containingManager;
    for (const OnlineUser& user : result.OtherPlayers) {
        room->_playersCurrentlyHere[user.PlayerId] = user;
    }
    room->_loadedMessages = result.History;
    for (const ChatMessage& message : result.History) {
        room->_uniqueMessages.insert(message.UniqueId);
    }
    // A message that is also in the history is dropped here by its id. No event is raised for
    // these.
    for (const ChatMessage& message : orphanedMessages) {
        room->AddIfNew(message);
    }
    // `AddIfNew` trims only when it adds, so a long history without new orphans still needs this
    // call.
    room->ForgetOldest();
    return room;
}

bool ChatRoom::AddIfNew(const ChatMessage& message) {
    const bool isNew = _uniqueMessages.insert(message.UniqueId).second;
    if (isNew) {
        _loadedMessages.push_back(message);
        ForgetOldest();
    }
    return isNew;
}

// With 203 messages held and a limit of 200, `kept` points at index 3 and the first three go.
// Their ids go too, so an old message that arrives again later counts as new.
void ChatRoom::ForgetOldest() {
    if (_loadedMessages.size() <= MaxLoadedMessages) {
        return;
    }
    const auto kept = _loadedMessages.end() - static_cast<std::ptrdiff_t>(MaxLoadedMessages);
    for (auto gone = _loadedMessages.begin(); gone != kept; ++gone) {
        // A history may hold one id twice; the index keeps it while either is held.
        if (std::none_of(std::next(gone), _loadedMessages.end(),
                         [&](const ChatMessage& held) { return held.UniqueId == gone->UniqueId; })) {
            _uniqueMessages.erase(gone->UniqueId);
        }
    }
    // Must follow the loop, which still reads the ids of the messages being removed.
    _loadedMessages.erase(_loadedMessages.begin(), kept);
}

void ChatRoom::ReceiveMessage(const ChatMessage& message) {
    if (AddIfNew(message)) {
        OnNewMessageReceived.Raise(message);
    }
}

void ChatRoom::ReceivePresenceUpdate(const PresenceUpdateMessage& update) {
    // Read before the map changes. A repeated join refreshes the player's metadata without an
    // event, and a departure of someone absent does nothing.
    const bool wasHere = IsPlayerOnline(update.PlayerId);
    if (update.Joined) {
        _playersCurrentlyHere[update.PlayerId] = {update.PlayerId, update.PresenceMeta};
    } else {
        _playersCurrentlyHere.erase(update.PlayerId);
    }
    if (update.Joined != wasHere) {
        // The update refers to the room's live map, so a handler that keeps it needs its own copy
        // of the players.
        OnPresenceChanged.Raise({_roomId, update.PlayerId, update.Joined, _playersCurrentlyHere});
    }
}

void ChatRoom::SendUserMessage(std::string text) {
    _containingManager->SendUserMessage({.Text = std::move(text), .Room = _roomId});
}

void ChatRoom::SendUserMessageWithSubType(std::string text, ChatMessageSubType subType) {
    _containingManager->SendUserMessage(
        {.Text = std::move(text), .Room = _roomId, .MessageSubType = std::string(ToString(subType))});
}

void ChatRoom::SendLocalizedTypedUserMessage(const game::LocalizationBlob& locBlob, ChatMessageSubType messageSubType) {
    _containingManager->SendLocalizedTypedUserMessage(
        locBlob, {.Room = _roomId, .MessageSubType = std::string(ToString(messageSubType))});
}

void ChatRoom::SendTestMessage() {
    SendUserMessage("Test message - " + NewGuid());
}

void ChatRoom::LeaveChatRoom() {
    _containingManager->LeaveChatRoom(_roomId);
}

} // namespace glimmer
