/*
 * Opens the announcement of new tiles and records that it was seen, in a player flag that decides
 * whether it is due.
 */
#include "ui/collection/NewTilesDialog.h"

#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr auto SeenFlag = "has_seen_new_tiles";

} // namespace

GLIMMER_SCRIPT(NewTilesDialog);

bool NewTilesDialog::ShouldDisplay() {
    return GameState::Player->GetFlag(SeenFlag) == 0;
}

Task<> NewTilesDialog::Display() {
    return Open({"UI/Dialogs/NewTilesDialog"});
}

void NewTilesDialog::Show() {
    // Set on showing, not on closing, so leaving the dialog open changes nothing.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1})));
}

} // namespace glimmer
