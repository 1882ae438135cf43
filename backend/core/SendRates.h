#pragma once

#include "backend/core/Call.h"

#include <string_view>

namespace glimmer::backend {

/// What players send to others or to the outside: mails, links, pushes. A small table counts each sender's recent
/// sends by kind, so that every service limits them in the same way. The counts are part of the request's
/// transaction: a request that is refused later counts nothing.
namespace sends {

void CreateTables(Database& db);

/// Whether one more send of the kind stays within the sender's rate. Forgets the sends that have left the window.
bool Allows(const Call& call, std::string_view kind, std::string_view sender, SendRate rate);
/// Counts a send that `Allows` admitted under the same rate, until the rate's window has closed.
void Record(const Call& call, std::string_view kind, std::string_view sender, SendRate rate);
/// Counts the send, or refuses the request with `SendRateReached`.
void Count(const Call& call, std::string_view kind, std::string_view sender, SendRate rate);
/// The sender's key for a player.
std::string Of(PlayerId player);
/// Forgets what the player has sent.
void Erase(Database& db, PlayerId player);

} // namespace sends
} // namespace glimmer::backend
