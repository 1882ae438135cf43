#pragma once

#include "backend/http/Http.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace glimmer::backend {

class Gate;

/// A connection's answers, kept by the ticket of their requests and handed on in their requests' order once each is
/// ready, whatever the order in which they were made; the requests that wait for the answers before them to be out; and
/// what all of them hold of the gate, in one place: a request holds what it announced until its answer is handed on,
/// an answer its room for what the system has yet to take, from the moment it is reserved or made until the system has
/// taken it. What it still holds is given back when it goes.
class AnswerQueue {
public:
    using Ticket = std::uint64_t;

    /// What a whole request says of its answer, and what it holds of the gate's bytes: all that it announced.
    struct Request {
        std::int64_t held = 0;
        /// Whether its answer closes the connection, whether it says that the connection is kept, to an HTTP/1.0
        /// client that asked for that, and whether the request asked for the head alone.
        bool isLast = false;
        bool isKeptAlive = false;
        bool isHead = false;
    };
    /// The first answer, once it is ready: its head, its response, whose body is all that follows the head, and whether
    /// it closes the connection.
    struct Ready {
        std::string head;
        Response response;
        bool isLast = false;
    };

    /// Accounts what it holds with the gate for the address, which both outlive it.
    AnswerQueue(Gate& gate, const std::string& address) : _gate(gate), _address(address) {}
    ~AnswerQueue();
    AnswerQueue(const AnswerQueue&) = delete;
    AnswerQueue& operator=(const AnswerQueue&) = delete;

    /// Keeps a place for the request's answer, after those of the requests before it.
    Ticket Add(Request request);
    /// Takes room in the gate for the request's answer before it is made; false when the request has no place, or when
    /// there is no room.
    bool Reserve(Ticket ticket, std::int64_t bytes);
    /// Keeps the answer in the request's place, with room for what it holds beyond what was reserved for it; when there
    /// is no room for it, a 503 that closes the connection takes its place. False when the request has no place.
    bool Answer(Ticket ticket, Response response);
    /// The first answer, if it is ready: it leaves the queue, and its request gives back what it held.
    std::optional<Ready> TakeReady();
    /// Whether no answer waits to be handed on.
    bool IsEmpty() const { return _answers.empty(); }

    /// Keeps the request, to be served once it may be (`MayServe`).
    void Wait(Ticket ticket, std::function<void()> serve);
    /// Whether the first request that waits may be served: the answers before it are all handed on, and what is unsent
    /// of them is no more than a piece, so that a client that pipelines requests has one answer at a time held for it.
    bool MayServe() const;
    /// Takes the first request that waits out of the queue; there is one.
    std::function<void()> TakeServe();

    /// Takes room for bytes that the connection hands its socket besides the answers, bounded (a chat's frames) or not
    /// (a word that a client waits for); false when there is none.
    bool HoldUnsent(std::int64_t bytes, bool isBounded);
    /// The system has taken this many bytes of what the socket was handed: their room is given back.
    void Sent(std::int64_t bytes);
    /// Gives back all the room for what is unsent, as the connection drops it.
    void DropUnsent();
    /// What the answers, and what else the connection hands its socket, hold of the gate's room for what is unsent.
    std::int64_t Unsent() const { return _unsent; }
    /// The largest answer made, as its request asked for it.
    std::int64_t Largest() const { return _largest; }

private:
    struct Slot {
        Request request;
        std::optional<Response> response;
        std::string head;
        /// What was taken of the gate's room for the answer before it was made.
        std::int64_t reserved = 0;
    };

    Gate& _gate;
    const std::string& _address;
    std::map<Ticket, Slot> _answers;
    std::deque<std::pair<Ticket, std::function<void()>>> _waiting;
    Ticket _lastTicket = 0;
    std::int64_t _unsent = 0;
    std::int64_t _largest = 0;
};

} // namespace glimmer::backend
