/*
 * A dialog that is due while a player flag reads 0, and that sets the flag itself as soon as it
 * shows.
 */
#pragma once

#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Announces new letter tiles, once in a player's life.
class NewTilesDialog final : public Dialog<> {
public:
    static bool ShouldDisplay() { return GameState::Player->GetFlag(SeenFlag) == 0; }
    static Task<> Display() { return Open({"UI/Dialogs/NewTilesDialog"}); }

private:
    // Read by ShouldDisplay and written by Show; both must use the same name or the dialog would
    // stay due.
    static constexpr auto SeenFlag = "has_seen_new_tiles";

    void Show() override { WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1}))); }

    Tap _ok{this, "okButton", &NewTilesDialog::Close};
};
GLIMMER_SCRIPT(NewTilesDialog);

} // namespace glimmer
