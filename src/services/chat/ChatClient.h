#pragma once

#include "engine/core/Task.h"
#include "services/chat/ChatCommands.h"
#include "services/chat/ChatSocketMessages.h"

#include <limits>

namespace glimmer {

class ChatManager;
class WebSocket;

/// Owns the chat socket: it reconnects, pings, holds commands back while the socket is not open, and pairs answers
/// with requests. What a message means is its owner's business.
class ChatClient final : public Object {
public:
    /// The caller starts the first connection; later ones start by themselves.
    static std::shared_ptr<ChatClient> Create(std::string url, ChatManager& owner);

    /// Closes the socket for good. The owner hears nothing more.
    void Destroy();

    /// Finishes when the attempt has succeeded or failed.
    Task<> Connect();
    /// Closes the socket, if it is open, and connects to the address from the next frame on.
    void Reconnect(std::string url);

    /// Sends it now, or when the socket is next open.
    void PostCommand(ChatCommand command);

    /// Nothing when no answer comes in time, which includes the time in the queue, or one of another kind does.
    template <class Answer>
    Task<std::optional<Answer>> PostRequest(ChatCommand command) {
        const std::optional<ChatSocketMessage> message = co_await Exchange(std::move(command));
        const Answer* answer = message ? std::get_if<Answer>(&*message) : nullptr;
        co_return answer ? std::optional(*answer) : std::nullopt;
    }

    /// How long the answer, or the wait for it, took.
    Task<TimeSpan> Ping();

    std::string SocketStatus() const;
    bool IsConnected() const { return _isConnected; }

private:
    static constexpr double Never = std::numeric_limits<double>::lowest();

    static Task<> UpdateEveryFrame(Ref<ChatClient> client);
    void Update();
    void BuildSocketConnection();
    bool IsOpen() const;
    void CloseSocket();
    Task<std::optional<ChatSocketMessage>> Exchange(ChatCommand command);

    void OnSocketOpened();
    void OnSocketClosed();
    void OnMessageReceived(const std::string& data);

    std::string _url;
    Ref<ChatManager> _containingManager;
    std::shared_ptr<WebSocket> _underlyingSocket;
    std::map<std::string, Promise<ChatSocketMessage>> _pendingRequests;
    std::vector<ChatCommand> _queuedChatCommands;
    bool _isConnected = false;
    bool _isConnecting = false;
    bool _isPingActive = false;
    // On the engine's real-time clock.
    double _lastPingSent = Never;
    double _lastConnectionAttempt = Never;
    // Seconds between two attempts to reconnect a socket that has closed.
    double _reconnectFrequencyRate = 10;
    static constexpr double _pingFrequencySeconds = 90;
};

} // namespace glimmer
