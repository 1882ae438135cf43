#include "base/Installation.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/motd/MOTDHUDButton.h"

namespace glimmer {

void InstallMessagesOfTheDay(Installation& /*install*/) {
    FeatureBarButtons::Offer<MOTDHUDButton>({
        .Slot = FeatureBarSlot::News,
        .Layout = MOTDHUDButton::Layout,
        .Init = [](MOTDHUDButton& button) { button.Render(); },
        .IsShown = &MOTDHUDButton::HasMessages,
        .Refresh = [](MOTDHUDButton& button) { button.Render(); },
    });
}

} // namespace glimmer
