/*
 * Offers the teams feature to three places in the lobby: a tab, a button in the feature bar's team
 * slot, and a tutorial among the home screen's automatic dialogs. Much of what is handed over is
 * callbacks, so the feature's unlock state is read when they run and is not fixed at install time.
 */
#include "base/Feature.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/teams/TeamHUDButton.h"
#include "ui/teams/TeamsTutorialDialog.h"
#include "ui/widgets/tabs/TabButton.h"

namespace glimmer {

void InstallTeamScreens(Installation& /*install*/) {
    LobbyTabs.Offer("Teams",
                    {.Name = "teams",
                     .Emoji = "👥",
                     .Key = "General/tab_teams",
                     .Page = "UI/Teams/TeamsTab",
                     .StartsInBar = false,
                     .PageWaitsToOpen = true,
                     .Feature = KnownETs::FeatureTeams,
                     .Init = [](TabButton& button) { button.SetActive(Feature::IsUnlocked(KnownETs::FeatureTeams)); },
                     .IsInBar = [] { return Feature::IsUnlocked(KnownETs::FeatureTeams); },
                     .UpdateBadge =
                         [](TabButton& button) {
                             // This tab's button shows no count, so an update just hides the
                             // badge's container. Nothing has to be waited for, hence the task
                             // that is already complete.
                             button.BadgeContainer->SetActive(false);
                             return CompletedTask();
                         }});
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
