#pragma once

#include "backend/core/Call.h"

#include <optional>
#include <string>

namespace glimmer::backend {

/// The answers that make a repeated request safe. A client that misses an answer sends the very same address and
/// body again, also after the backend has been restarted, so each answer is kept in the store, in the transaction of
/// the change that it reports. Each caller keeps its own newest few, so that nobody's requests push out another's.
/// An answer may hand out tokens or repeat an e-mail address, so it is kept sealed with a key that only the very
/// request it answers makes: the store holds no answer that its reader could use.
namespace repeats {

/// Where the answer to one request is kept, and the key that seals it; both follow from the request alone.
struct Place {
    std::string Id;
    std::string Key;
};

/// The place of the request with that address, signature and body.
Place PlaceOf(const std::string& request);

void CreateTables(Database& db);

/// The answer given to the request of that place, if it is still kept.
std::optional<std::string> Find(Database& db, const Place& place);
/// Keeps the answer for the caller that the tokens proved, or for the network address where they prove none (0).
void Keep(const Call& call, PlayerId caller, const Place& place, const std::string& answer);
/// Forgets the answers given to the player, their deeds' too, which may hold what an erased account leaves behind.
void Forget(Database& db, PlayerId player);

/// Where the answer to a player's deed is kept: a request whose body carries the "DeedKey" that the device keeps with
/// the deed until it has its answer. A repeat of the deed comes with a new cache-buster, new session tokens or another
/// body after a new tap or a restart, so it is found by the deed's key, the action and the player alone, and it is
/// answered with what the deed did the first time, for much longer than a request's answer is kept.
Place DeedPlaceOf(const std::string& path, const std::string& action, PlayerId player, const std::string& deedKey);
/// The answer given to the deed of that place, if it is still kept.
std::optional<std::string> FindDeed(const Call& call, const Place& place);
/// Keeps the answer to a deed, in the transaction of the change that it reports.
void KeepDeed(const Call& call, PlayerId player, const Place& place, const std::string& answer);

/// For an action whose answer tells the state that it leaves, and whose changes a repeat of its body makes again
/// alike, such as a start-up's: what it decided that a repeat could not decide again, such as whether this was the
/// player's first visit. Such an action's request keeps only these decisions, in place of a whole answer, and a repeat
/// runs the action again, which gets back what the first run decided here.
template <typename T>
T Decided(const Call& call, const char* key, T value) {
    if (call.decided == nullptr) {
        return value;
    }
    if (const auto kept = call.decided->find(key); kept != call.decided->end()) {
        return kept->get<T>();
    }
    (*call.decided)[key] = value;
    return value;
}

/// What is kept for a request whose action recomputes its answer: its decisions.
std::string KeptDecisions(const Json& decided);
/// The decisions kept for a request, if what was kept are decisions rather than an answer.
std::optional<Json> DecisionsIn(const std::string& kept);

/// The key under which a report that adds to a count is counted once: the body's "DeedKey", which a client keeps
/// with its deed and sends again after a kill, or else the body's own token, which only a repeat of the very body
/// carries. The two never meet, as a deed's key is kept under a prefix of its own.
std::string OnceKey(const Fields& body, const char* tokenKey, std::size_t maxBytes);

} // namespace repeats
} // namespace glimmer::backend
