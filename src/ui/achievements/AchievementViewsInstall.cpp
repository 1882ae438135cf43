#include "base/Installation.h"
#include "ui/achievements/AchievementDialogs.h"
#include "ui/featurebar/FeatureBarButtons.h"

namespace glimmer {

void InstallAchievementViews(Installation& /*install*/) {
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
}

} // namespace glimmer
