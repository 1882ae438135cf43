#include "commands/account/OutboxCommands.h"

#include "commands/Command.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"OutboxCommands"};

bool Holds(const game::Player& record, const std::string& key) {
    return std::ranges::any_of(record.service_outbox(),
                               [&](const game::ServiceOutboxEntry& entry) { return entry.key() == key; });
}

} // namespace

game::PlayerCommand KeepServiceRequestCommand::Create(game::ServiceOutboxEntry entry) {
    game::KeepServiceRequestCommand command;
    *command.mutable_entry() = std::move(entry);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::KeepServiceRequestCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    const game::ServiceOutboxEntry& entry = command.entry();
    if (entry.key().empty() || entry.Request_case() == game::ServiceOutboxEntry::REQUEST_NOT_SET ||
        Holds(record, entry.key())) {
        return Ok();
    }
    auto& outbox = *record.mutable_service_outbox();
    *outbox.Add() = entry;
    if (outbox.size() > ServiceOutboxKept) {
        Log.Error("The outbox is full: {} requests to services are let go", outbox.size() - ServiceOutboxKept);
        outbox.DeleteSubrange(0, outbox.size() - ServiceOutboxKept);
    }
    return Ok();
}
// Saved before the request leaves, so that a request on its way is one that the next start finds again.
GLIMMER_COMMAND(KeepServiceRequestCommand, Counted);

game::PlayerCommand ForgetServiceRequestCommand::Create(const std::string& key) {
    game::ForgetServiceRequestCommand command;
    command.set_key(key);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::ForgetServiceRequestCommand& command, CommandContext& context) {
    auto& outbox = *context.Player.Record().mutable_service_outbox();
    const auto answered = std::ranges::find_if(
        outbox, [&](const game::ServiceOutboxEntry& entry) { return entry.key() == command.key(); });
    if (answered != outbox.end()) {
        outbox.erase(answered);
    }
    return Ok();
}
// Saved with the next ordinary save: a kill before it leaves the request to the next start, which sends it again under
// its key, and the service, which keeps the key, counts it once.
GLIMMER_COMMAND(ForgetServiceRequestCommand);

} // namespace glimmer
