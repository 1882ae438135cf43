#pragma once

#include "base/localization/LocalizationSheet.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// A bubble that pops up with a short text and goes by itself.
class Tooltip final : public Behaviour {
public:
    /// While a show is running, this only changes its text.
    Task<> ShowAsync(std::string text);
    void Show(const std::string& text) { WrapErrors(ShowAsync(text)); }
    void ShowLocKey(std::string_view locKey) { ShowLocKey(LocalizationSheet::General, locKey); }
    void ShowLocKey(LocalizationSheet::Enum locSheet, std::string_view locKey);
    /// Does not end a running show.
    void Hide() { SetActive(false); }

private:
    /// What pops in and out. Without it the bubble just appears.
    Element<> TooltipCanvasGroup{this, "tooltipCanvasGroup", Presence::Optional};
    Element<TextLabel> TooltipText{this, "tooltipText", Presence::Optional};
    bool _isShowing = false;
};

/// Marks something as new until the player flag that its layout names is set.
class NewBadgeWidget final : public Behaviour {
public:
    void Setup();
    Task<> SetSeen() { return StoreFlag(1); }
    Task<> ClearFlag() { return StoreFlag(0); }

private:
    void Start() override { Setup(); }
    Task<> StoreFlag(int value);

    Element<> NewBadgeObject{this, "newBadgeObject"};
    Tap _control{this, "control", &NewBadgeWidget::SetSeen, Presence::Optional};
};

} // namespace glimmer
