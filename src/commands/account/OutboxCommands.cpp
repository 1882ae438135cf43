#include "commands/account/OutboxCommands.h"

#include "commands/Command.h"
#include "commands/account/KeyedEntries.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"OutboxCommands"};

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
        keyed::Holds(record.service_outbox(), entry.key())) {
        return Ok();
    }
    if (const int letGo = keyed::KeepNewest(*record.mutable_service_outbox(), entry, ServiceOutboxKept); letGo > 0) {
        Log.Error("The outbox is full: {} requests to services are let go", letGo);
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
    keyed::Forget(*context.Player.Record().mutable_service_outbox(), command.key());
    return Ok();
}
// Saved with the next ordinary save: a kill before it leaves the request to the next start, which sends it again under
// its key, and the service, which keeps the key, counts it once.
GLIMMER_COMMAND(ForgetServiceRequestCommand);

} // namespace glimmer
