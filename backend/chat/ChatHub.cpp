/*
 * Keeps the chat connections and a queue of things to do to their sockets. Sends and closes are
 * only queued, as closures; `Flush` carries them out in order and `Discard` drops them, so a
 * transaction that fails tells nobody. Changes to connections and rooms take effect at once and
 * are not part of that queue.
 */
#include "backend/chat/ChatHub.h"

#include <utility>

namespace glimmer::backend {

ChatHub::ConnectionId ChatHub::Add(std::int64_t player, std::string session, Line line) {
    // Ids start at 1 and only grow, so the map's order is the order of arrival, on which
    // `SocketsOf` relies for oldest first.
    _connections.emplace(++_lastId,
                         Connection{.player = player, .line = std::move(line), .session = std::move(session)});
    return _lastId;
}

ChatHub::Connection ChatHub::Remove(ConnectionId id) {
    // An unknown id throws here, before anything is erased. The connection is handed back because
    // its rooms are still needed to announce the departure.
    Connection removed = std::move(At(id));
    _connections.erase(id);
    return removed;
}

std::set<std::int64_t> ChatHub::OnlinePlayers() const {
    std::set<std::int64_t> players;
    // A closing connection still counts as online until `Remove`, unlike in `SocketsOf`.
    for (const auto& [id, connection] : _connections) {
        players.insert(connection.player);
    }
    return players;
}

std::vector<ChatHub::ConnectionId> ChatHub::SocketsOf(std::int64_t player) const {
    std::vector<ConnectionId> sockets;
    for (const auto& [id, connection] : _connections) {
        if (connection.player == player && !connection.isClosing) {
            sockets.push_back(id);
        }
    }
    return sockets;
}

void ChatHub::CloseSocket(ConnectionId id) {
    Connection& connection = At(id);
    connection.isClosing = true;
    // Queued behind the frames already waiting, so those go out first.
    _pending.push_back(connection.line.close);
}

bool ChatHub::IsOnline(std::int64_t player) const {
    return std::ranges::any_of(_connections, [&](const auto& entry) { return entry.second.player == player; });
}

bool ChatHub::LeaveRoom(std::int64_t player, const std::string& room) {
    bool wasIn = false;
    for (auto& [id, connection] : _connections) {
        if (connection.player == player) {
            // The erase stands left of the `||` so that it runs for every connection; the other
            // way round it would be skipped after the first hit.
            wasIn = connection.rooms.erase(room) > 0 || wasIn;
        }
    }
    return wasIn;
}

std::set<std::int64_t> ChatHub::PlayersIn(const std::string& room) const {
    std::set<std::int64_t> players;
    for (const auto& [id, connection] : _connections) {
        if (connection.rooms.contains(room)) {
            players.insert(connection.player);
        }
    }
    return players;
}

void ChatHub::Send(ConnectionId id, const Message& message, std::string_view payloadTail) {
    std::string payload = message.payload.dump();
    if (!payloadTail.empty()) {
        // Reopens the object to append the tail: {"a":1} with "b":2 becomes {"a":1,"b":2}, and {}
        // becomes {"b":2} without a comma. With a tail, the payload must therefore be an object.
        payload.pop_back();
        payload += message.payload.empty() ? "" : ",";
        payload += payloadTail;
        payload += "}";
    }
    // The payload travels as JSON text within a string, so the reader parses twice.
    const Json envelope{{"RequestId", message.requestId},
                        {"MessageType", message.type},
                        {"SentOn", message.sentOn},
                        {"Payload", std::move(payload)}};
    // Holds its own copies of the function and the finished frame, so it can still run after the
    // connection is removed.
    _pending.emplace_back([send = At(id).line.send, frame = envelope.dump()] { send(frame); });
}

void ChatHub::SendWhere(const std::function<bool(const Connection&)>& wanted, const Message& message) {
    for (const auto& [id, connection] : _connections) {
        if (wanted(connection)) {
            Send(id, message);
        }
    }
}

void ChatHub::SendToPlayer(std::int64_t player, const Message& message) {
    SendWhere([&](const Connection& connection) { return connection.player == player; }, message);
}

void ChatHub::SendToRoom(const std::string& room, const Message& message) {
    SendWhere([&](const Connection& connection) { return connection.rooms.contains(room); }, message);
}

void ChatHub::SendToWatchers(std::int64_t player, const Message& message) {
    SendWhere([&](const Connection& connection) { return connection.watched.contains(player); }, message);
}

void ChatHub::HangUp(std::int64_t player, std::string_view keptSession) {
    for (const auto& [id, connection] : _connections) {
        // With no session named, every socket of the player is closed. `CloseSocket` only marks
        // and queues, so the map does not change under this loop.
        if (connection.player == player && (keptSession.empty() || connection.session != keptSession)) {
            CloseSocket(id);
        }
    }
}

void ChatHub::Flush() {
    // The queue is emptied before the first step runs, so the loop walks a vector that nothing
    // else can alter.
    for (const auto& step : std::exchange(_pending, {})) {
        step();
    }
}

} // namespace glimmer::backend
