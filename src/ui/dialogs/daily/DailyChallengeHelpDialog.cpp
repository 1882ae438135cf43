/*
 * Opens the daily challenge help in one of two layouts and fills in the times that earn three, two
 * and one star. The times come from the challenge's tuning, and a label is filled only where the
 * layout has it, so one Show serves both layouts.
 */
#include "ui/dialogs/daily/DailyChallengeHelpDialog.h"

#include "base/GameState.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "game/daily/DailyChallengeManager.h"
#include "player/Player.h"
#include "ui/dialogs/SeenFlag.h"

namespace glimmer {
namespace {

std::string Digital(int seconds) {
    return StringUtils::FormatTimeDigitalTwoParts(TimeSpan::FromSeconds(seconds));
}

} // namespace

GLIMMER_SCRIPT(DailyChallengeHelpDialog);

Task<bool> DailyChallengeHelpDialog::Display() {
    return Display(DailyChallengeManager::IsCalendarForm(*GameState::Player));
}

Task<bool> DailyChallengeHelpDialog::Display(bool isMeta) {
    // The outcome is true from the start, so closing without setting a result still answers true.
    return Open({isMeta ? "UI/Dialogs/DailyChallengeTimerHelpDialog" : "UI/Dialogs/DailyChallengeHelpDialog"}, {isMeta},
                /*defaultOutcome=*/true);
}

bool DailyChallengeHelpDialog::HasSeen() {
    return SeenFlag::IsSet(kSeenFlag);
}

void DailyChallengeHelpDialog::Show() {
    // Set on showing rather than on closing, so the help counts as seen however the player leaves
    // it.
    SeenFlag::Set(kSeenFlag);
    const game::DailyMetaTuning& tuning =
        DailyChallengeManager::DailyChallengeComponent(*GameState::Player).daily_meta_tuning();
    // With limits of 60 and 120 seconds, the three-star label runs from 0 to 60 seconds, the
    // two-star label from 60 to 120, and the one-star label gets 120 as its only time.
    const std::string threeStars = Digital(tuning.time_limit_3_stars_seconds());
    const std::string twoStars = Digital(tuning.time_limit_2_stars_seconds());
    if (ThreeStarTimeLabel) {
        ThreeStarTimeLabel->SetText(
            Loc::alize("daily_challenge_timer_help_time", {{"time1", Digital(0)}, {"time2", threeStars}}));
    }
    if (TwoStarTimeLabel) {
        TwoStarTimeLabel->SetText(
            Loc::alize("daily_challenge_timer_help_time", {{"time1", threeStars}, {"time2", twoStars}}));
    }
    if (OneStarTimeLabel) {
        OneStarTimeLabel->SetText(Loc::alize("daily_challenge_timer_help_last_time", {{"time1", twoStars}}));
    }
}

} // namespace glimmer
