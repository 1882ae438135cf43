/*
 * Explains the daily challenge to the player and remembers that it did. Display picks the layout
 * by the player's form, or by the form the caller names; Show then marks the help as seen through
 * SeenFlag, which HasSeen asks later, and writes the star times into whichever labels exist.
 */
#pragma once

#include "base/GameState.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "engine/ui/TextLabel.h"
#include "game/daily/DailyChallengeManager.h"
#include "player/Player.h"
#include "ui/dialogs/SeenFlag.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

// Display reads the choice to pick the layout; Show does not look at it and goes by the labels
// that it finds.
struct DailyChallengeHelpDialogParameters {
    /// The calendar form, whose help also tells the times that earn each star.
    bool IsMeta = false;
};

/// How the daily challenge is played. It answers true once closed.
class DailyChallengeHelpDialog final : public Dialog<DailyChallengeHelpDialogParameters, bool> {
public:
    // Show sets this key and HasSeen reads it, so both must use the same one. With another key,
    // HasSeen would answer false to players who have already seen the help, until it is shown
    // again.
    static constexpr auto kSeenFlag = "daily_challenge_help_seen";

    /// In the form that the player has.
    static Task<bool> Display() { return Display(DailyChallengeManager::IsCalendarForm(*GameState::Player)); }
    static Task<bool> Display(bool isMeta) {
        return Open({isMeta ? "UI/Dialogs/DailyChallengeTimerHelpDialog" : "UI/Dialogs/DailyChallengeHelpDialog"},
                    {isMeta}, /*defaultOutcome=*/true);
    }
    static bool HasSeen() { return SeenFlag::IsSet(kSeenFlag); }

private:
    // Zero goes through the same format as the limits, so the start of the three-star range looks
    // like the other times.
    static std::string Digital(int seconds) {
        return StringUtils::FormatTimeDigitalTwoParts(TimeSpan::FromSeconds(seconds));
    }

    void Show() override {
        SeenFlag::Set(kSeenFlag);
        const game::DailyMetaTuning& tuning =
            DailyChallengeManager::DailyChallengeComponent(*GameState::Player).daily_meta_tuning();
        // Each limit is used twice, as the end of one range and the start of the next, so a change
        // in the tuning moves both labels together and leaves no gap between them.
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

    // The three labels are optional because a layout may lack them; Show tests each one before
    // writing to it.
    Element<TextLabel> OneStarTimeLabel{this, "oneStarTime", Presence::Optional};
    Element<TextLabel> TwoStarTimeLabel{this, "twoStarTime", Presence::Optional};
    Element<TextLabel> ThreeStarTimeLabel{this, "threeStarTime", Presence::Optional};
    // The button closes without giving a result, so the answer is the default outcome passed to
    // Open.
    Tap _ok{this, "okButton", &DailyChallengeHelpDialog::Close};
};
GLIMMER_SCRIPT(DailyChallengeHelpDialog);

} // namespace glimmer
