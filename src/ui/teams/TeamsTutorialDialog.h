#pragma once

#include "engine/core/Task.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// The one page that introduces teams. The lobby shows it once by itself; the teams tab's help button shows it
/// whenever it is tapped. It counts as seen from the moment it opens.
/// `SceneElements/MainScene/TeamsTab/TeamTutorialDialog.qml`
class TeamsTutorialDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char AssetName[] = "SceneElements/MainScene/TeamsTab/TeamTutorialDialog";
    static constexpr char SeenFlag[] = "TeamTutorialDialog_Seen";

    /// Teams unlocked, never seen, no team of mine yet, the lobby on top and its teams tab there to point to.
    static bool ShouldAutoShow();
    /// True once it closes.
    static Task<bool> Display();

    void Close() override;

private:
    void Show() override;
    /// Leads to the teams tab when the lobby is on top, then closes.
    void OnOkayClicked();

    Tap _okay{this, "okayButton", &TeamsTutorialDialog::OnOkayClicked};
    bool _isBannerSuppressed = false;
};

} // namespace glimmer
