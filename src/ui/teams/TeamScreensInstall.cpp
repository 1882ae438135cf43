#include "base/Installation.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/teams/TeamHUDButton.h"

namespace glimmer {

void InstallTeamScreens(Installation& /*install*/) {
    FeatureBarButtons::Offer<TeamHUDButton>({
        .Slot = FeatureBarSlot::Team,
        .Layout = TeamHUDButton::Layout,
        .Init = [](TeamHUDButton& button) { button.Init(); },
        .Refresh = [](TeamHUDButton& button) { button.Render(); },
    });
}

} // namespace glimmer
