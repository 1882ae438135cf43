#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// The kit's `AnimatedLabel`. Its animation runs the layout's `progress` from 0 to 1; what that looks like is up to
/// the layout. With `beginOnStart` it plays by itself, once.
class AnimatedTextLabel final : public TextLabel {
public:
    /// For after a change of its text.
    void TriggerAnimIfRelevant() override;
    void SkipAnimation();
    void PlayImmediate();

    // Both wait for the end of the frame.
    Task<> BeginTrigger();
    Task<> BeginSnapToEnd();

private:
    void Start() override;
    bool BeginsOnStart() const { return Get<bool>("beginOnStart"); }

    Tween _animation;
};

/// Rocks or pulses objects every few seconds, to draw the eye. See `Jiggler.qml` for the settings.
class Jiggler final : public Behaviour {
public:
    void JiggleNow();
    void DoBackAndForth(GameObject& object) const;
    void DoPulseScale(GameObject& object) const;

private:
    void OnEnable() override;
    void Update() override;
    float Quarter() const { return Setting<float>("jiggleDuration") / 4; }

    Elements<> BackAndForth{this, "backAndForth"};
    Elements<> Scale{this, "scale"};
    double LastJiggleTime = 0;
};

/// A banner that drops in from above, stays a moment and fades.
class ErrorBanner final : public Behaviour {
public:
    /// Starts over if it is showing.
    void Display();

private:
    std::optional<Vector2> InitialPosition;
    Tween ActiveTween;
};

} // namespace glimmer
