#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "ui/widgets/Tooltip.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

class TabContainer;

/// One button of a `TabContainer`. Its layout gives it a `tabName` and its `contents`: see `TabButton.qml`.
class TabButton final : public Behaviour {
public:
    void Init(TabContainer& container);
    /// While this feature is locked, a button with a tooltip explains why instead of opening.
    void SetFeature(int etid) { _featureEtid = etid; }
    bool IsLocked() const;
    /// Shows the lock as it is now.
    void ShowLock();
    void SetLabel(const std::string& label);
    /// Whether its content shows, whatever the container holds for its active tab.
    bool IsActive() const { return _contents && _contents->ActiveSelf(); }
    void ShowAsActive(bool isActive);
    void OnClicked();
    Task<> PopTooltip(std::string text);

    /// What the button opens. One that waits to be made (`MakeContentsWhenAsked`) is made now, and initialised at
    /// once if the button has been; null only if it could not be made.
    TabContent* Contents();
    /// Null while it waits to be made.
    TabContent* MadeContents() const { return _contents.Get(); }
    void SetContents(Ref<TabContent> contents);
    /// Leaves the content unmade until something asks for it, as a page that stays hidden costs as much to make as
    /// one that shows. For a content whose `Init` acts on the content alone.
    void MakeContentsWhenAsked(std::function<Ref<TabContent>()> make);

    std::string TabName;
    Ref<TabContainer> Container;
    /// Replaces all that a click does.
    std::function<void(Ref<TabButton>)> ClickOverrideHandler;
    // For the bar's owner to show and fill.
    Element<> BadgeContainer{this, "badgeContainer", Presence::Optional};
    Element<TextLabel> BadgeText{this, "badgeText", Presence::Optional};

private:
    void Awake() override;

    Element<> ActiveState{this, "activeState"};
    Element<> InactiveState{this, "inactiveState"};
    Element<> LockedMark{this, "lockedMark", Presence::Optional};
    Elements<TextLabel> Labels{this, "labels", Presence::Optional};
    Element<glimmer::Tooltip> Tooltip{this, "tooltip", Presence::Optional};
    Element<TabContent> _layoutContents{this, "contents", Presence::Optional};
    Tap _button{this, "button", &TabButton::OnClicked};
    int _featureEtid = 0;
    Ref<TabContent> _contents;
    std::function<Ref<TabContent>()> _makeContents;
};

} // namespace glimmer
