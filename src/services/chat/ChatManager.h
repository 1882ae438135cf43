#pragma once

#include "common/DeploymentSettings.h"
#include "services/chat/ChatCommands.h"
#include "services/chat/ChatRoom.h"

namespace glimmer {

class ChatClient;
class SocialManager;
struct InitSocialResult;

/// The live side of social play: the rooms that the player is in, who is online, and the news that a match or a team
/// has changed. Joining, leaving and sending throw unless it is `Enabled`.
class ChatManager final : public Object {
public:
    /// Decides on `Enabled` at once, and finishes with it after the first attempt to connect.
    Task<bool> Init(SocialManager& social, std::string sessionToken, InitSocialResult initResult);
    void InitDisabled();

    /// Hangs up, however long a task may still keep the manager in memory.
    void TearDown();
    /// Connects anew with the token of a session renewed while the game runs, at once, and joins its rooms again.
    void RenewSession(std::string sessionToken);
    /// Hangs up for good and connects no more, for a session that has ended and cannot be renewed.
    void EndSession();

    bool Enabled() const { return _enabled; }
    bool IsConnected() const { return _isConnected; }
    std::string SocketStatus() const;

    // Of the last ping that was answered.
    std::optional<TimeSpan> LastLatencyReading() const { return _lastLatencyReading; }
    int LastCCUCount() const { return _lastCCUCount; }

    // A room that was asked for once is joined again whenever the socket opens, until it is left.
    void JoinRoomIfRequired(ChatRoomMembership membership);
    Task<> BeginJoinRoomIfRequired(ChatRoomMembership membership);
    Task<> BeginJoinRoom(ChatRoomMembership membership);
    void LeaveChatRoom(std::string roomId);

    /// Null when no such room is loaded.
    ChatRoomPtr GetFirstRoomByType(ChatRoomType type) const;

    // These fill in the language, and give the message's `UniqueId`.
    std::string SendUserMessage(OutgoingChatMessage message);
    /// Each receiver reads the blob in their own language. Without a text, the sender's reading goes along.
    std::string SendLocalizedTypedUserMessage(const std::optional<game::LocalizationBlob>& locBlob,
                                              OutgoingChatMessage message);
    void SendTestMessage();

    // Nothing when chat is disabled or the service does not answer.
    Task<std::optional<PresenceMap>> DoPresenceSubscribe(std::vector<int64_t> playersToSubscribeTo);
    Task<std::optional<PresenceMap>> DoPresenceSubscribe(int64_t playerId);
    bool IsPlayerOnline(int64_t playerId) const;

    // For the socket's client.
    void OnConnected();
    void OnDisconnected();
    void OnMessageReceived(const ChatSocketMessage& message);
    void ProcessPongReply(const PongChatMessage& pong, TimeSpan duration);

    Event<ChatRoomPtr> OnChatRoomLoaded;
    Event<ChatRoomPtr> OnChatRoomLeft;
    /// With the player's id and whether they are online now.
    Event<int64_t, bool> OnPresenceChanged;
    Event<> OnPresenceSubscriptionChanged;

private:
    using JoinResult = std::optional<ChatRoomJoinResultMessage>;

    ChatClient& Client() const;
    ChatRoomPtr FindLoadedRoom(std::string_view roomId) const;

    Task<JoinResult> JoinRoom(ChatRoomMembership membership);
    Task<> JoinAllRooms();
    void ProcessJoinResult(const JoinResult& result);
    void ForgetRoom(const std::string& roomId);

    void ReceiveNewMessage(const ChatMessage& message);
    void ReceiveNewUserMessage(const ChatMessage& message);
    void ReceiveNewTeamUpdateMessage(const ChatMessage& message);
    void ReceiveDataUpdateMessage(const ChatMessage& message);
    void ProcessPresenceUpdate(const PresenceUpdateMessage& update);

    Ref<SocialManager> _socialManager;
    /// Stands for the address that the start-up answer names, when the deployment gives one.
    std::string _overrideUrl = DeploymentSettings::Current().ChatOverrideUrl;
    std::string _baseUrl;
    std::shared_ptr<ChatClient> _client;
    bool _enabled = false;
    bool _isConnected = false;
    PresenceMap _presencePlayers;
    std::optional<TimeSpan> _lastLatencyReading;
    int _lastCCUCount = 0;
    // Each room once, the oldest first.
    std::vector<ChatRoomMembership> _desiredChatRooms;
    std::vector<ChatRoomPtr> _loadedChatRooms;
    /// By room, until it is loaded.
    std::map<std::string, std::vector<ChatMessage>> _orphanedMessages;
};

} // namespace glimmer
