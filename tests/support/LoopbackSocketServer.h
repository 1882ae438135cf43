#pragma once

#include <memory>
#include <string>
#include <vector>

namespace glimmer::test {

/// A real WebSocket server on this machine, which talks to the client that connected last.
/// Wait for what it sends or receives with `PumpUntil`.
class LoopbackSocketServer {
public:
    LoopbackSocketServer();
    ~LoopbackSocketServer();

    /// "ws://127.0.0.1:port/"
    std::string Url() const;

    /// The text messages of all clients so far.
    const std::vector<std::string>& Received() const;

    void Send(const std::string& text);
    void Close(int closeCode);

    /// Breaks the connection without a closing handshake.
    void Drop();

private:
    struct Listener;
    std::unique_ptr<Listener> _listener;
};

} // namespace glimmer::test
