#pragma once

#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Tells a player whose device could no longer read who they were that they start here as someone new, and offers the
/// sign-in that finds their account. It answers whether they chose to sign in.
class IdentityLostDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display() { return Open({"UI/Dialogs/IdentityLostDialog", /*IsSystemDialog=*/true}); }

private:
    Tap _signIn{this, "signInButton", [this] { CloseWith(true); }};
    Tap _newPlayer{this, "newPlayerButton", [this] { CloseWith(false); }};
};
GLIMMER_SCRIPT(IdentityLostDialog);

} // namespace glimmer
