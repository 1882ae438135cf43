#include "backend/chat/ChatService.h"

#include "backend/Services.h"
#include "backend/chat/Rooms.h"
#include "backend/core/Text.h"
#include "backend/identity/Sessions.h"

#include <spdlog/spdlog.h>

namespace glimmer::backend {
namespace {

constexpr std::size_t MaxPayloadBytes = 32 << 10;
constexpr std::size_t MaxWatchedPlayers = 5000;

/// One command on a socket. The call's body is the frame's payload.
struct Command {
    Call& call;
    ChatHub::ConnectionId id;
    std::string requestId;

    ChatHub::Connection& Connection() const { return call.world.chat.At(id); }
    void Answer(std::string type, Json payload) const {
        call.world.chat.Send(id, {std::move(type), std::move(payload), call.now, requestId});
    }
};

/// An empty room stands for the chat service as a whole.
ChatHub::Message Presence(const World& world, PlayerId player, const std::string& room, bool joined) {
    return {"PresenceUpdate", {{"PlayerId", player}, {"RoomId", room}, {"Joined", joined}}, world.Now(), {}};
}

/// A player can have several sockets, and has left only when the last is out of the room.
void AnnounceIfGone(World& world, PlayerId player, const std::string& room) {
    if (!world.chat.PlayersIn(room).contains(player)) {
        world.chat.SendToRoom(room, Presence(world, player, room, false));
    }
}

void Ping(const Command& command) {
    command.Answer("Pong", {{"Payload", ""}, {"CCU", command.call.world.chat.OnlinePlayers().size()}});
}

void JoinRoom(const Command& command) {
    Call& call = command.call;
    const std::string room = call.body.RequiredText("RoomId");
    const auto type = rooms::CheckMembership(call, room, call.body.Text("Signature"));
    if (!type) {
        // The client cannot read even a refusal without a room type.
        command.Answer(
            "RoomJoinResult",
            {{"Successful", false}, {"ErrorCode", ErrorCode::NotAllowed}, {"RoomId", room}, {"RoomType", "Private"}});
        return;
    }

    const Json history = rooms::History(call.db, room, call.body.Integer("MaxHistory"));
    if (!call.world.chat.PlayersIn(room).contains(call.player)) {
        call.world.chat.SendToRoom(room, Presence(call.world, call.player, room, true));
    }
    command.Connection().rooms.insert(room);

    Json present = Json::array();
    for (const PlayerId player : call.world.chat.PlayersIn(room)) {
        present.push_back({{"PlayerId", player}, {"GameMeta", ""}});
    }
    command.Answer("RoomJoinResult", {{"Successful", true},
                                      {"ErrorCode", ErrorCode::Ok},
                                      {"RoomId", room},
                                      {"RoomType", *type},
                                      {"OtherPlayers", present},
                                      {"History", history}});
}

void LeaveRoom(const Command& command) {
    const std::string room = command.call.body.RequiredText("RoomId");
    if (command.Connection().rooms.erase(room) > 0) {
        AnnounceIfGone(command.call.world, command.call.player, room);
    }
    command.Answer("LeaveRoomResult", {{"RoomId", room}});
}

void Post(Call& call, const char* messageType) {
    const std::string room = call.body.RequiredText("Room");
    Require(rooms::IsMember(call.db, room, call.player), ErrorCode::NotAllowed, "Not a member of the room");

    const std::string text = rooms::MessageText(call.body, "Text");
    const std::string language = call.body.Text("Language");
    const Json message{
        {"UniqueId", call.body.RequiredText("UniqueId")},
        {"MessageType", messageType},
        {"MessageSubType", call.body.Text("MessageSubType")},
        {"SentBy", call.player},
        {"SentOn", call.now},
        {"RoomId", room},
        {"Language", language.empty() ? "en" : language},
        {"Format", call.body.Text("Format")},
        {"Text", call.body.Flag("ShouldCensor") ? Censored(text, call.world.settings.BlockedWords) : text},
        {"LocBlob", call.body.Text("LocBlob")},
    };
    rooms::Post(call, room, message, call.body.Flag("Persist"));
}

void RegisterForPresence(const Command& command) {
    const std::set<PlayerId> online = command.call.world.chat.OnlinePlayers();
    std::set<PlayerId>& watched = command.Connection().watched;
    Json answer{{"OnlineUsers", Json::array()}, {"OfflineUsers", Json::array()}};
    for (const PlayerId player : command.call.body.Integers("PersonsOfInterest")) {
        answer[online.contains(player) ? "OnlineUsers" : "OfflineUsers"].push_back(player);
        if (watched.size() < MaxWatchedPlayers) {
            watched.insert(player);
        }
    }
    command.Answer("PresenceResponse", answer);
}

void Execute(World& world, ChatHub::ConnectionId id, std::string_view text) {
    static const std::map<std::string, void (*)(const Command&)> commands{
        {"Ping", Ping},
        {"JoinRoom", JoinRoom},
        {"LeaveRoom", LeaveRoom},
        {"RegisterForPresence", RegisterForPresence},
        {"PostUserMessage", [](const Command& command) { Post(command.call, "UserMessage"); }},
        {"PostUserLocalizedTypedMessage",
         [](const Command& command) { Post(command.call, "UserLocalizedTypedMessage"); }},
    };

    const Json parsed = ParseRequestObject(text);
    const Fields frame(parsed);
    const auto command = commands.find(frame.Text("CommandType"));
    Require(command != commands.end(), ErrorCode::BadRequest, "Unknown command");

    const Json payload = ParseRequestObject(frame.Text("Payload", MaxPayloadBytes));
    Call call{world, world.db, Fields(payload), {}, world.Now(), world.chat.At(id).player, {}, nullptr};
    command->second({call, id, frame.Text("RequestId")});
}

/// The protocol has no way to report a failure, and an exception must not reach Qt's event loop.
void Attempt(World& world, const std::function<void()>& work) {
    try {
        world.Transact(work);
    } catch (const Refusal& refusal) {
        spdlog::debug("Chat refused: {}", refusal.what());
    } catch (const std::exception& error) {
        spdlog::error("Chat failed: {}", error.what());
    }
}

} // namespace

std::optional<ChatHub::ConnectionId> chat::Open(World& world, std::string_view token, ChatHub::Line line) {
    std::optional<ChatHub::ConnectionId> connection;
    Attempt(world, [&] {
        const sessions::Caller caller = sessions::CheckGameToken(world, token);
        if (!world.chat.OnlinePlayers().contains(caller.player)) {
            world.chat.SendToWatchers(caller.player, Presence(world, caller.player, {}, true));
        }
        connection = world.chat.Add(caller.player, caller.session, std::move(line));
    });
    return connection;
}

void chat::Receive(World& world, ChatHub::ConnectionId connection, std::string_view frame) {
    Attempt(world, [&] { Execute(world, connection, frame); });
}

void chat::Close(World& world, ChatHub::ConnectionId connection) {
    const ChatHub::Connection closed = world.chat.Remove(connection);
    for (const std::string& room : closed.rooms) {
        AnnounceIfGone(world, closed.player, room);
    }
    if (!world.chat.OnlinePlayers().contains(closed.player)) {
        world.chat.SendToWatchers(closed.player, Presence(world, closed.player, {}, false));
    }
    world.chat.Flush();
}

void InstallChat(World& world) {
    rooms::CreateTables(world.db);
}

} // namespace glimmer::backend
