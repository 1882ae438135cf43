#pragma once

#include "game/achievements/AchievementsManager.h"
#include "ui/developer/ToolDialog.h"

namespace glimmer {

/// For developers: every achievement with its live state, and buttons that score it once with values that satisfy
/// its requirements, or claim its current tier. It follows every score, claim and group change.
class DebugAchievementsDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/Achievements/DebugAchievementsDialog", true); }

    /// One value for each requirement of the all-list, and one for a requirement of the any-list picked at random:
    /// a text for a text, a bound just inside an integer's comparison, nothing for a custom test.
    static std::vector<AchievementScoreValue> ValuesToScore(const game::AchievementScoreAction& action);

private:
    void Show() override;
    void Close() override;
    void RefreshUI();
    ToolRow AchievementRow(int achievementEtid);
    Task<> IncScore(int achievementEtid);
    Task<> Claim(int achievementEtid);
};

} // namespace glimmer
