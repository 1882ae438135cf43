#include "base/Installation.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/teams/TeamHUDButton.h"
#include "ui/teams/TeamsTutorialDialog.h"

namespace glimmer {

void InstallTeamScreens(Installation& /*install*/) {
    FeatureBarButtons::Offer<TeamHUDButton>({
        .Slot = FeatureBarSlot::Team,
        .Layout = TeamHUDButton::Layout,
        .Init = [](TeamHUDButton& button) { button.Init(); },
        .Refresh = [](TeamHUDButton& button) { button.Render(); },
    });
    HomeAutoDialogs.Offer("TeamsTutorial", HomeAutoDialog::WhenDue(&TeamsTutorialDialog::ShouldAutoShow,
                                                                   [] { WrapErrors(TeamsTutorialDialog::Display()); }));
}

} // namespace glimmer
