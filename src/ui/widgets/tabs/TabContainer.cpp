/*
 * Keeps one tab's content showing at a time. `Awake` collects the layout's buttons and others may
 * be added after it; `Init` then indexes them by name, hides their contents and opens the first
 * choice. Later switches go through `SetTabActive`, which relies on that index, so a tab added
 * after `Init` cannot be opened until `Init` runs again.
 */
#include "ui/widgets/tabs/TabContainer.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {
constexpr Logger Log{"TabContainer"};
} // namespace

GLIMMER_SCRIPT(TabContainer);

void TabContainer::Awake() {
    for (TabButton* button : _layoutButtons) {
        // The sample sits in the same row, and would otherwise become a tab of its own.
        if (button != TabButtonPrefab.Get()) {
            _tabButtons.emplace_back(button);
        }
    }
}

void TabContainer::Init(const std::string& initialTab) {
    IndexTabs();
    for (const Ref<TabButton>& button : _tabButtons) {
        button->Init(*this);
        // Asks for made contents only, as `Contents` would build every waiting tab here.
        if (TabContent* const contents = button->MadeContents()) {
            contents->SetActive(false);
        }
    }
    if (!initialTab.empty()) {
        SetTabActive(initialTab);
    } else {
        // There must be at least one button by now, as `at` throws on an empty list.
        SetTabActive(DefaultTab ? DefaultTab->TabName : _tabButtons.at(0)->TabName);
    }
}

void TabContainer::IndexTabs() {
    _tabNameToTabs.clear();
    for (const Ref<TabButton>& button : _tabButtons) {
        // On a duplicate the later button takes the name, while both stay in the row.
        if (!_tabNameToTabs.insert_or_assign(button->TabName, button).second) {
            Log.Error("Duplicate tab name {}", button->TabName);
        }
    }
}

void TabContainer::SetTabActive(const std::string& name) {
    const auto found = _tabNameToTabs.find(name);
    if (found == _tabNameToTabs.end()) {
        Log.Error("Unknown tab name {}", name);
        return;
    }
    const Ref<TabButton> tab = found->second;
    // Both tests are needed: after another `Init` the active tab is still remembered but its
    // content is hidden, so it has to be displayed again.
    if (tab == _activeTab && tab->IsActive()) {
        return;
    }
    // Fetched before anything changes, so if it cannot be made the current tab stays as it is.
    TabContent* const contents = tab->Contents();
    if (!contents) {
        return;
    }
    if (TabContent* const shown = _activeTab ? _activeTab->MadeContents() : nullptr) {
        shown->Hide();
    }
    _activeTab = tab;
    for (const Ref<TabButton>& button : _tabButtons) {
        button->ShowAsActive(button == tab);
    }
    contents->Display();
    // Raised last, so listeners find the new tab both active and displayed.
    OnActiveTabChanged.Raise(tab);
}

Ref<TabButton> TabContainer::AddTab(const std::string& tabName, const std::string& tabLabel, GameObject& content,
                                    const game::AssetRef& buttonPrefab) {
    const Ref<TabButton> button =
        ServiceLocator::AssetManager->CreateAsset<TabButton>(buttonPrefab, *TabButtonContainer);
    const Ref<TabContent> existing = content.GetComponent<TabContent>();
    button->TabName = tabName;
    button->SetContents(existing ? existing : content.AddComponent<TabContent>());
    button->SetLabel(tabLabel);
    button->SetActive(true);
    _tabButtons.push_back(button);
    SafeSetActive(TabButtonPrefab, false);
    return button;
}

} // namespace glimmer
