#include "base/Feature.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "ui/achievements/AchievementDialogs.h"
#include "ui/achievements/DailyTaskViews.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {

// DailyGoalsMatchEnd.cpp
void OfferDailyGoalsMatchEnd();

void InstallAchievementViews(Installation& /*install*/) {
    OfferDailyGoalsMatchEnd();
    // It shows itself once the achievements are ready.
    FeatureBarButtons::Offer<AchievementsHUDButton>({
        .Slot = FeatureBarSlot::Achievements,
        .Layout = AchievementsHUDButton::Layout,
        .Init =
            [](AchievementsHUDButton& button) {
                button.OnSelected = [] { WrapErrors(AchievementsDialog::Display()); };
                button.Init();
            },
        .Refresh = [](AchievementsHUDButton& button) { button.Render(); },
    });
    HomeBottomLeftPills.Offer("DailyTasks", HomePill::WhileUnlocked<DailyTasksPill>(
                                                "dailyTasksPill", KnownETs::FeatureDailyTasks, &DailyTasksPill::Setup));
}

} // namespace glimmer
