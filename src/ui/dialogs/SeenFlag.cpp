/*
 * Reads a flag from the player's record, where its presence alone counts, and sets one through a
 * queued command that the caller does not wait for.
 */
#include "ui/dialogs/SeenFlag.h"

#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {

bool SeenFlag::IsSet(const std::string& flag) {
    return GameState::Player->Record().flags().contains(flag);
}

void SeenFlag::Set(const std::string& flag) {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = flag, .FlagValue = 1})));
}

} // namespace glimmer
