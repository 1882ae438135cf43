#pragma once

#include "common/Json.h"
#include "engine/core/Task.h"
#include "schema/account_state.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

struct ServiceResponse;

/// The deeds that the player asked for once and whose answers have not come back: a code's claim, a help, a team
/// founded. Each has a key, kept in the save from before its request first leaves until an answer comes, and every
/// attempt carries it as "DeedKey": the transport's retries, the next tap of the same deed and a start after a kill.
/// The service answers a repeat of a key with what the deed did the first time, so a lost answer neither loses the
/// deed nor pays it twice.
///
/// A deed is found by its subject, which names what it does to what ("PromoClaim FROGS"): one at a time of each.
namespace Deeds {

/// The deed of that subject that the save keeps, if any.
const game::PendingDeed* Find(std::string_view subject);

/// The key of the deed of that subject: the one that the save keeps, from an attempt whose answer never came, or a new
/// one, kept in the save at once with the details, what the deed's owner needs to send it again after a restart. None
/// when the save could not take it, or while no player's commands run.
Task<std::string> Begin(std::string subject, Json details = Json::object());

/// A new deed of that subject, with a new key, for a command that keeps it in the save together with other commands
/// (`KeepPendingDeedCommand`); `Begin` keeps one on its own.
game::PendingDeed Make(std::string subject, const Json& details = Json::object());

/// The deed of that key has its answer, whatever it said: the save lets it go.
Task<> Finish(std::string key);

/// Whether an answer settles the deed: all but none, one that could not be read and a session to be renewed, after
/// which the service may or may not have done it.
bool IsAnswered(const ServiceResponse& response);

/// The deeds that the save keeps whose subjects begin so, oldest first: those a start sends again.
std::vector<game::PendingDeed> Kept(std::string_view subjectPrefix);

/// The details kept with a deed.
Json DetailsOf(const game::PendingDeed& deed);

} // namespace Deeds

} // namespace glimmer
