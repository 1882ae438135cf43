#pragma once

#include "common/DateTime.h"
#include "engine/core/Event.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

namespace game {
class TurnProgressChestState;
}

namespace glimmer {

/// The meter of the chest that the points of the day's turns fill: `ChestMeter.qml`. After the day's last chest it
/// counts down to the next day.
class TurnProgressChestView final : public Behaviour {
public:
    void Render();
    void Show();
    void Hide() { SetActive(false); }
    bool IsShowingTimer() const;
    /// Pulses, and fills up to the player's progress. The text stays as it is until `Render`.
    Task<> AnimateTurnProgress();
    Task<> OnTapped();

    /// The help that a tap opened has closed.
    Event<> ChestHelpDialogClosed;

private:
    void Update() override { Tick(); }
    void RenderToday(const game::TurnProgressChestState& state);
    void RenderChest(const std::string& chestType);
    void RenderProgress(int progress, int threshold);
    void Tick();
    void UpdateTimer();
    float RestingScale() const { return Setting("restingScale", 1.f); }

    struct Meter : LayoutStates<Meter> {
        static constexpr State Progress{"chest"}, Timer{"timer"};
    };
    struct Countdown : LayoutStates<Countdown> {
        static constexpr State Time{"timer"}, Soon{"soon"};
    };

    /// By the chest's type, or the timer's icon.
    Element<StateSwitch> ChestIconSwitch{this, "chestIconSwitch"};
    Element<TextLabel> ProgressText{this, "progressText"};
    Element<> ProgressSlider{this, "progressSlider"};
    Switch<Meter> TimerContainerSwitch{this, "timerContainerSwitch"};
    Switch<Countdown> TimerSwitch{this, "timerSwitch"};
    Element<TextLabel> TimerText{this, "timerText"};
    Tap _button{this, "button", &TurnProgressChestView::OnTapped};

    double _lastTick = std::numeric_limits<double>::lowest();
    /// Local time.
    DateTime _timerExpiry;
};

} // namespace glimmer
