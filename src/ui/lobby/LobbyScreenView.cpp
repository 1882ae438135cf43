#include "ui/lobby/LobbyScreenView.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/lobby/LevelMatchManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

GLIMMER_SCRIPT(LobbyScreenView);

Ref<LobbyScreenView> LobbyScreenView::Active() {
    const Ref<BaseScene> scene = ServiceLocator::UI->ActiveScene;
    return scene ? dynamic_cast<LobbyScreenView*>(scene->GetActiveScreenView().Get()) : nullptr;
}

TabButton* LobbyScreenView::BarButton(std::string_view name) const {
    const auto found = std::ranges::find_if(BarButtons, [&](const TabButton* each) { return each->Name() == name; });
    return found == BarButtons.end() ? nullptr : *found;
}

void LobbyScreenView::Init(BaseScene& scene, std::string id) {
    ScreenView::Init(scene, std::move(id));
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        TabButton* button = BarButton(tab->Button);
        if (!button) {
            continue;
        }
        if (tab->Feature != 0) {
            button->SetFeature(tab->Feature);
        }
        if (tab->Init) {
            tab->Init(*button);
        }
        if (tab->PutsHomeFirst && button->ActiveSelf()) {
            HomeTabButton->SetAsFirstSibling();
        }
    }
}

Task<> LobbyScreenView::Setup(std::any args) {
    for (const LobbyHomeContent* content : LobbyHomeContents.InOrder()) {
        if (content->Prepare) {
            co_await content->Prepare();
        }
    }
    ChooseHomeContent();
    co_await ScreenView::Setup(std::move(args));
}

void LobbyScreenView::ChooseHomeContent() {
    // The offered contents stand beside the default one in the layout.
    const std::vector<Ref<GameObject>> contents = DefaultHomeTabContainer->Parent()->Children();
    const auto contentNamed = [&](std::string_view name) -> BaseHomeTabContent* {
        const auto found = std::ranges::find_if(contents, [&](const auto& each) { return each->Name() == name; });
        return found == contents.end() ? nullptr : (*found)->template GetComponent<BaseHomeTabContent>().Get();
    };
    DefaultHomeTabContainer->SetActive(false);
    VariantHomeTabContainer->SetActive(false);
    _offeredHome = nullptr;
    BaseHomeTabContent* chosen = nullptr;
    for (const LobbyHomeContent* content : LobbyHomeContents.InOrder()) {
        BaseHomeTabContent* element = contentNamed(content->Element);
        if (!element) {
            continue;
        }
        element->SetActive(false);
        if (!chosen && content->IsChosen()) {
            chosen = element;
            _offeredHome = content;
        }
    }
    if (LevelMatchManager::IsUnlocked()) {
        chosen = VariantHomeTabContainer.Get();
        _offeredHome = nullptr;
    }
    HomeTabButton->Contents = chosen ? chosen : DefaultHomeTabContainer.Get();
    HomeTabButton->Contents->SetActive(true);
}

void LobbyScreenView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    TabContainer->Init();
    OpenTab(std::exchange(_autoOpenHomeTab, {}));
    ShowUnlockedTabs();
}

void LobbyScreenView::ShowUnlockedTabs() {
    struct BarTab {
        std::string_view Place;
        const LobbyTab* Tab;
        TabButton* Button;
    };
    std::vector<BarTab> tabs;
    for (const std::string_view place : LobbyTabs.PlacesInOrder()) {
        const LobbyTab* tab = LobbyTabs.Find(place);
        if (TabButton* button = tab ? BarButton(tab->Button) : nullptr) {
            tabs.push_back({place, tab, button});
        }
    }
    const auto replacing = [&](std::string_view place) {
        return std::ranges::find_if(tabs, [&](const BarTab& each) { return each.Tab->Replaces == place; });
    };
    // The tabs that join the bar come in before those that leave it.
    std::vector<std::pair<TabButton*, bool>> changes;
    for (const auto& [place, tab, button] : tabs) {
        const auto replacement = replacing(place);
        if (!tab->IsInBar && replacement == tabs.end()) {
            continue;
        }
        const bool isReplaced =
            replacement != tabs.end() && (!replacement->Tab->IsInBar || replacement->Tab->IsInBar());
        changes.emplace_back(button, (!tab->IsInBar || tab->IsInBar()) && !isReplaced);
    }
    std::ranges::stable_partition(changes, [](const auto& change) { return change.second; });
    bool hasOpenTabLeft = false;
    for (const auto& [button, isShown] : changes) {
        if (button->ActiveSelf() != isShown) {
            button->SetActive(isShown);
        }
        // A tab that has just left the bar leaves the screen with it.
        hasOpenTabLeft = hasOpenTabLeft || (!isShown && button->IsActive());
    }
    for (const auto& [place, tab, button] : tabs) {
        if (tab->Feature != 0) {
            button->ShowLock();
        }
    }
    if (hasOpenTabLeft) {
        OnHomeButtonClicked();
    }
}

