/*
 * Keeps one slot per request, ordered by ticket, and charges what the slots hold to the gate's
 * accounts for the address. A slot is opened by Add, may be given room by Reserve, is filled by
 * Answer and leaves through TakeReady once it is the oldest. `_unsent` mirrors what the gate holds
 * for this queue's unsent bytes, so a change to one goes with the same change to the other.
 */
#include "backend/http/AnswerQueue.h"

#include "backend/http/AnswerWriter.h"
#include "backend/http/Gate.h"

#include <algorithm>

namespace glimmer::backend {
namespace {

/// A connection whose request held more than this is closed after the answer, so that the memory that it took can be
/// given back (`Gate::onLargeRequestFreed`).
constexpr std::int64_t KeptRequestBytes = 64 << 10;

std::int64_t Size(const std::string& head, const Response& response) {
    return std::ssize(head) + std::ssize(response.body);
}

} // namespace

AnswerQueue::~AnswerQueue() {
    // A request that has come whole holds all that it announced.
    std::int64_t held = 0;
    for (const auto& [ticket, slot] : _answers) {
        held += slot.request.held;
    }
    _gate.Release(_address, held, held);
    _gate.ReleaseUnsent(_address, _unsent);
}

AnswerQueue::Ticket AnswerQueue::Add(Request request) {
    // Tickets start at 1 and only rise, so the map's key order is the order of the requests.
    const Ticket ticket = ++_lastTicket;
    _answers.emplace(ticket, Slot{.request = request});
    return ticket;
}

bool AnswerQueue::Reserve(Ticket ticket, std::int64_t bytes) {
    const auto found = _answers.find(ticket);
    // The slot is looked up first, so that no room is taken for a ticket without one.
    if (found == _answers.end() || !_gate.HoldUnsent(_address, bytes)) {
        return false;
    }
    found->second.reserved += bytes;
    _unsent += bytes;
    return true;
}

bool AnswerQueue::Answer(Ticket ticket, Response response) {
    const auto found = _answers.find(ticket);
    if (found == _answers.end()) {
        return false;
    }
    Slot& slot = found->second;
    Request& request = slot.request;
    request.isLast = request.isLast || request.held > KeptRequestBytes || response.isLast;
    // The header must be added before the head is built from the response below.
    if (request.isKeptAlive && !request.isLast) {
        response.headers.emplace_back("Connection: keep-alive");
    }
    slot.head = AnswerHead(response, request.isLast);
    if (request.isHead) {
        // The head of what the GET would have answered, its length included.
        response.body.clear();
    }
    const std::int64_t bytes = Size(slot.head, response);
    _largest = std::max(_largest, bytes);
    // What was reserved for it is its own, and it takes room for what more it needs.
    const std::int64_t reserved = std::exchange(slot.reserved, 0);
    // With 1000 bytes reserved, an answer of 700 gives 300 back, while one of 1500 must find 500
    // more.
    if (bytes <= reserved || _gate.HoldUnsent(_address, bytes - reserved)) {
        if (bytes < reserved) {
            _gate.ReleaseUnsent(_address, reserved - bytes);
        }
        _unsent += bytes - reserved;
        slot.response = std::move(response);
        return true;
    }
    _gate.Note("turned an answer away for want of room for what is unsent", _address);
    request.isLast = true;
    slot.response = Response{Status::Unavailable, "The server is busy"};
    slot.head = AnswerHead(*slot.response, request.isLast);
    if (request.isHead) {
        slot.response->body.clear();
    }
    const std::int64_t refusal = Size(slot.head, *slot.response);
    // Taken unbounded, since the refusal has to go out although there is no room. With 1000
    // reserved and a refusal of 200, `_unsent` falls by 800.
    _gate.HoldUnsent(_address, refusal, /*isBounded=*/false);
    _gate.ReleaseUnsent(_address, reserved);
    _unsent += refusal - reserved;
    return true;
}

std::optional<AnswerQueue::Ready> AnswerQueue::TakeReady() {
    // An unfinished first answer holds back the later ones: with ticket 2 answered and ticket 1
    // not, nothing is handed on.
    if (_answers.empty() || !_answers.begin()->second.response) {
        return std::nullopt;
    }
    const auto first = _answers.begin();
    Ready ready{std::move(first->second.head), std::move(*first->second.response), first->second.request.isLast};
    // Only the request's bytes go back here; the answer's room stays held until `Sent` or
    // `DropUnsent`.
    _gate.Release(_address, first->second.request.held, first->second.request.held);
    _answers.erase(first);
    return ready;
}

void AnswerQueue::Wait(Ticket ticket, std::function<void()> serve) {
    _waiting.emplace_back(ticket, std::move(serve));
}

bool AnswerQueue::MayServe() const {
    // A waiting request has its own slot, so that slot coming first means that those before it
    // have been taken.
    return !_waiting.empty() && !_answers.empty() && _answers.begin()->first == _waiting.front().first &&
           _unsent <= AnswerWriter::PieceBytes;
}

std::function<void()> AnswerQueue::TakeServe() {
    std::function<void()> serve = std::move(_waiting.front().second);
    _waiting.pop_front();
    return serve;
}

bool AnswerQueue::HoldUnsent(std::int64_t bytes, bool isBounded) {
    if (!_gate.HoldUnsent(_address, bytes, isBounded)) {
        return false;
    }
    _unsent += bytes;
    return true;
}

void AnswerQueue::Sent(std::int64_t bytes) {
    // Capped, so that a count above what is held can neither turn `_unsent` negative nor release
    // too much.
    const std::int64_t taken = std::min(bytes, _unsent);
    _unsent -= taken;
    _gate.ReleaseUnsent(_address, taken);
}

void AnswerQueue::DropUnsent() {
    _gate.ReleaseUnsent(_address, std::exchange(_unsent, 0));
}

} // namespace glimmer::backend
