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
    Contents = _layoutContents;
}

void TabButton::Init(TabContainer& container) {
    Container = &container;
    Contents->Init(*this);
    SafeSetActive(Tooltip, false);
    ShowLock();
}

void TabButton::ShowLock() {
    if (LockedMark && LockedMark->ActiveSelf() != IsLocked()) {
        LockedMark->SetActive(IsLocked());
    }
}

bool TabButton::IsLocked() const {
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
    if (ClickOverrideHandler) {
        ClickOverrideHandler(this);
        return;
    }
    if (IsActive()) {
        return;
    }
    if (Tooltip && IsLocked()) {
        const auto& feature = GameState::Player->RequireEntityTemplate(_featureEtid).components().feature();
        WrapErrors(PopTooltip(Loc::alize(feature.locked_tooltip_loc())));
        return;
    }
    Log.Info("Setting {} active", TabName);
    Container->SetTabActive(TabName);
}

Task<> TabButton::PopTooltip(std::string text) {
    if (Tooltip) {
        co_await Tooltip->ShowAsync(std::move(text));
    }
}

} // namespace glimmer
