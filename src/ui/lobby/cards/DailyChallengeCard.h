#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/widgets/StateSwitch.h"

namespace glimmer {

/// The way into the daily challenge, with the player's streak and today's progress.
class DailyChallengeCard final : public Behaviour {
public:
    static bool UsesCalendar();

    void Render(bool mayShowProgress);

private:
    void RenderProgress(float ratio);
    void OnPlayClicked();

    Element<StateSwitch> MainStateSwitch{this, "mainStateSwitch"};
    Element<TextLabel> StreakLabel{this, "streakLabel"};
    Element<StateSwitch> ProgressSwitch{this, "progressSwitch"};
    Element<> ProgressFill{this, "progressFill"};
    Element<TextLabel> ProgressText{this, "progressText"};
    Tap _card{this, "card", &DailyChallengeCard::OnPlayClicked};
};

} // namespace glimmer
