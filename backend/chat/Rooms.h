#pragma once

#include "backend/core/Call.h"

/// Chat rooms, for the services that own one: a match today, a team tomorrow.
namespace glimmer::backend::rooms {

inline constexpr std::int64_t MaxHistory = 100;
/// In UTF-16 units, as the client's keyboard counts.
inline constexpr std::size_t MaxMessageLength = 750;

void CreateTables(Database& db);

/// `type` is "Public", "GameRoom", "Team" or "Private".
void Create(Call& call, const std::string& room, std::string_view type);
void Admit(Database& db, const std::string& room, PlayerId player);
bool IsMember(Database& db, const std::string& room, PlayerId player);
/// Why a player goes out of a room: on their own, or put out by others.
enum class Departure { Left, Kicked };
/// Takes the player out of the room: their clients are told "LeaveRoomResult" or "KickedFromRoom" and hear no more of
/// it, and what they send to it is refused.
void Expel(Call& call, const std::string& room, PlayerId player, Departure departure);
/// Takes away the player's membership alone, for a player who is gone.
void Dismiss(Database& db, const std::string& room, PlayerId player);
/// Forgets the room, its members and its history.
void Remove(Database& db, const std::string& room);
/// The object with which the caller, who must have been admitted, joins the room.
Json Membership(const Call& call, const std::string& room);
/// The room's type, if the caller is a member and shows the signature of their own membership.
std::optional<std::string> CheckMembership(const Call& call, const std::string& room, std::string_view signature);

/// The latest stored messages, oldest first, as a JSON array's text: they are stored as JSON already.
std::string History(Database& db, const std::string& room, std::int64_t count);
/// The start of the keys of the phrases in which the service tells a room's members of its news ("teams_news_joined").
/// A player's own message never names one: it would show as the service's word.
inline constexpr std::string_view NewsKeyStart = "teams_news_";

/// Sends a chat message to everyone in the room and, when it is to persist, stores it.
void Post(Call& call, const std::string& room, const Json& message, bool persist);
/// Tells a player's clients that something changed: `subject` is its kind, such as "Match", and `data` says which.
void SendDataUpdate(Call& call, PlayerId to, std::string_view subject, std::string_view data);

/// The text of a chat line from the body; refuses one that is longer than that many UTF-16 units.
std::string MessageText(const Fields& body, const char* key, std::size_t maxLength = MaxMessageLength);

} // namespace glimmer::backend::rooms
