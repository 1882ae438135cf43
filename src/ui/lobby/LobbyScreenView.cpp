/*
 * Builds the lobby's bar from what features have offered, and decides what it shows and starts.
 * `Init` makes pages and buttons once; `Setup` lets the offered home contents prepare and then
 * picks one; `OnShowing` opens a tab and settles which buttons are in the bar; `OnShown` starts at
 * most one thing, at once or after the last dialog closes. From then on commands, the clock, a
 * change of tab and remote configuration bring the bar and badges up to date. Offers are
 * recognised by their address throughout, so they must stay where they are while the lobby lives.
 */
#include "ui/lobby/LobbyScreenView.h"

#include "base/GameState.h"
#include "base/Places.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "events/ModelEventBus.h"
#include "events/ViewEventBus.h"
#include "game/lobby/LevelMatchManager.h"
#include "player/Player.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"

#include <map>

namespace glimmer {
namespace {

constexpr Logger Log{"LobbyScreenView"};

/// The layout of the bar's buttons.
constexpr std::string_view TabButtonLayout = "UI/Lobby/LobbyTab";
/// The home tab of the level matches.
constexpr std::string_view VariantHomeLayout = "UI/Lobby/LevelMatchesHomeTab";

template <class Offer>
using MadeOffers = std::vector<std::pair<const Offer*, Ref<GameObject>>>;

/// What a layout that is made later than those beside it stands after, to stand where it would have had they all been
/// made at once: the last of them that was made and comes before it in the order.
template <class Offer>
Ref<GameObject> MadeBefore(const Offer& offer, const std::vector<const Offer*>& order, const MadeOffers<Offer>& made) {
    // With Leagues and Events made, Teams goes after Events, as the pages stack Leagues, Events,
    // Teams. If Events is still waiting for its first opening, the answer is Leagues. An offer
    // that failed to be made has a null object and is passed over, as is a null entry in `order`;
    // null comes back when nothing earlier was made.
    Ref<GameObject> before;
    for (const Offer* each : order) {
        if (each == &offer) {
            break;
        }
        const auto found = std::ranges::find(made, each, &std::pair<const Offer*, Ref<GameObject>>::first);
        before = found == made.end() || !found->second ? before : found->second;
    }
    return before;
}

} // namespace

GLIMMER_SCRIPT(LobbyScreenView);

// `dynamic_cast` gives null both for no screen and for a screen of another kind, so callers must
// test the result.
Ref<LobbyScreenView> LobbyScreenView::Active() {
    const Ref<BaseScene> scene = ServiceLocator::UI->ActiveScene;
    return scene ? dynamic_cast<LobbyScreenView*>(scene->GetActiveScreenView().Get()) : nullptr;
}

TabButton* LobbyScreenView::ButtonOf(const LobbyTab& tab) const {
    const auto found = std::ranges::find(_tabs, &tab, &std::pair<const LobbyTab*, Ref<TabButton>>::first);
    return found == _tabs.end() ? nullptr : found->second.Get();
}

TabButton* LobbyScreenView::Tab(std::string_view tabName) const {
    // The home tab is the layout's own and is not among `_tabs`, so it is matched first.
    if (tabName == HomeTabButton->TabName) {
        return HomeTabButton.Get();
    }
    const auto found = std::ranges::find_if(_tabs, [&](const auto& each) { return each.first->Name == tabName; });
    return found == _tabs.end() ? nullptr : found->second.Get();
}

void LobbyScreenView::Init(BaseScene& scene, std::string id) {
    ScreenView::Init(scene, std::move(id));
    MakeOffers();
    // A second pass, so that each tab's `Init` runs when the buttons of all the made tabs exist.
    // `PutsHomeFirst` is looked at after `Init`, which may have changed whether the button is in
    // the bar.
    for (const auto& [tab, button] : _tabs) {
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

void LobbyScreenView::MakeOffers() {
    // The pages stack in their own order, the buttons stand in the bar's.
    Place pages(*TabPagePlace);
    // An entry has three forms: missing when the tab has no page, null for a page that waits to
    // open, and otherwise the page's content. The button loop below tells a waiting page from one
    // without a `TabContent` by `PageWaitsToOpen`, and makes no button for the latter.
    std::map<const LobbyTab*, Ref<TabContent>> contents;
    for (const std::string_view place : LobbyTabPagesInOrder) {
        const LobbyTab* const tab = LobbyTabs.Find(place);
        if (tab && tab->PageWaitsToOpen) {
            contents[tab] = nullptr;
        } else if (const Ref<GameObject> page = tab ? pages.Make(tab->Page) : nullptr) {
            contents[tab] = MadePage(*tab, *page);
        }
    }
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (!contents.contains(tab)) {
            Log.Error("The tab {} has no page, and stays out of the bar", tab->Name);
        }
    }
    Place buttons(*LeftTabButtonPlace);
    for (const std::string_view place : LobbyTabs.PlacesInOrder()) {
        // Tested before the tab is looked up, so the buttons move to the right of home even if no
        // feature offers Achievements. Shop, Leagues and Cosmetics are thus made on the left, and
        // Achievements and the places after it on the right.
        if (place == LobbyTabsRightOfHome) {
            buttons = Place(*RightTabButtonPlace);
        }
        const LobbyTab* const tab = LobbyTabs.Find(place);
        const auto content = tab ? contents.find(tab) : contents.end();
        if (content == contents.end() || (!content->second && !tab->PageWaitsToOpen)) {
            continue;
        }
        Prefab::Properties properties{{"tabName", tab->Name}, {"emoji", tab->Emoji}, {"key", tab->Key}};
        if (!tab->StartsInBar) {
            properties.emplace_back("visible", false);
        }
        const Ref<GameObject> made = buttons.Make(std::string(TabButtonLayout), properties);
        const Ref<TabButton> button = made ? made->GetComponent<TabButton>() : nullptr;
        if (button) {
            made->SetName(tab->Name + "TabButton");
            if (tab->PageWaitsToOpen) {
                // The lambda keeps the bare `this` and the offer's address, so the button must not
                // ask for its contents after the lobby or the offer is gone.
                button->MakeContentsWhenAsked([this, tab] { return MakeWaitingPage(*tab); });
            } else {
                button->SetContents(content->second);
            }
            TabContainer->Add(*button);
            _tabs.emplace_back(tab, button);
        }
    }
}

BaseHomeTabContent* LobbyScreenView::HomeContentOf(const LobbyHomeContent& content) {
    using Made = std::pair<const LobbyHomeContent*, Ref<GameObject>>;
    if (const auto made = std::ranges::find(_homeContents, &content, &Made::first); made != _homeContents.end()) {
        return made->second ? made->second->GetComponent<BaseHomeTabContent>().Get() : nullptr;
    }
    // Contents are made in the order in which they are chosen, which need not be the order of
    // their places, so the new one is put where it belongs among those made already.
    const Ref<GameObject> below = MadeBefore(content, LobbyHomeContents.InOrder(), _homeContents);
    const Ref<GameObject> made = Place(*HomeContentPlace).After(below).Make(content.Layout);
    if (made) {
        made->SetName(content.Element);
    }
    // One that could not be made is not tried again.
    _homeContents.emplace_back(&content, made);
    return made ? made->GetComponent<BaseHomeTabContent>().Get() : nullptr;
}

BaseHomeTabContent* LobbyScreenView::VariantHome() {
    // The flag is set before the attempt, so a layout that fails is not tried again at each setup;
    // the null then sends `ChooseHomeContent` on to the offered contents.
    if (!std::exchange(_wasVariantHomeMade, true)) {
        if (const Ref<GameObject> made = Place(*VariantHomePlace).Make(std::string(VariantHomeLayout))) {
            made->SetName("variantHome");
            _variantHome = made->GetComponent<BaseHomeTabContent>();
        }
    }
    return _variantHome.Get();
}

Ref<TabContent> LobbyScreenView::MadePage(const LobbyTab& tab, GameObject& page) {
    page.SetName(tab.Name + "Tab");
    // `MakeWaitingPage` looks for its neighbours in `_pages`, so a page made late must be recorded
    // here too, or the next one could be stacked wrongly.
    _pages.emplace_back(&tab, &page);
    return page.GetComponent<TabContent>();
}

Ref<TabContent> LobbyScreenView::MakeWaitingPage(const LobbyTab& tab) {
    std::vector<const LobbyTab*> stacking;
    for (const std::string_view place : LobbyTabPagesInOrder) {
        stacking.push_back(LobbyTabs.Find(place));
    }
    const Ref<GameObject> page = Place(*TabPagePlace).After(MadeBefore(tab, stacking, _pages)).Make(tab.Page);
    return page ? MadePage(tab, *page) : nullptr;
}

Task<> LobbyScreenView::Setup(std::any args) {
    // Each preparation is awaited, one after another, before the choice, so `IsChosen` can rely on
    // what `Prepare` has fetched.
    for (const LobbyHomeContent* content : LobbyHomeContents.InOrder()) {
        if (content->Prepare) {
            co_await content->Prepare();
        }
    }
    ChooseHomeContent();
    co_await ScreenView::Setup(std::move(args));
}

void LobbyScreenView::ChooseHomeContent() {
    // Hides every home content made so far, then shows exactly one, so a choice that differs from
    // the last setup's leaves no old content visible beneath it.
    DefaultHomeTabContainer->SetActive(false);
    if (_variantHome) {
        _variantHome->SetActive(false);
    }
    for (const auto& [content, made] : _homeContents) {
        if (made) {
            made->SetActive(false);
        }
    }
    // Cleared before choosing, since `CheckHomeContent` would otherwise go on asking an offer
    // whose content is no longer the home tab's.
    _offeredHome = nullptr;
    BaseHomeTabContent* chosen = nullptr;
    if (LevelMatchManager::IsUnlocked() && VariantHome()) {
        chosen = VariantHome();
    } else {
        for (const LobbyHomeContent* content : LobbyHomeContents.InOrder()) {
            // An offer that is chosen but could not be made does not end the search; the next one
            // is asked, and the default home remains if none succeeds. `IsChosen` is called
            // without a test, so each offer must give it.
            BaseHomeTabContent* const element = content->IsChosen() ? HomeContentOf(*content) : nullptr;
            if (element) {
                chosen = element;
                _offeredHome = content;
                break;
            }
        }
    }
    HomeTabButton->SetContents(chosen ? chosen : DefaultHomeTabContainer.Get());
    HomeTabButton->MadeContents()->SetActive(true);
}

void LobbyScreenView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    TabContainer->Init();
    // The exchange empties the stored name, so it serves one showing. The bar is settled after the
    // tab opens, so an opened tab whose `IsInBar` refuses it is sent back to home by
    // `ShowUnlockedTabs`.
    AutoOpenTab(std::exchange(_autoOpenHomeTab, {}));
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
        if (TabButton* button = tab ? ButtonOf(*tab) : nullptr) {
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
        // A tab with no rule of its own and none replacing it is left alone, so that what
        // `StartsInBar` and `Init` decided stands.
        if (!tab->IsInBar && replacement == tabs.end()) {
            continue;
        }
        // Say that a tab names "Shop" in `Replaces`. While its `IsInBar` holds, or if it has none,
        // Shop gets false even when Shop's own rule holds; once it stops holding, Shop is judged
        // by its own rule again. `Replaces` is compared with the place's name, not the tab's
        // `Name`.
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
    // Going home waits until all buttons and locks are settled, and happens once however many tabs
    // left.
    if (hasOpenTabLeft) {
        OnHomeButtonClicked();
    }
}

void LobbyScreenView::AutoOpenTab(std::string_view tabName) {
    TabButton* const button = Tab(tabName);
    if (button && button != HomeTabButton.Get()) {
        button->OnClicked();
    } else {
        OnHomeButtonClicked();
    }
}

void LobbyScreenView::OnShown(bool back) {
    ScreenView::OnShown(back);
    _showingWaitsForDialogs = ServiceLocator::UI->IsDialogOpen();
    if (!_showingWaitsForDialogs) {
        StartWhatTheShowingStarts();
    }
}

// A showing under a dialog, such as one that a start or the way home opened, starts nothing over it; it starts its
// lesson or the tab's automatic prompts once the last dialog has closed, while the lobby still shows. Otherwise a
// player who meets a dialog at each return would never meet what the lobby has to say.
void LobbyScreenView::OnAllDialogsClosed() {
    // The exchange comes first in the condition, so the pending start is dropped even if another
    // screen is active by now, and later dialogs closing over this showing start nothing.
    if (std::exchange(_showingWaitsForDialogs, false) && Active().Get() == this) {
        StartWhatTheShowingStarts();
    }
}

void LobbyScreenView::StartWhatTheShowingStarts() {
    // The home content is asked before the lessons, and the `||` stops at the first that starts,
    // so two things never start together. The prompts belong to whichever tab is open.
    if (CheckHomeContent() || TryStartScript()) {
        return;
    }
    WrapErrors(TabContainer->ActiveTab()->Contents()->PromptInterstitial());
}

bool LobbyScreenView::TryStartScript() {
    if (HomeTabButton->IsActive()) {
        for (const std::function<bool()>* lesson : LobbyHomeLessons.InOrder()) {
            if ((*lesson)()) {
                return true;
            }
        }
    }
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        // `ButtonOf` also finds a button that is hidden from the bar, so being hidden does not
        // keep a lesson from being asked; `TryStartLesson` has to judge for itself whether it is
        // due.
        const TabButton* button = tab->TryStartLesson ? ButtonOf(*tab) : nullptr;
        if (button && !button->IsActive() && tab->TryStartLesson()) {
            return true;
        }
    }
    return false;
}

bool LobbyScreenView::OnEscapePressed() {
    if (HomeTabButton->IsActive()) {
        // False says that the press was not used here. From another tab the first press goes home,
        // and only the next one gets this answer.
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
    ServiceLocator::UI->OnAllDialogsClosed.Subscribe(this, &LobbyScreenView::OnAllDialogsClosed);
}

void LobbyScreenView::Unsubscribe() {
    ScreenView::Unsubscribe();
    TabContainer->OnActiveTabChanged.Unsubscribe(this);
    // The player and the services may be gone when the lobby is taken down, so each is tested
    // before it is touched.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(this);
    }
    if (ServiceLocator::ViewEvents) {
        ServiceLocator::ViewEvents->Unsubscribe<game::RemoteConfigUpdatedViewEvent>(this);
    }
    if (ServiceLocator::UI) {
        ServiceLocator::UI->OnAllDialogsClosed.Unsubscribe(this);
    }
}

void LobbyScreenView::OnHomeButtonClicked() {
    HomeTabButton->OnClicked();
    // Badges are refreshed here whether or not the click changes the open tab.
    WrapErrors(UpdateTabBadges());
}

void LobbyScreenView::OpenTab(std::string_view tabName, std::string source) {
    TabButton* const button = Tab(tabName);
    if (!button) {
        Log.Error("The bar has no tab {}", tabName);
        return;
    }
    if (auto* content = dynamic_cast<SourcedTabContent*>(button->Contents()); content && !source.empty()) {
        // Must be written before the click, since the content may report its source as soon as it
        // is displayed.
        content->StatsSource = std::move(source);
    }
    button->OnClicked();
}

void LobbyScreenView::OnActiveTabChanged() {
    WrapErrors(UpdateTabBadges());
    CheckHomeContent();
}

bool LobbyScreenView::CheckHomeContent() const {
    // The tests run from left to right: `Check` may start something, so it is reached only when an
    // offered content is in use and the home tab is open.
    return _offeredHome && _offeredHome->Check && HomeTabButton->IsActive() &&
           _offeredHome->Check(*HomeTabButton->MadeContents());
}

void LobbyScreenView::OnRemoteConfigUpdated() {
    // All the tabs take in the new configuration before any badge is refreshed, including tabs
    // that have no button.
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (tab->OnRemoteConfigUpdated) {
            tab->OnRemoteConfigUpdated();
        }
    }
    WrapErrors(UpdateTabBadges());
}

