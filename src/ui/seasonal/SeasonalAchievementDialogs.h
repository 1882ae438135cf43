#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class SeasonalAchievementUI;

/// Announces a season that has started, once for each year's occurrence, and offers a match at once.
class SeasonalAchievementStartingDialog final : public Dialog<> {
public:
    static bool ShouldDisplay();
    /// Shows the season's own layout of it, and completes when it closes. Does nothing without an active season.
    static Task<> Display();
    /// The flag that holds the start year of the occurrence last announced.
    static std::string GetYearFlag(const SeasonalAchievementsManager::SeasonalAchievement& season);

private:
    struct Look : LayoutStates<Look> {
        static constexpr State Gems{"gems"}, Chests{"chests"};
    };

    void Show() override;
    void OnPlayNowClicked();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Elements<TextLabel> XpRewardLabels{this, "xpRewardLabels"};
    Elements<TextLabel> GemRewardLabels{this, "gemRewardLabels"};
    Elements<TextLabel> PointsLabels{this, "pointsLabels"};
    Tap _play{this, "playButton", &SeasonalAchievementStartingDialog::OnPlayNowClicked};
};

/// Reminds of the running season, every four hours of play once it was announced, under the reminder variant.
class SeasonalAchievementReminderDialog final : public Dialog<> {
public:
    static constexpr int CooldownHours = 4;

    static bool ShouldDisplay();
    static Task<> Display();
    /// Arms the next reminder.
    static void SetCooldown();
    static std::string GetTimerFlag(const SeasonalAchievementsManager::SeasonalAchievement& season);

private:
    void Show() override;

    Element<SeasonalAchievementUI> Ui{this, "ui"};
};

} // namespace glimmer
