/*
 * Keeps the keys of unanswered requests in the player's record, so that a repeated request can
 * carry the key of the first. Lookups read the record directly, while changes go through enqueued
 * commands. A caller gets its key from Begin, sends the request, and calls Finish once IsAnswered
 * accepts the response; Kept and DetailsOf give back what a restart needs to send it again.
 */
#include "game/Deeds.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/account/DeedCommands.h"
#include "common/Guid.h"
#include "common/Timestamps.h"
#include "game/ServiceOutbox.h"
#include "player/Player.h"
#include "services/ServiceCommand.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"

#include <algorithm>

namespace glimmer::Deeds {

// The pointer leads into the player's record, so use it before any wait or command that may change
// the pending deeds.
const game::PendingDeed* Find(std::string_view subject) {
    if (!GameState::Player) {
        return nullptr;
    }
    const auto& pending = GameState::Player->Record().pending_deeds();
    const auto kept =
        std::ranges::find_if(pending, [&](const game::PendingDeed& deed) { return deed.subject() == subject; });
    return kept == pending.end() ? nullptr : &*kept;
}

game::PendingDeed Make(std::string subject, const Json& details) {
    game::PendingDeed deed;
    deed.set_subject(std::move(subject));
    deed.set_key(NewGuid());
    *deed.mutable_created_on() = ToTimestamp(GameTime::Now());
    deed.set_details(details.dump());
    return deed;
}

// The subject is taken by value because it is looked up again after the wait.
Task<std::string> Begin(std::string subject, Json details) {
    // Without a player whose commands run, as before a start, there is no save to keep a deed in.
    if (!GameState::Player || !ServiceLocator::SimulationManager) {
        co_return std::string();
    }
    // The deed already kept stands as it is: its key is returned and the new details are dropped.
    if (const game::PendingDeed* kept = Find(subject)) {
        co_return kept->key();
    }
    const game::PlayerCommandResult result = co_await Enqueue(KeepPendingDeedCommand::Create(Make(subject, details)));
    // Two taps at once keep one deed: the first kept wins, and both send its key.
    const game::PendingDeed* kept = result.successful() ? Find(subject) : nullptr;
    co_return kept ? kept->key() : std::string();
}

Task<> Finish(std::string key) {
    // Begin may have returned an empty key, which can be passed on here without a check.
    if (GameState::Player && !key.empty()) {
        co_await Enqueue(ForgetPendingDeedCommand::Create(key));
    }
}

bool IsAnswered(const ServiceResponse& response) {
    return ServiceOutbox::Of(response) != ServiceOutbox::Delivery::Unanswered;
}

std::vector<game::PendingDeed> Kept(std::string_view subjectPrefix) {
    // These are copies, so a caller may finish deeds while it walks through the list.
    std::vector<game::PendingDeed> deeds;
    if (GameState::Player) {
        std::ranges::copy_if(GameState::Player->Record().pending_deeds(), std::back_inserter(deeds),
                             [&](const game::PendingDeed& deed) { return deed.subject().starts_with(subjectPrefix); });
    }
    return deeds;
}

Json DetailsOf(const game::PendingDeed& deed) {
    // Text that does not parse, or parses to something other than an object, such as "[1]", gives
    // an empty object, so callers can look up fields either way.
    std::optional<Json> details = TryParseJson(deed.details());
    return details && details->is_object() ? *std::move(details) : Json::object();
}

} // namespace glimmer::Deeds
