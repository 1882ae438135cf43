/*
 * Keeps a socket to the chat service and carries commands and messages over it. A loop started by
 * Create runs Update once per frame, which pings an open socket and replaces a lost one. Outgoing
 * commands pass through PostCommand, which queues them until OnSocketOpened can send them.
 * Incoming frames pass through OnMessageReceived, first to the request that waits for their id and
 * then to the owner.
 */
#include "services/chat/ChatClient.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "engine/net/WebSocket.h"
#include "services/chat/ChatManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ChatClient"};

constexpr Seconds RequestTimeout = 10s;

/// Keeps the socket until the closing handshake is over.
Task<> CloseGracefully(std::shared_ptr<WebSocket> socket) {
    co_await socket->Close();
}

} // namespace

std::shared_ptr<ChatClient> ChatClient::Create(std::string url, ChatManager& owner) {
    auto client = std::make_shared<ChatClient>();
    client->_url = std::move(url);
    client->_containingManager = &owner;
    client->BuildSocketConnection();
    Application::Quitting.Subscribe(client.get(), &ChatClient::CloseSocket);
    WrapErrors(UpdateEveryFrame(client));
    return client;
}

void ChatClient::Destroy() {
    // The lifetime ends first, so that the close below is not reported to the owner as a lost
    // connection.
    EndLifetime();
    CloseSocket();
}

void ChatClient::CloseSocket() {
    if (_underlyingSocket) {
        WrapErrors(CloseGracefully(_underlyingSocket));
    }
}

void ChatClient::BuildSocketConnection() {
    _underlyingSocket = std::make_shared<WebSocket>(_url);
    _underlyingSocket->Opened.Subscribe(this, &ChatClient::OnSocketOpened);
    _underlyingSocket->Closed.Subscribe(this, &ChatClient::OnSocketClosed);
    _underlyingSocket->MessageReceived.Subscribe(this, &ChatClient::OnMessageReceived);
}

Task<> ChatClient::Connect() {
    const ScopeGuard connecting = HoldFlag(_isConnecting);
    const std::shared_ptr<WebSocket> socket = _underlyingSocket; // A failed attempt empties the member.
    co_await socket->Connect();
}

// OnSocketClosed empties the member without asking which socket closed, so the old one is
// unsubscribed before it closes: a late event from it would otherwise drop its successor.
void ChatClient::Reconnect(std::string url) {
    _url = std::move(url);
    // Lets the next Update connect at once instead of waiting out the 10 seconds.
    _lastConnectionAttempt = Never;
    if (_underlyingSocket && !_isConnecting) {
        const std::shared_ptr<WebSocket> socket = std::exchange(_underlyingSocket, nullptr);
        // Closed by this side, it is no longer the client's: what its closing reports is not heard.
        socket->Opened.Unsubscribe(this);
        socket->Closed.Unsubscribe(this);
        socket->MessageReceived.Unsubscribe(this);
        WrapErrors(CloseGracefully(socket));
        // The Closed event is no longer heard, so the owner is told here, and only if it had been
        // connected.
        if (std::exchange(_isConnected, false)) {
            _containingManager->OnDisconnected();
        }
    }
}

Task<> ChatClient::UpdateEveryFrame(Ref<ChatClient> client) {
    while (client) {
        co_await NextFrame();
        // Asked again because the client may have gone during the wait.
        if (client) {
            client->Update();
        }
    }
}

void ChatClient::Update() {
    const double now = Clock::Realtime();
    if (IsOpen()) {
        // With the last ping at second 100 the next is due at 190; the first one goes out as soon
        // as an update finds the socket open.
        if (!_isPingActive && now - _lastPingSent >= _pingFrequencySeconds) {
            WrapErrors(Ping());
        }
    } else if (!_isConnecting && now - _lastConnectionAttempt > _reconnectFrequencyRate) {
        // A Connect called from outside does not set this time, so the first loss after it is met
        // on the next frame. Later attempts are more than 10 seconds apart, unless Reconnect
        // resets the time.
        _lastConnectionAttempt = now;
        BuildSocketConnection();
        WrapErrors(Connect());
    }
}

bool ChatClient::IsOpen() const {
    return _underlyingSocket && _underlyingSocket->State() == WebSocketState::Open;
}

std::string ChatClient::SocketStatus() const {
    return std::string(_underlyingSocket ? ToString(_underlyingSocket->State()) : "Disconnected");
}

void ChatClient::PostCommand(ChatCommand command) {
    if (IsOpen()) {
        WrapErrors(_underlyingSocket->SendText(command.Serialize(DateTime::UtcNow())));
    } else {
        _queuedChatCommands.push_back(std::move(command));
    }
}

Task<std::optional<ChatSocketMessage>> ChatClient::Exchange(ChatCommand command) {
    const std::string requestId = command.RequestId;
    // The promise is stored before the command goes out, so an answer finds it however soon it
    // comes.
    const Task<ChatSocketMessage> answer = _pendingRequests[requestId].GetTask();
    PostCommand(std::move(command));
    co_await WhenAny({answer, Delay(RequestTimeout)});
    // An answer after this point finds no waiting request and reaches only the owner. A command
    // still queued at the timeout stays in the queue and is sent at the next opening.
    _pendingRequests.erase(requestId);
    co_return answer.IsCompleted() ? std::optional(answer.Result()) : std::nullopt;
}

Task<TimeSpan> ChatClient::Ping() {
    const ScopeGuard pinging = HoldFlag(_isPingActive);
    // Set before the wait, so an unanswered ping is not repeated until 90 seconds have passed.
    _lastPingSent = Clock::Realtime();
    const DateTime start = DateTime::UtcNow();
    const std::optional<PongChatMessage> pong = co_await PostRequest<PongChatMessage>(PingChatCommand());
    const TimeSpan duration = DateTime::UtcNow() - start;
    if (pong && _containingManager) {
        _containingManager->ProcessPongReply(*pong, duration);
    }
    co_return duration;
}

void ChatClient::OnSocketOpened() {
    _isConnected = true;
    _containingManager->OnConnected(); // Its joins go first, so that queued messages find their rooms.
    // The queue is swapped out first, because PostCommand adds to it again if the socket is no
    // longer open.
    for (ChatCommand& command : std::exchange(_queuedChatCommands, {})) {
        PostCommand(std::move(command));
    }
}

void ChatClient::OnSocketClosed() {
    _isConnected = false;
    _underlyingSocket = nullptr;
    _containingManager->OnDisconnected();
}

void ChatClient::OnMessageReceived(const std::string& data) {
    try {
        const std::optional<ServerChatEnvelope> envelope = ServerChatEnvelope::Parse(data);
        const std::optional<ChatSocketMessage> message = envelope ? envelope->ParseMessage() : std::nullopt;
        if (!message) {
            return;
        }
        if (const auto request = _pendingRequests.find(envelope->RequestId); request != _pendingRequests.end()) {
            // A repeated answer may find the promise already fulfilled, hence the attempt rather
            // than a plain set.
            request->second.TrySetResult(*message);
        }
        // The owner gets the answers to requests too, and an exception from its handler ends in
        // the catch below.
        _containingManager->OnMessageReceived(*message);
    } catch (const std::exception& error) {
        Log.Debug("Dropped a frame: {}", error.what());
    }
}

} // namespace glimmer
