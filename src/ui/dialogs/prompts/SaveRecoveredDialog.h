#pragma once

#include "engine/ui/TextLabel.h"
#include "simulation/ISimulationManager.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct SaveRecoveredDialogParams {
    SaveRecovery Recovered = SaveRecovery::None;
    /// When the save that the player carries on from was made.
    std::optional<DateTime> SaveTime;
};

/// Tells a player whose save the device could not read what the start did instead: which copy they carry on from and
/// how old it is, or that none was found and they start afresh. `UI/Dialogs/SaveRecoveredDialog.qml`
class SaveRecoveredDialog final : public Dialog<SaveRecoveredDialogParams> {
public:
    static Task<> Display(SaveRecovery recovered, std::optional<DateTime> saveTime) {
        return Open({"UI/Dialogs/SaveRecoveredDialog", /*IsSystemDialog=*/true}, {recovered, saveTime});
    }

private:
    void Show() override;

    Element<TextLabel> _title{this, "titleLabel"};
    Element<TextLabel> _body{this, "bodyText"};
    Element<TextLabel> _when{this, "whenText"};
    Tap _ok{this, "okButton", [this] { Close(); }};
};
GLIMMER_SCRIPT(SaveRecoveredDialog);

} // namespace glimmer
