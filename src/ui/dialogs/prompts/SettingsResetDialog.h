#pragma once

#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Tells a player whose settings the device could not read that they are back as they were at first.
/// `UI/Dialogs/SettingsResetDialog.qml`
class SettingsResetDialog final : public Dialog<> {
public:
    static Task<> Display() { return Open({"UI/Dialogs/SettingsResetDialog", /*IsSystemDialog=*/true}); }

private:
    Tap _ok{this, "okButton", [this] { Close(); }};
};
GLIMMER_SCRIPT(SettingsResetDialog);

} // namespace glimmer
