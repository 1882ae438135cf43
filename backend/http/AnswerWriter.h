#pragma once

#include "backend/http/Socket.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmer::backend {

/// Hands a connection's answers to its socket one after another, each a piece at a time as the socket drains, so that
/// none holds the thread for long and the socket holds no more than a piece of them; and keeps what an answer holds
/// (`Response::heldUntilWritten`) until the system has taken all of it, or it goes with the writer.
class AnswerWriter {
public:
    /// What the socket is handed at once of an answer, and the most that it holds of them.
    static constexpr std::int64_t PieceBytes = 64 << 10;

    explicit AnswerWriter(Socket& socket) : _socket(socket) {}

    /// Begins to write the answer; none is being written.
    void Begin(std::string head, std::string body, bool isLast, std::shared_ptr<const void> heldUntilWritten);
    bool IsWriting() const { return _writing.has_value(); }
    /// Whether the socket may be handed more: an answer is being written, and the socket holds less than a piece.
    bool MayHandOn() const { return _writing && _socket.Pending() < PieceBytes; }
    /// Whether what is left to hand on of the answer fits in a piece.
    bool IsRestAPiece() const { return _writing && Size(*_writing) - _writing->handed <= PieceBytes; }
    /// Hands the socket the answer's next pieces until it holds a piece's worth or the answer is all handed on; true
    /// when that answer said that it was the connection's last.
    bool HandOn();
    /// Hands the socket bytes of the connection's own between answers, as a word that a client waits for.
    void HandOnWord(std::string_view bytes);
    /// The system has taken this many bytes more of what the socket was handed.
    void Sent(std::int64_t bytes);

private:
    struct Outgoing {
        std::string head;
        std::string body;
        std::int64_t handed = 0;
        bool isLast = false;
    };
    static std::int64_t Size(const Outgoing& answer) { return std::ssize(answer.head) + std::ssize(answer.body); }

    Socket& _socket;
    std::optional<Outgoing> _writing;
    /// What the socket has been handed in all, and what the system has taken of it.
    std::int64_t _handed = 0;
    std::int64_t _sent = 0;
    /// What the answers that are on their way hold, by what the system must have taken for them to let go of it.
    std::deque<std::pair<std::int64_t, std::shared_ptr<const void>>> _heldUntilSent;
};

} // namespace glimmer::backend
