#pragma once

#include "ui/widgets/tabs/TabButton.h"

namespace game {
class AssetRef;
}

namespace glimmer {

/// Shows one of several contents behind a row of buttons: `TabBar.qml`, or any layout with a `tabButtonContainer`.
class TabContainer final : public Behaviour {
public:
    /// For each showing. Without a name it opens the default tab, or else the first.
    void Init(const std::string& initialTab = {});
    void SetTabActive(const std::string& name);
    /// Call `Init` once all tabs are added. A `content` that is no `TabContent` becomes a plain one.
    Ref<TabButton> AddTab(const std::string& tabName, const std::string& tabLabel, GameObject& content,
                          const game::AssetRef& buttonPrefab);

    /// Takes a button that its owner made in the container's row, after those of the layout. Call `Init` after.
    void Add(TabButton& button) { _tabButtons.emplace_back(&button); }

    /// Missing before the first `Init`.
    Ref<TabButton> ActiveTab() const { return _activeTab; }
    const std::vector<Ref<TabButton>>& TabButtons() const { return _tabButtons; }

    Event<Ref<TabButton>> OnActiveTabChanged;

private:
    void Awake() override;
    void IndexTabs();

    Element<> TabButtonContainer{this, "tabButtonContainer"};
    Element<TabButton> DefaultTab{this, "defaultTab", Presence::Optional};
    /// A sample in the layout, which the first added tab replaces.
    Element<TabButton> TabButtonPrefab{this, "tabButtonPrefab", Presence::Optional};
    Elements<TabButton> _layoutButtons{this, "tabButtonContainer"};
    std::vector<Ref<TabButton>> _tabButtons;
    std::map<std::string, Ref<TabButton>> _tabNameToTabs;
    Ref<TabButton> _activeTab;
};

} // namespace glimmer
