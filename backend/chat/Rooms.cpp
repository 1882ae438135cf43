/*
 * Keeps chat rooms, their members and their latest messages in three tables, and tells connected
 * clients of changes through the world's chat hub. A room's row must come before its members and
 * messages and go after them, as the connection enforces foreign keys. `Membership` hands a player
 * a signed object for one room, and `CheckMembership` later accepts its signature only while the
 * membership row still stands. `Post` stores before it sends, so that a repeated message is caught
 * before anyone hears it again.
 */
#include "backend/chat/Rooms.h"

#include "backend/core/Text.h"

#include <fmt/format.h>

namespace glimmer::backend::rooms {
namespace {

// A character of four UTF-8 bytes counts as two UTF-16 units, so none needs more than three bytes
// per unit: 750 units fit in 2250 bytes.
constexpr std::size_t MaxBytesPerUnit = 3;

// Binds the signature to both player and room: player 7 in room "abc" signs "7:abc", which fits no
// other player or room.
std::string MembershipSignature(const Call& call, const std::string& room) {
    return call.world.signer.Signature("room", fmt::format("{}:{}", call.player, room));
}

} // namespace

void CreateTables(Database& db) {
    db.Script(R"(
        CREATE TABLE IF NOT EXISTS rooms (id TEXT PRIMARY KEY, type TEXT NOT NULL, created_on INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS room_members (
            room TEXT NOT NULL REFERENCES rooms, player INTEGER NOT NULL, PRIMARY KEY (room, player));
        CREATE TABLE IF NOT EXISTS room_messages (
            room TEXT NOT NULL REFERENCES rooms, id TEXT NOT NULL, message TEXT NOT NULL, UNIQUE (room, id));
    )");
}

void Create(Call& call, const std::string& room, std::string_view type) {
    call.db.Execute("INSERT INTO rooms VALUES (?, ?, ?)", {room, type, call.now});
}

// Admitting a member again changes nothing. A room that does not exist still throws, as OR IGNORE
// does not cover foreign keys.
void Admit(Database& db, const std::string& room, PlayerId player) {
    db.Execute("INSERT OR IGNORE INTO room_members VALUES (?, ?)", {room, player});
}

void Expel(Call& call, const std::string& room, PlayerId player, Departure departure) {
    // The row goes first: the signature that the client holds stays valid, so it is the missing
    // row that makes `CheckMembership` refuse it.
    Dismiss(call.db, room, player);
    if (call.world.chat.LeaveRoom(player, room)) {
        const char* notice = departure == Departure::Left ? "LeaveRoomResult" : "KickedFromRoom";
        call.world.chat.SendToPlayer(player, {notice, {{"RoomId", room}}, call.now, {}});
        call.world.chat.SendToRoom(
            room, {"PresenceUpdate", {{"PlayerId", player}, {"RoomId", room}, {"Joined", false}}, call.now, {}});
    }
}

void Dismiss(Database& db, const std::string& room, PlayerId player) {
    db.Execute("DELETE FROM room_members WHERE room = ? AND player = ?", {room, player});
}

void Remove(Database& db, const std::string& room) {
    // Messages and members refer to the room, so deleting its own row any earlier would fail.
    db.Execute("DELETE FROM room_messages WHERE room = ?", {room});
    db.Execute("DELETE FROM room_members WHERE room = ?", {room});
    db.Execute("DELETE FROM rooms WHERE id = ?", {room});
}

bool IsMember(Database& db, const std::string& room, PlayerId player) {
    return db.Find("SELECT 1 FROM room_members WHERE room = ? AND player = ?", {room, player}).has_value();
}

Json Membership(const Call& call, const std::string& room) {
    // Throws when there is no such room. Whether the caller is a member is not looked up here.
    const Row row = call.db.Find("SELECT type, created_on FROM rooms WHERE id = ?", {room}).value();
    return {{"RoomId", room},
            {"RoomType", row.Text(0)},
            {"CreatedOn", row.Integer(1)},
            {"MaxHistory", MaxHistory},
            {"Signature", MembershipSignature(call, room)},
            {"Censored", true},
            {"Language", "en"}};
}

std::optional<std::string> CheckMembership(const Call& call, const std::string& room, std::string_view signature) {
    // The signature is compared first, so a wrong one costs no query.
    if (!SecretsMatch(signature, MembershipSignature(call, room)) || !IsMember(call.db, room, call.player)) {
        return std::nullopt;
    }
    // A membership row cannot exist without its room, so there is a value here.
    return call.db.Find("SELECT type FROM rooms WHERE id = ?", {room}).value().Text(0);
}

std::string History(Database& db, const std::string& room, std::int64_t count) {
    std::string history = "[";
    // The inner query picks the newest rows and the outer one turns them round: of rows 1 to 5
    // with a count of 2 it picks 5 and 4, and yields 4, 5. The clamp matters below zero too, as
    // SQLite takes a negative LIMIT for no limit.
    for (const Row& row : db.Query(R"(SELECT message FROM (
                                          SELECT rowid AS position, message FROM room_messages WHERE room = ?
                                          ORDER BY position DESC LIMIT ?) ORDER BY position)",
                                   {room, std::clamp<std::int64_t>(count, 0, MaxHistory)})) {
        history += history.size() > 1 ? "," : "";
        history += row.Text(0);
    }
    return history + "]";
}

void Post(Call& call, const std::string& room, const Json& message, bool persist) {
    if (persist) {
        const bool isNew = call.db.Execute("INSERT OR IGNORE INTO room_messages VALUES (?, ?, ?)",
                                           {room, message.at("UniqueId").get<std::string>(), message.dump()}) > 0;
        // The same "UniqueId" in the same room inserts no row, so a message sent twice is neither
        // stored nor passed on again. Messages that do not persist have no such check.
        if (!isNew) {
            return;
        }
        // LIMIT -1 means all rows after the offset: with 101 stored, the newest 100 are skipped
        // and the oldest one is deleted.
        call.db.Execute(R"(DELETE FROM room_messages WHERE rowid IN (
                               SELECT rowid FROM room_messages WHERE room = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?))",
                        {room, MaxHistory});
    }
    call.world.chat.SendToRoom(room, {"NewMessage", message, call.now, {}});
}

// Dressed as a chat message, but it goes to one player and is not stored, so it does not turn up
// in `History`.
void SendDataUpdate(Call& call, PlayerId to, std::string_view subject, std::string_view data) {
    const Json message{{"UniqueId", NewId()}, {"MessageType", "DataUpdate"}, {"SentBy", call.player},
                       {"SentOn", call.now},  {"Subject", subject},          {"GameMetaData", data}};
    call.world.chat.SendToPlayer(to, {"NewMessage", message, call.now, {}});
}

std::string MessageText(const Fields& body, const char* key, std::size_t maxLength) {
    std::string text = body.Text(key, maxLength * MaxBytesPerUnit);
    Require(Length(text) <= maxLength, ErrorCode::BadRequest, "The message is too long");
    return text;
}

} // namespace glimmer::backend::rooms
