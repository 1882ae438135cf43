#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace glimmer {

enum class WebSocketState { Connecting, Open, Closing, Closed };

std::string_view ToString(WebSocketState state);

/// A client's WebSocket. Its events come on the main thread. Dropping it cuts the connection without raising any.
class WebSocket final : public Object {
public:
    /// The close code of a connection that failed or broke.
    static constexpr int AbnormalClose = 1006;

    explicit WebSocket(std::string url);
    ~WebSocket() override;

    WebSocketState State() const;

    /// Finishes after `Opened`, or after `ErrorReceived` and `Closed` when the attempt fails or takes too long.
    /// Throws for a malformed or insecure address, and unless the state is Closed.
    Task<> Connect();

    /// Throws unless the state is Open.
    Task<> SendText(std::string_view text);

    /// Finishes once the state is Closed.
    Task<> Close();

    Event<> Opened;
    /// The bytes of a text or binary message.
    Event<std::string> MessageReceived;
    Event<std::string> ErrorReceived;
    /// With the close code.
    Event<int> Closed;

    /// On the stepped clock: asks the peer of each open socket to confirm all that it has sent, and holds the clock
    /// until it has. What a peer sends unasked as it answers a request then arrives before the next frame.
    static void ConfirmAllReceived();

private:
    class Connection;
    /// Those whose opening handshake has ended and whose closing one has not begun.
    static std::set<Connection*>& OpenConnections();

    std::string _url;
    std::shared_ptr<Connection> _connection;
};

} // namespace glimmer
