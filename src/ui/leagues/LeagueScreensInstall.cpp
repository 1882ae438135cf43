#include "base/Installation.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/leagues/LeagueHudButton.h"

namespace glimmer {

void InstallLeagueScreens(Installation& /*install*/) {
    FeatureBarButtons::Offer<LeagueHudButton>({
        .Slot = FeatureBarSlot::League,
        .Layout = LeagueHudButton::Layout,
        .Init = [](LeagueHudButton& button) { button.Init(); },
        .IsShown = &LeagueHudButton::IsShown,
        .Refresh = [](LeagueHudButton& button) { button.Render(); },
    });
}

} // namespace glimmer
