#pragma once

#include "backend/core/Json.h"

#include <functional>
#include <map>
#include <set>

namespace glimmer::backend {

/// Who is connected to chat, and the frames that wait for the current transaction to be committed.
class ChatHub {
public:
    using ConnectionId = std::uint64_t;

    /// The two things that can be done with a socket. Neither may call back into the hub.
    struct Line {
        std::function<void(const std::string&)> send;
        std::function<void()> close;
    };

    struct Connection {
        std::int64_t player = 0;
        Line line;
        /// The sign-in whose token opened the socket.
        std::string session;
        std::set<std::string> rooms;
        /// The players whose coming and going this connection wants to hear of.
        std::set<std::int64_t> watched;
        /// It has been told to close, and no longer counts among the player's sockets.
        bool isClosing = false;
    };

    /// A server message; the hub wraps it in its envelope.
    struct Message {
        std::string type;
        Json payload;
        std::int64_t sentOn = 0;
        /// The command that this answers, if any.
        std::string requestId;
    };

    ConnectionId Add(std::int64_t player, std::string session, Line line);
    Connection Remove(ConnectionId id);
    Connection& At(ConnectionId id) { return _connections.at(id); }

    std::set<std::int64_t> OnlinePlayers() const;
    /// The player's sockets that are not closing, oldest first.
    std::vector<ConnectionId> SocketsOf(std::int64_t player) const;
    /// Closes the socket once the current transaction is committed.
    void CloseSocket(ConnectionId id);
    bool IsOnline(std::int64_t player) const;
    /// Takes the room out of every connection of the player's; false when none was in it.
    bool LeaveRoom(std::int64_t player, const std::string& room);
    std::set<std::int64_t> PlayersIn(const std::string& room) const;

    /// `payloadTail` is JSON text of further members for the end of the payload object, for a part that is too large
    /// to be built as an object first.
    void Send(ConnectionId id, const Message& message, std::string_view payloadTail = {});
    void SendToPlayer(std::int64_t player, const Message& message);
    void SendToRoom(const std::string& room, const Message& message);
    void SendToWatchers(std::int64_t player, const Message& message);
    /// Closes the player's sockets, but for those of the session to keep, if one is named.
    void HangUp(std::int64_t player, std::string_view keptSession = {});

    void Flush();
    void Discard() { _pending.clear(); }

private:
    void SendWhere(const std::function<bool(const Connection&)>& wanted, const Message& message);

    std::map<ConnectionId, Connection> _connections;
    ConnectionId _lastId = 0;
    std::vector<std::function<void()>> _pending;
};

} // namespace glimmer::backend
