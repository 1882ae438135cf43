#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/tuning_solo.pb.h"

namespace game {
class DailyChallengeGameState;
}

namespace glimmer {

/// The time that a day of the calendar form has been played, and the stars that the time still earns. The stars pulse
/// for the last seconds before one is lost.
class DailyChallengeMetaTimerView final : public Behaviour {
public:
    static constexpr int NoFurtherDrop = -1;

    /// Binds the view to a day of the record. A day that the record lacks shows no time played.
    void Init(int dayIndex);
    /// With the seconds of the stretch of play that is open.
    void OnUpdate(float secondsPlayed);
    void RenderTimer(float additionalSeconds);
    void RenderRewards();

    int Rating() const { return _rating; }
    bool IsPulsing() const { return _pulseTweener.IsActive(); }

private:
    /// Null for a day that the record lacks.
    const game::DailyChallengeGameState* Day() const;
    void OnTimerTapped();

    Element<TextLabel> TimerText{this, "timerText"};
    Elements<> StarsFilled{this, "starsFilled"};
    Element<> StarsContainer{this, "stars"};
    Tap _timerButton{this, "timerButton", &DailyChallengeMetaTimerView::OnTimerTapped};
    float StarsContainerRestingScale = 1;

    int _nextStarUpdateMs = NoFurtherDrop;
    int _lastPlayedMs = 0;
    int _rating = 0;
    int _dayIndex = -1;
    game::DailyMetaTuning _starTuning;
    Tween _pulseTweener;
    bool _hasEnteredLowMode = false;
};

} // namespace glimmer
