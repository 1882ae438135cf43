/*
 * Relays the chat service's room events to the views and sends gameplay notes to the team's room.
 * The service is looked up through the social root on each call, so no reference to it is held
 * here.
 */
#include "services/chat/GameChatManager.h"

#include "base/ServiceLocator.h"
#include "services/chat/ChatManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {

void GameChatManager::Init() {
    Service()->OnChatRoomLoaded.Subscribe(this, [this](const ChatRoomPtr& room) { OnChatRoomLoaded.Raise(room); });
    Service()->OnChatRoomLeft.Subscribe(this, [this](const ChatRoomPtr& room) { OnChatRoomLeft.Raise(room); });
    UpdateManager::Instance().Register(this);
}

Ref<ChatManager> GameChatManager::Service() {
    return ServiceLocator::Social ? ServiceLocator::Social->Chat() : nullptr;
}

bool GameChatManager::Enabled() const {
    return Service() && Service()->Enabled();
}

ChatRoomPtr GameChatManager::TeamChat() const {
    return Service()->GetFirstRoomByType(ChatRoomType::Team);
}

// Without a loaded team room the note is dropped: nothing holds it back for a room that loads
// later.
void GameChatManager::PostGameplayUpdate(std::string message) const {
    if (const ChatRoomPtr room = TeamChat()) {
        Service()->SendUserMessage({.Text = std::move(message),
                                    .Room = room->RoomId(),
                                    .Format = "GameplayUpdate",
                                    .Persist = false,
                                    .ShouldCensor = false});
    }
}

} // namespace glimmer
