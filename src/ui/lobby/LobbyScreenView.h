#pragma once

#include "ui/framework/ScreenView.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/Ticker.h"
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
    /// The tab for the next showing only, by its name ("events", "teams"); the home tab if the bar has none such.
    static void SetAutoOpenTab(std::string tabName) { _autoOpenHomeTab = std::move(tabName); }

    void Init(BaseScene& scene, std::string id) override;
    Task<> Setup(std::any args) override;
    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    bool OnEscapePressed() override;

    void OnHomeButtonClicked();
    /// Opens the bar's tab of that name ("events"), with `source` as what opened it for its reports when one is given.
    void OpenTab(std::string_view tabName, std::string source = {});
    /// The bar's button of the tab of that name ("home", "events"), or null.
    TabButton* Tab(std::string_view tabName) const;

    Task<> UpdateTabBadges();

    Element<glimmer::TabContainer> TabContainer{this, "tabContainer"};
    Element<TabButton> HomeTabButton{this, "homeTabButton"};

private:
    void Subscribe() override;
    void Unsubscribe() override;

    /// Makes what features offer the lobby at its places: their home contents, their tabs' pages and buttons.
    void MakeOffers();
    /// The home content, made the first time that the home tab chooses it: null if it could not be made.
    BaseHomeTabContent* HomeContentOf(const LobbyHomeContent& content);
    /// The level matches' home tab, made the first time that it is asked for: null if it could not be made.
    BaseHomeTabContent* VariantHome();
    /// Names a tab's page and keeps it, in the order made.
    Ref<TabContent> MadePage(const LobbyTab& tab, GameObject& page);
    /// The page of a tab that waits to open, made where it stacks.
    Ref<TabContent> MakeWaitingPage(const LobbyTab& tab);
    bool TryStartScript();
    /// What a showing starts once nothing is open over the lobby: the home content's own step, a lesson, or else the
    /// open tab's automatic prompts.
    void StartWhatTheShowingStarts();
    /// A showing under a dialog starts what it starts once the last dialog has closed.
    void OnAllDialogsClosed();
    void ChooseHomeContent();
    /// Opens the tab of that name, or the home tab if there is none.
    void AutoOpenTab(std::string_view tabName);
    void OnActiveTabChanged();
    /// Shows the tabs of the features unlocked by now, and their locks, as a game played meanwhile changes them.
    void ShowUnlockedTabs();
    void UpdateBadgesThatFollowCommands();
    /// Each second while the lobby shows: the tabs and badges that the clock alone changes.
    void Update() override;
    void OnRemoteConfigUpdated();
    /// Whether the open home content has started something of its own.
    bool CheckHomeContent() const;
    /// The button that the lobby made for an offered tab, or null.
    TabButton* ButtonOf(const LobbyTab& tab) const;

    static inline std::string _autoOpenHomeTab;

    Element<BaseHomeTabContent> DefaultHomeTabContainer{this, "defaultHome"};
    Element<> VariantHomePlace{this, "variantHomePlace"};
    Element<> HomeContentPlace{this, "homeContents"};
    Element<> TabPagePlace{this, "tabPages"};
    Element<> LeftTabButtonPlace{this, "leftTabButtons"};
    Element<> RightTabButtonPlace{this, "rightTabButtons"};
    /// The offered tabs whose buttons the lobby made, in the bar's order.
    std::vector<std::pair<const LobbyTab*, Ref<TabButton>>> _tabs;
    std::vector<std::pair<const LobbyTab*, Ref<GameObject>>> _pages;
    std::vector<std::pair<const LobbyHomeContent*, Ref<GameObject>>> _homeContents;
    Ref<BaseHomeTabContent> _variantHome;
    bool _wasVariantHomeMade = false;
    /// The home content that a feature offered and the lobby chose, if any.
    const LobbyHomeContent* _offeredHome = nullptr;
    /// The showing came under a dialog, and waits for the last one to close.
    bool _showingWaitsForDialogs = false;
    Ticker _clockTicker{1s};
};

} // namespace glimmer