void LobbyScreenView::OpenTab(std::string_view tabName) {
    if (tabName == "events") {
        OnEventsButtonClicked();
    } else if (tabName == "achievements") {
        OnAchievementsButtonClicked();
    } else if (tabName == "shop") {
        OnShopTabButtonClicked();
    } else if (tabName == "cosmetics") {
        OnCosmeticsButtonClicked();
    } else if (tabName == "teams") {
        OnTeamsButtonClicked();
    } else {
        OnHomeButtonClicked();
    }
}

void LobbyScreenView::OnShown(bool back) {
    ScreenView::OnShown(back);
    if (ServiceLocator::UI->IsDialogOpen() || CheckHomeContent()) {
        return;
    }
    if (!TryStartScript()) {
        WrapErrors(TabContainer->ActiveTab()->Contents->PromptInterstitial());
    }
}

bool LobbyScreenView::TryStartScript() {
    if (Tutorial::LookForAndStartScripts(game::LobbyScreenContext)) {
        Stats::Count(StatsAction::ftue_view_main_lobby);
        return true;
    }
    if (HomeTabButton->IsActive()) {
        for (const std::function<bool()>* lesson : LobbyHomeLessons.InOrder()) {
            if ((*lesson)()) {
                return true;
            }
        }
    }
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        const TabButton* button = tab->TryStartLesson ? BarButton(tab->Button) : nullptr;
        if (button && !button->IsActive() && tab->TryStartLesson()) {
            return true;
        }
    }
    return false;
}

bool LobbyScreenView::OnEscapePressed() {
    if (HomeTabButton->IsActive()) {
        return false;
    }
    OnHomeButtonClicked();
    return true;
}

void LobbyScreenView::Subscribe() {
    ScreenView::Subscribe();
    TabContainer->OnActiveTabChanged.Subscribe(this, &LobbyScreenView::OnActiveTabChanged);
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(this, &LobbyScreenView::ShowUnlockedTabs);
    ServiceLocator::ViewEvents->Subscribe<game::RemoteConfigUpdatedViewEvent>(this,
                                                                              &LobbyScreenView::OnRemoteConfigUpdated);
    // A claim, a score or a task seen changes a count at once, whichever tab is open.
    GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(
        this, &LobbyScreenView::UpdateBadgesThatFollowCommands);
}

void LobbyScreenView::Unsubscribe() {
    ScreenView::Unsubscribe();
    TabContainer->OnActiveTabChanged.Unsubscribe(this);
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    }
    if (ServiceLocator::ViewEvents) {
        ServiceLocator::ViewEvents->Unsubscribe<game::RemoteConfigUpdatedViewEvent>(this);
    }
}

void LobbyScreenView::OnHomeButtonClicked() {
    HomeTabButton->OnClicked();
    WrapErrors(UpdateTabBadges());
}

void LobbyScreenView::OpenFrom(TabButton& button, std::string source) {
    if (auto* content = dynamic_cast<SourcedTabContent*>(button.Contents.Get())) {
        content->StatsSource = std::move(source);
    }
    button.OnClicked();
}

void LobbyScreenView::OnLeaguesButtonClicked(std::string source) {
    OpenFrom(*LeaguesTabButton, std::move(source));
}

void LobbyScreenView::OnAlbumEventExpired() {
    OnHomeButtonClicked();
    AlbumTabButton->SetActive(false);
}

void LobbyScreenView::OnActiveTabChanged() {
    WrapErrors(UpdateTabBadges());
    CheckHomeContent();
}

bool LobbyScreenView::CheckHomeContent() const {
    return _offeredHome && _offeredHome->Check && HomeTabButton->IsActive() && HomeTabButton->Contents &&
           _offeredHome->Check(*HomeTabButton->Contents);
}

void LobbyScreenView::OnRemoteConfigUpdated() {
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (tab->OnRemoteConfigUpdated) {
            tab->OnRemoteConfigUpdated();
        }
    }
    WrapErrors(UpdateTabBadges());
}

Task<> LobbyScreenView::UpdateTabBadges() {
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (!tab->UpdateBadge) {
            continue;
        }
        if (TabButton* button = BarButton(tab->Button)) {
            co_await tab->UpdateBadge(*button);
        }
    }
}

void LobbyScreenView::UpdateBadgesThatFollowCommands() {
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (TabButton* button = tab->BadgeFollowsCommands ? BarButton(tab->Button) : nullptr) {
            WrapErrors(tab->UpdateBadge(*button));
        }
    }
}

} // namespace glimmer
