#include "base/Installation.h"
#include "ui/achievements/DebugAchievementsDialog.h"

namespace glimmer {

void InstallAchievementTools(Installation& /*install*/) {
    OfferedTools::Offer("achievements", {{"Achievements", [] { WrapErrors(DebugAchievementsDialog::Display()); }}});
}

} // namespace glimmer