Task<> LobbyScreenView::UpdateTabBadges() {
    // Awaited one at a time in the bar's order, so a slow badge holds back those after it. The
    // clock's and the commands' refreshes start theirs without waiting for one another.
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (!tab->UpdateBadge) {
            continue;
        }
        if (TabButton* button = ButtonOf(*tab)) {
            co_await tab->UpdateBadge(*button);
        }
    }
}

void LobbyScreenView::Update() {
    if (!_clockTicker.Tick()) {
        return;
    }
    // The bar comes first, so badges are refreshed on the tabs as they now stand. A tab that sets
    // `BadgeFollowsClock` or `BadgeFollowsCommands` must also give `UpdateBadge`, as both loops
    // call it without a test, and calling an empty `std::function` throws.
    ShowUnlockedTabs();
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (TabButton* button = tab->BadgeFollowsClock ? ButtonOf(*tab) : nullptr) {
            WrapErrors(tab->UpdateBadge(*button));
        }
    }
}

void LobbyScreenView::UpdateBadgesThatFollowCommands() {
    for (const LobbyTab* tab : LobbyTabs.InOrder()) {
        if (TabButton* button = tab->BadgeFollowsCommands ? ButtonOf(*tab) : nullptr) {
            WrapErrors(tab->UpdateBadge(*button));
        }
    }
}

} // namespace glimmer
