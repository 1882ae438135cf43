/*
 * Holds what a tab opens and passes clicks on to its container. `Init` ties the button to the
 * container and the content to the button; a click then asks the container to switch by name, and
 * the container calls back into `Contents` and `ShowAsActive`. The content is either there already
 * or made by a stored function on first use.
 */
#include "ui/widgets/tabs/TabButton.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace glimmer {
namespace {
constexpr Logger Log{"TabButton"};
} // namespace

GLIMMER_SCRIPT(TabButton);

void TabButton::Awake() {
    TabName = Get<std::string>("tabName");
    _contents = _layoutContents;
}

void TabButton::Init(TabContainer& container) {
    Container = &container;
    if (_contents) {
        _contents->Init(*this);
    }
    SafeSetActive(Tooltip, false);
    ShowLock();
}

TabContent* TabButton::Contents() {
    if (!_contents && _makeContents) {
        // The maker is emptied before it runs, so it is called at most once, and a failure is not
        // tried again.
        _contents = std::exchange(_makeContents, {})();
        if (!_contents) {
            Log.Error("The tab {} could not make what it opens", TabName);
        } else if (Container) {
            // As the container's `Init` leaves the contents that it finds.
            _contents->Init(*this);
            _contents->SetActive(false);
        }
    }
    return _contents.Get();
}

void TabButton::SetContents(Ref<TabContent> contents) {
    _contents = std::move(contents);
    _makeContents = {};
}

void TabButton::MakeContentsWhenAsked(std::function<Ref<TabContent>()> make) {
    // Dropped because `Contents` turns to the maker only while there is no content.
    _contents = nullptr;
    _makeContents = std::move(make);
}

void TabButton::ShowLock() {
    if (LockedMark && LockedMark->ActiveSelf() != IsLocked()) {
        LockedMark->SetActive(IsLocked());
    }
}

bool TabButton::IsLocked() const {
    // Without a feature, which is an id of 0, the button is never locked.
    return _featureEtid > 0 && !Feature::IsUnlocked(_featureEtid);
}

void TabButton::SetLabel(const std::string& label) {
    SafeSetText(Labels, label);
}

void TabButton::ShowAsActive(bool isActive) {
    ActiveState->SetActive(isActive);
    InactiveState->SetActive(!isActive);
}

void TabButton::OnClicked() {
    // Comes before every other check, so an override also gets clicks on active and locked tabs.
    if (ClickOverrideHandler) {
        ClickOverrideHandler(this);
        return;
    }
    if (IsActive()) {
        return;
    }
    // The lock stops a click only if there is a tooltip to explain it; without one the tab opens.
    if (Tooltip && IsLocked()) {
        const auto& feature = GameState::Player->RequireEntityTemplate(_featureEtid).components().feature();
        WrapErrors(PopTooltip(Loc::alize(feature.locked_tooltip_loc())));
        return;
    }
    Log.Info("Setting {} active", TabName);
    Container->SetTabActive(TabName);
}

// The text is taken by value, as the coroutine can still be running after the caller's string has
// gone.
Task<> TabButton::PopTooltip(std::string text) {
    if (Tooltip) {
        co_await Tooltip->ShowAsync(std::move(text));
    }
}

} // namespace glimmer
