#pragma once

#include "backend/core/Call.h"

#include <optional>
#include <string>

namespace glimmer::backend {

/// The answers that make a repeated request safe. A client that misses an answer sends the very same address and
/// body again, also after the backend has been restarted, so each answer is kept in the store, in the transaction of
/// the change that it reports. Each caller keeps its own newest few, so that nobody's requests push out another's.
namespace repeats {

void CreateTables(Database& db);

/// The answer given to the request of that fingerprint, if it is still kept.
std::optional<std::string> Find(Database& db, const std::string& fingerprint);
/// Keeps the answer for the caller that the tokens proved, or for the network address where they prove none (0).
void Keep(const Call& call, PlayerId caller, const std::string& fingerprint, const std::string& answer);
/// Forgets the answers given to the player, which may hold what an erased account leaves behind.
void Forget(Database& db, PlayerId player);

} // namespace repeats
} // namespace glimmer::backend
