#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct DailyChallengeHelpDialogParameters {
    /// The calendar form, whose help also tells the times that earn each star.
    bool IsMeta = false;
};

/// How the daily challenge is played. It answers true once closed.
class DailyChallengeHelpDialog final : public Dialog<DailyChallengeHelpDialogParameters, bool> {
public:
    static constexpr auto kSeenFlag = "daily_challenge_help_seen";

    /// In the form that the player has.
    static Task<bool> Display();
    static Task<bool> Display(bool isMeta);
    static bool HasSeen();

private:
    void Show() override;

    Element<TextLabel> OneStarTimeLabel{this, "oneStarTime", Presence::Optional};
    Element<TextLabel> TwoStarTimeLabel{this, "twoStarTime", Presence::Optional};
    Element<TextLabel> ThreeStarTimeLabel{this, "threeStarTime", Presence::Optional};
    Tap _ok{this, "okButton", &DailyChallengeHelpDialog::Close};
};

} // namespace glimmer
