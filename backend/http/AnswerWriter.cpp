/*
 * Cuts the current answer into pieces for the socket, and counts bytes handed and bytes sent over
 * the connection's whole life, so that a position in that stream tells when an answer's held
 * object may go.
 */
#include "backend/http/AnswerWriter.h"

#include <algorithm>

namespace glimmer::backend {

void AnswerWriter::Begin(std::string head, std::string body, bool isLast,
                         std::shared_ptr<const void> heldUntilWritten) {
    _writing = Outgoing{std::move(head), std::move(body), 0, isLast};
    if (heldUntilWritten) {
        // With 1000 bytes handed before and an answer of 500, the object is let go once `_sent`
        // reaches 1500.
        _heldUntilSent.emplace_back(_handed + Size(*_writing), std::move(heldUntilWritten));
    }
}

bool AnswerWriter::HandOn() {
    while (MayHandOn()) {
        Outgoing& writing = *_writing;
        const std::int64_t headBytes = std::ssize(writing.head);
        const std::int64_t size = Size(writing);
        const std::int64_t piece = std::min(PieceBytes, size - writing.handed);
        if (writing.handed < headBytes) {
            // A piece can span head and body: a head of 200 bytes leaves 65,336 of the first
            // 65,536 for the body.
            const std::int64_t fromHead = std::min(piece, headBytes - writing.handed);
            _socket.Write(std::string_view(writing.head).substr(writing.handed, fromHead));
            _socket.Write(std::string_view(writing.body).substr(0, piece - fromHead));
        } else {
            _socket.Write(std::string_view(writing.body).substr(writing.handed - headBytes, piece));
        }
        writing.handed += piece;
        _handed += piece;
        if (writing.handed < size) {
            continue;
        }
        // Copied first, as the reset destroys what `writing` refers to.
        const bool isLast = writing.isLast;
        _writing.reset();
        if (isLast) {
            return true;
        }
    }
    return false;
}

void AnswerWriter::HandOnWord(std::string_view bytes) {
    _handed += std::ssize(bytes);
    _socket.Write(bytes);
}

void AnswerWriter::Sent(std::int64_t bytes) {
    _sent += bytes;
    while (!_heldUntilSent.empty() && _heldUntilSent.front().first <= _sent) {
        _heldUntilSent.pop_front();
    }
}

} // namespace glimmer::backend
