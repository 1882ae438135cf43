/*
 * Adds an "Achievements" entry to the common developer tools, which opens the debug achievements
 * dialog when it is chosen.
 */
#include "base/Installation.h"
#include "ui/achievements/DebugAchievementsDialog.h"
#include "ui/developer/DeveloperToolOffers.h"

namespace glimmer {

void InstallAchievementTools(Installation& /*install*/) {
    CommonDeveloperTools.Offer("Achievements",
                               {{"Achievements", [] { WrapErrors(DebugAchievementsDialog::Display()); }}});
}

} // namespace glimmer
