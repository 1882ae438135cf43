#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// The way into the daily challenge, with the player's streak and today's progress.
class DailyChallengeCard final : public Behaviour {
public:
    static bool UsesCalendar();

    void Render(bool mayShowProgress);

private:
    void Update() override;
    void RenderProgress(float ratio);
    void OnPlayClicked();

    struct Streak : LayoutStates<Streak> {
        static constexpr State None{"none"}, Going{"streak"}, Broken{"broken"};
    };
    struct Progress : LayoutStates<Progress> {
        static constexpr State Hidden{"none"}, Shown{"progress"};
    };

    Switch<Streak> MainStateSwitch{this, "mainStateSwitch"};
    Element<TextLabel> StreakLabel{this, "streakLabel"};
    Switch<Progress> ProgressSwitch{this, "progressSwitch"};
    Element<> ProgressFill{this, "progressFill"};
    Element<TextLabel> ProgressText{this, "progressText"};
    Tap _card{this, "card", &DailyChallengeCard::OnPlayClicked};

    /// The day that it was drawn for, to be drawn again as the day turns while it shows; none before it is drawn.
    std::optional<int> _renderedDay;
    bool _mayShowProgress = false;
    /// Real time of the last look at the day.
    double _lastTick = 0;
};

} // namespace glimmer
