#include "backend/chat/ChatService.h"

#include "backend/Services.h"
#include "backend/chat/Rooms.h"
#include "backend/core/Text.h"
#include "backend/core/Throttle.h"
#include "backend/identity/Sessions.h"
#include "backend/social/Profiles.h"

#include <spdlog/spdlog.h>

#include <array>

namespace glimmer::backend {
namespace {

constexpr std::size_t MaxPayloadBytes = 32 << 10;
constexpr std::size_t MaxWatchedPlayers = 5000;
/// What a player's message may say of its kind: nothing, or one of the sub-types that the game knows.
constexpr std::array<std::string_view, 3> MessageSubTypes{"", "None", "PurchaseExtraTeamEventScores"};

/// One command on a socket. The call's body is the frame's payload.
struct Command {
    Call& call;
    ChatHub::ConnectionId id;
    std::string requestId;

    ChatHub::Connection& Connection() const { return call.world.chat.At(id); }
    void Answer(std::string type, Json payload, std::string_view payloadTail = {}) const {
        call.world.chat.Send(id, {std::move(type), std::move(payload), call.now, requestId}, payloadTail);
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

/// A join brings the room's history only when the connection is not in the room yet, and only so often for each
/// player: building it is the costliest thing that a short frame asks for.
bool BringsHistory(const Command& command, const std::string& room) {
    Call& call = command.call;
    if (command.Connection().rooms.contains(room)) {
        return false;
    }
    Throttle& joins = call.world.throttles.For("chat history", call.world.settings.HistoryJoinsPerPlayer);
    const std::string key = std::to_string(call.player);
    if (joins.WaitSeconds(key, call.now) > 0) {
        return false;
    }
    joins.Take(key, call, ErrorCode::SendRateReached, "Too many joins with history");
    return true;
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

    const std::string history =
        BringsHistory(command, room) ? rooms::History(call.db, room, call.body.Integer("MaxHistory")) : "[]";
    if (!call.world.chat.PlayersIn(room).contains(call.player)) {
        call.world.chat.SendToRoom(room, Presence(call.world, call.player, room, true));
    }
    command.Connection().rooms.insert(room);

    Json present = Json::array();
    for (const PlayerId player : call.world.chat.PlayersIn(room)) {
        present.push_back({{"PlayerId", player}, {"GameMeta", ""}});
    }
    command.Answer("RoomJoinResult",
                   {{"Successful", true},
                    {"ErrorCode", ErrorCode::Ok},
                    {"RoomId", room},
                    {"RoomType", *type},
                    {"OtherPlayers", present}},
                   "\"History\":" + history);
}

void LeaveRoom(const Command& command) {
    const std::string room = command.call.body.RequiredText("RoomId");
    if (command.Connection().rooms.erase(room) > 0) {
        AnnounceIfGone(command.call.world, command.call.player, room);
    }
    command.Answer("LeaveRoomResult", {{"RoomId", room}});
}

/// A short label of the client's, such as a language tag or a format's name.
std::string Label(const Fields& body, const char* key, std::size_t maxBytes) {
    std::string label = body.Text(key, maxBytes);
    Require(Matches(label, "[A-Za-z0-9_-]*"), ErrorCode::BadRequest, "The label holds other characters");
    return label;
}

/// The text as it shows: the characters that names may not hold are taken out.
std::string ShownText(const Call& call) {
    const std::string sent = rooms::MessageText(call.body, "Text", call.world.settings.Chat.MaxTextLength);
    std::string text = WithoutHidden(sent);
    Require(sent.empty() || !text.empty(), ErrorCode::BadRequest, "The message shows nothing");
    return text;
}

/// Whether a phrase names, anywhere in it, a phrase of the service's news. The sheet of a key may be written by its
/// name or its number, so the key alone decides.
bool NamesNews(const Json& value) {
    if (value.is_object()) {
        if (const auto key = value.find("key"); key != value.end() && key->is_string() &&
                                                key->get_ref<const std::string&>().starts_with(rooms::NewsKeyStart)) {
            return true;
        }
    }
    return value.is_structured() && std::ranges::any_of(value, NamesNews);
}

/// A phrase for the readers' clients to put into words: an object whose texts show as what they are, and which is not
/// the service's news.
std::string LocBlob(const Fields& body, std::size_t maxBytes) {
    std::string blob = body.Text("LocBlob", maxBytes);
    if (blob.empty()) {
        return blob;
    }
    const Json parsed = ParseRequestObject(blob);
    const std::function<bool(const Json&)> isShown = [&](const Json& value) {
        if (value.is_string()) {
            return WithoutHidden(value.get_ref<const std::string&>()).size() ==
                   value.get_ref<const std::string&>().size();
        }
        return !value.is_structured() || std::ranges::all_of(value, isShown);
    };
    Require(isShown(parsed), ErrorCode::BadRequest, "The phrase holds characters that do not show");
    Require(!NamesNews(parsed), ErrorCode::NotAllowed, "The team's news is the service's own");
    return blob;
}

/// The kinds of message that players post: a plain line, or a phrase put into words by each reader.
enum class Kind { Line, Phrase };

void Post(Call& call, Kind kind) {
    const ChatLimits& limits = call.world.settings.Chat;
    const std::string room = call.body.RequiredText("Room");
    Require(rooms::IsMember(call.db, room, call.player), ErrorCode::NotAllowed, "Not a member of the room");

    const std::string text = ShownText(call);
    const std::string language = Label(call.body, "Language", limits.MaxLanguageBytes);
    const std::string id = Label(call.body, "UniqueId", limits.MaxUniqueIdBytes);
    Require(!id.empty(), ErrorCode::BadRequest, "The message has no id");
    // A plain line that carried a phrase would show the phrase in its place.
    Require(kind == Kind::Phrase || !call.body.Raw().contains("LocBlob"), ErrorCode::BadRequest,
            "A plain message carries no phrase");
    const std::string phrase = LocBlob(call.body, limits.MaxLocBlobBytes);
    Require(!text.empty() || !phrase.empty(), ErrorCode::BadRequest, "The message says nothing");
    // The readers' clients take a message of any other sub-type for no message at all.
    const std::string subType = Label(call.body, "MessageSubType", limits.MaxSubTypeBytes);
    Require(std::ranges::count(MessageSubTypes, subType) > 0, ErrorCode::BadRequest, "No such kind of message");
    const Json message{
        {"UniqueId", id},
        {"MessageType", kind == Kind::Phrase ? "UserLocalizedTypedMessage" : "UserMessage"},
        {"MessageSubType", subType},
        {"SentBy", call.player},
        {"SentOn", call.now},
        {"RoomId", room},
        {"Language", language.empty() ? "en" : language},
        {"Format", Label(call.body, "Format", limits.MaxFormatBytes)},
        {"Text", call.body.Flag("ShouldCensor") ? Censored(text, call.world.settings.BlockedWords) : text},
        {"LocBlob", phrase},
    };
    rooms::Post(call, room, message, call.body.Flag("Persist"));
}

void RegisterForPresence(const Command& command) {
    const std::set<PlayerId> online = command.call.world.chat.OnlinePlayers();
    std::set<PlayerId>& watched = command.Connection().watched;
    Json answer{{"OnlineUsers", Json::array()}, {"OfflineUsers", Json::array()}};
    std::vector<PlayerId> asked = command.call.body.Integers("PersonsOfInterest");
    asked.resize(std::min(asked.size(), command.call.world.settings.Chat.MaxPresenceIds));
    for (const PlayerId player : asked) {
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
        {"PostUserMessage", [](const Command& command) { Post(command.call, Kind::Line); }},
        {"PostUserLocalizedTypedMessage", [](const Command& command) { Post(command.call, Kind::Phrase); }},
    };

    const Json parsed = ParseRequestObject(text);
    const Fields frame(parsed);
    const auto command = commands.find(frame.Text("CommandType"));
    Require(command != commands.end(), ErrorCode::BadRequest, "Unknown command");

    const Json payload = ParseRequestObject(frame.Text("Payload", MaxPayloadBytes));
    Call call{world, world.db, Fields(payload), {}, world.Now(), world.chat.At(id).player, {}, nullptr};
    command->second({call, id, frame.Text("RequestId")});
}

/// Keeps the player's newest sockets, a few for each sign-in, and closes the older ones.
void MakeRoom(World& world, const sessions::Caller& caller) {
    const ChatLimits& limits = world.settings.Chat;
    const auto closeOldest = [&](std::vector<ChatHub::ConnectionId> sockets, int kept) {
        for (std::size_t at = 0; at + static_cast<std::size_t>(std::max(kept, 1)) < sockets.size(); ++at) {
            world.chat.CloseSocket(sockets[at]);
        }
    };
    std::vector<ChatHub::ConnectionId> ofSession = world.chat.SocketsOf(caller.player);
    std::erase_if(ofSession, [&](ChatHub::ConnectionId id) { return world.chat.At(id).session != caller.session; });
    closeOldest(ofSession, limits.MaxSocketsPerSession);
    closeOldest(world.chat.SocketsOf(caller.player), limits.MaxSocketsPerPlayer);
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
        MakeRoom(world, caller);
    });
    return connection;
}

bool chat::IsSession(World& world, std::string_view token) {
    // It only reads, so it takes no transaction of its own.
    try {
        sessions::CheckGameToken(world, token);
        return true;
    } catch (const Refusal& refusal) {
        spdlog::debug("Chat refused a socket: {}", refusal.what());
    } catch (const std::exception& error) {
        spdlog::error("Chat failed to check a socket's token: {}", error.what());
    }
    return false;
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
        // Online until now: from here on the profile tells when they left. A socket may close inside another's
        // transaction, so this takes no transaction of its own.
        try {
            profiles::NoteSeen(world.db, closed.player, world.Now());
        } catch (const std::exception& error) {
            spdlog::error("Chat failed to note when player {} left: {}", closed.player, error.what());
        }
        world.chat.SendToWatchers(closed.player, Presence(world, closed.player, {}, false));
    }
    world.chat.Flush();
}

void InstallChat(World& world) {
    rooms::CreateTables(world.db);
}

} // namespace glimmer::backend
