#pragma once

#include "ui/framework/ScreenView.h"
#include "ui/lobby/HostedTabs.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace glimmer {

class PetsHomeTabContent;

/// The player's home screen: a bar of tabs, their badges, and whatever starts by itself once it is showing.
class LobbyScreenView final : public ScreenView {
public:
    static constexpr char DecorateBadgeFlagKey[] = "DecorateBadgeFlag";
    static constexpr char DecorateBadgeTimerKey[] = "DecorateBadgeTimer";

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
    void OnShopTabButtonClicked() { OpenShop("tab_bar"); }
    void OnGemHudClicked() { OpenShop("lobby_hud"); }
    void OnLeaguesButtonClicked(std::string source);
    void OnAlbumEventExpired();

    Task<> UpdateTabBadges();
    /// The tiers to claim and the day's tasks not yet seen.
    void UpdateAchievementsBadge();
    /// On for 12 hours while a decoration task can be completed, then held off for 24.
    void UpdateDecorateBadge();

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
    void OpenShop(std::string source);
    void OnShopTabClickOverride(const Ref<TabButton>& button);
    /// Under "small_shop" the small shop comes first, and the tab only when it asks for more offers.
    Task<> OpenShopTab(std::string tabName);
    void OnActiveTabChanged();
    /// Shows the tabs of the features unlocked by now, and their locks, as a game played meanwhile changes them.
    void ShowUnlockedTabs();
    void OnRemoteConfigUpdated();
    /// The pets' home tab when it is the open tab.
    Ref<PetsHomeTabContent> OpenPetsTab() const;

    static inline std::string _autoOpenHomeTab;

    Element<BaseHomeTabContent> DefaultHomeTabContainer{this, "defaultHome"};
    Element<BaseHomeTabContent> VariantHomeTabContainer{this, "variantHome"};
    Element<BaseHomeTabContent> PetsHomeTabContainer{this, "petsHome"};
    Element<ShopTabContent> ShopTab{this, "shopTab"};
    Element<LeaguesTabContent> LeaguesTab{this, "leaguesTab"};
};

} // namespace glimmer
