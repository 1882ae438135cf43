#pragma once

#include "services/chat/ChatRoom.h"

namespace glimmer {

/// The views' way to the chat, and to the team's room in it.
class GameChatManager final : public Object {
public:
    /// Once the social root has started.
    void Init();

    static Ref<ChatManager> Service();
    bool Enabled() const;

    /// Null until the team's room is loaded.
    ChatRoomPtr TeamChat() const;

    /// A passing note to the team, which its history does not keep.
    void PostGameplayUpdate(std::string message) const;

    Event<ChatRoomPtr> OnChatRoomLoaded;
    Event<ChatRoomPtr> OnChatRoomLeft;
};

} // namespace glimmer
