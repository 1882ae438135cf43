#pragma once

#include "engine/core/Task.h"
#include "ui/framework/BaseDialog.h"

#include <optional>

namespace glimmer {

struct LeagueTutorialDialogParams {};

/// Explains the leagues. The first time it is completed it awards the points of "CompleteLeagueTutorial",
/// celebrates them and leads to the leagues tab; later showings only explain. The back key closes it without
/// completing it, so it is offered again. `UI/Leagues/LeaguesTutorialDialog.qml`
class LeagueTutorialDialog final : public Dialog<LeagueTutorialDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/LeaguesTutorialDialog";

    /// True once it has closed, after any award.
    static Task<bool> Display();
    /// The planner may have opened it as the lobby showed, before the league tab would.
    static bool IsOnTop();

    void Close() override;

private:
    void Show() override;
    void Init();
    void OnGotItButtonClicked();
    void OnComplete();
    Task<> BeginClose();
    Task<> AwardAndClose();
    Task<> LogLeagueAction();

    Tap _gotIt{this, "gotItButton", &LeagueTutorialDialog::OnGotItButtonClicked};

    std::optional<Task<>> _logLeagueActionPromise;
    bool FirstTimeView = false;
    bool DidAward = false;
    bool _isBannerSuppressed = false;
    bool _isClosing = false;
};

} // namespace glimmer
