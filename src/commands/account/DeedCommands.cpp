#include "commands/account/DeedCommands.h"

#include "commands/Command.h"
#include "commands/account/KeyedEntries.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"DeedCommands"};

} // namespace

game::PlayerCommand KeepPendingDeedCommand::Create(game::PendingDeed deed) {
    game::KeepPendingDeedCommand command;
    *command.mutable_deed() = std::move(deed);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::KeepPendingDeedCommand& command, CommandContext& context) {
    const game::PendingDeed& deed = command.deed();
    auto& pending = *context.Player.Record().mutable_pending_deeds();
    if (deed.subject().empty() || deed.key().empty() ||
        std::ranges::any_of(pending, [&](const game::PendingDeed& kept) { return kept.subject() == deed.subject(); })) {
        return Ok();
    }
    if (const int letGo = keyed::KeepNewest(pending, deed, PendingDeedsKept); letGo > 0) {
        Log.Error("Too many deeds await their answers: {} are let go", letGo);
    }
    return Ok();
}
// Saved before the request leaves, so that a deed on its way is one that the next start and the next tap find again.
GLIMMER_COMMAND(KeepPendingDeedCommand, Counted);

game::PlayerCommand ForgetPendingDeedCommand::Create(const std::string& key) {
    game::ForgetPendingDeedCommand command;
    command.set_key(key);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::ForgetPendingDeedCommand& command, CommandContext& context) {
    keyed::Forget(*context.Player.Record().mutable_pending_deeds(), command.key());
    return Ok();
}
// Saved with the next ordinary save: a kill before it leaves the deed to the next start, which sends it again under its
// key, and the service answers it as it did the first time.
GLIMMER_COMMAND(ForgetPendingDeedCommand);

} // namespace glimmer
