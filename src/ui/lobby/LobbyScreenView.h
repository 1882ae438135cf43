#pragma once

#include "ui/framework/ScreenView.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/widgets/tabs/TabButton.h"
#include "ui/widgets/tabs/TabContainer.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

/// The player's home screen: a bar of tabs, their badges, and whatever starts by itself once it is showing. Features
/// add their tabs (`LobbyTabs`), their home contents (`LobbyHomeContents`) and their lessons (`LobbyHomeLessons`).
class LobbyScreenView final : public ScreenView {
public:
    /// Missing unless the lobby is the active screen.
    static Ref<LobbyScreenView> Active();
    /// The tab for the next showing only: "events", "achievements", "shop", "cosmetics" or "teams".
    static void SetAutoOpenTab(std::string tabName) { _autoOpenHomeTab = std::move(tabName); }

    void Init(BaseScene& scene, std::string id) override;
    Task<> Setup(std::any args) override;
    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    bool OnEscapePressed() override;

    void OnHomeButtonClicked();
    void OnEventsButtonClicked() { EventsTabButton->OnClicked(); }
    void OnAchievementsButtonClicked() { AchievementsTabButton->OnClicked(); }
    void OnCosmeticsButtonClicked() { CosmeticsTabButton->OnClicked(); }
    void OnTeamsButtonClicked() { TeamsTabButton->OnClicked(); }
    void OnShopTabButtonClicked() { OpenFrom(*ShopTabButton, "tab_bar"); }
    void OnGemHudClicked() { OpenFrom(*ShopTabButton, "lobby_hud"); }
    void OnLeaguesButtonClicked(std::string source);
    void OnAlbumEventExpired();

    Task<> UpdateTabBadges();

    Element<glimmer::TabContainer> TabContainer{this, "tabContainer"};
    Element<TabButton> HomeTabButton{this, "homeTabButton"};
    Element<TabButton> CosmeticsTabButton{this, "cosmeticsTabButton"};
    Element<TabButton> ShopTabButton{this, "shopTabButton"};
    Element<TabButton> AchievementsTabButton{this, "achievementsTabButton"};
    Element<TabButton> LeaguesTabButton{this, "leaguesTabButton"};
    Element<TabButton> EventsTabButton{this, "eventsTabButton"};
    Element<TabButton> DecorationTabButton{this, "decorationTabButton"};
    Element<TabButton> TeamsTabButton{this, "teamsTabButton"};
    Element<TabButton> AlbumTabButton{this, "albumTabButton"};

private:
    void Subscribe() override;
    void Unsubscribe() override;

    bool TryStartScript();
    void ChooseHomeContent();
    void OpenTab(std::string_view tabName);
    /// Opens the tab with `source` as what opened it, for its reports.
    static void OpenFrom(TabButton& button, std::string source);
    void OnActiveTabChanged();
    /// Shows the tabs of the features unlocked by now, and their locks, as a game played meanwhile changes them.
    void ShowUnlockedTabs();
    void UpdateBadgesThatFollowCommands();
    void OnRemoteConfigUpdated();
    /// Whether the open home content has started something of its own.
    bool CheckHomeContent() const;
    /// The bar's button of that name, or null.
    TabButton* BarButton(std::string_view name) const;

    static inline std::string _autoOpenHomeTab;

    Element<BaseHomeTabContent> DefaultHomeTabContainer{this, "defaultHome"};
    Element<BaseHomeTabContent> VariantHomeTabContainer{this, "variantHome"};
    Elements<TabButton> BarButtons{this, "tabButtonContainer"};
    /// The home content that a feature offered and the lobby chose, if any.
    const LobbyHomeContent* _offeredHome = nullptr;
};

} // namespace glimmer
