#pragma once

#include "ui/achievements/AchievementsUI.h"
#include "ui/leagues/LeagueDialog.h"
#include "ui/shop/ShopDialog.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/tabs/TabContent.h"

// The lobby's tabs that only host a view of another feature.

namespace glimmer {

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
    void OnHelpClicked();

    Element<PlayerProfileWidget> ProfileWidget{this, "playerProfile"};
    Element<AchievementsUI> AchievementsList{this, "achievementsUI"};
    Tap _help{this, "helpButton", &AchievementsTabContent::OnHelpClicked};
    bool _isListSetUp = false;
};

class ShopTabContent final : public BaseHomeTabContent {
public:
    static constexpr char kShopBadgeClearFlag[] = "shop_badge_clear";

    void Display() override;

    /// What opened the tab, for reports.
    std::string StatsSource;

private:
    void OnBackButtonClick();

    Element<ShopDialog> EmbeddedShopDialog{this, "embeddedShopDialog"};
    /// For when the bar has no button for this tab.
    Element<> BackButton{this, "shopBackButton"};
    Tap _back{this, "shopBackButton", &ShopTabContent::OnBackButtonClick};
};

class LeaguesTabContent final : public BaseHomeTabContent {
public:
    void Display() override;

    /// What opened the tab, for reports.
    std::string StatsSource;

private:
    Element<glimmer::LeagueDialog> LeagueDialog{this, "leagueDialog"};
};

} // namespace glimmer
