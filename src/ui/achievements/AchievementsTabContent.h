#pragma once

#include "ui/achievements/AchievementsUI.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

/// The lobby's achievements tab: my profile over the list of achievements.
class AchievementsTabContent final : public BaseHomeTabContent {
public:
    /// Has the list celebrate each claim.
    void Init(TabButton& button) override;
    void Display() override;
    /// Fills the experience bar, and celebrates a level that the claim has completed.
    Task<> OnAchievementClaimed();

private:
    void Subscribe() override;
    void Unsubscribe() override;
    void Render();
    void OnClaimed();
    void OnHelpClicked();

    Element<PlayerProfileWidget> ProfileWidget{this, "playerProfile"};
    Element<AchievementsUI> AchievementsList{this, "achievementsUI"};
    Tap _help{this, "helpButton", &AchievementsTabContent::OnHelpClicked};
    bool _isListSetUp = false;
};

/// The achievements with a tier to claim, and the daily ones not yet seen: the count on the tab's badge.
int AchievementsBadgeCount();

} // namespace glimmer
