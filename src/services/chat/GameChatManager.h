#pragma once

#include "engine/core/UpdateManager.h"
#include "services/chat/ChatRoom.h"

namespace glimmer {

/// The views' way to the chat, and to the team's room in it.
class GameChatManager final : public Object, public IUpdateable {
public:
    /// Once the social root has started. It stays registered for its periodic turn until the game restarts.
    void Init();

    /// The rooms keep themselves current over their socket; the turn has nothing to do.
    void Update() override {}
    float UpdateFrequencySeconds() const override { return 15; }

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
