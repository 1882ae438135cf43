#pragma once

#include "engine/animation/Ease.h"
#include "engine/core/Task.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <vector>

namespace glimmer {

struct TweenState;

enum class LoopType { Restart, Yoyo };

/// A handle to a running animation. It starts with the next update, reads its start value once its delay is over, and
/// is killed when its target is destroyed. Awaiting it waits until it completes or is killed, so no flow is left
/// hanging. Durations are seconds.
class Tween {
public:
    static constexpr int Endless = -1;

    /// No tween; it may be killed and awaited like a finished one.
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}

    /// `OutQuad` unless set.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;

    /// Not called for a tween that is killed, so it may use the target.
    Tween OnComplete(std::function<void()> callback) const;

    bool IsActive() const;
    /// With its delay and loops.
    float Duration() const;

    void Kill() const;
    /// Jumps to the end. An endless tween is only killed.
    void Complete() const;

    Task<> Finished() const;
    auto operator co_await() const { return Finished().operator co_await(); }

protected:
    friend class Sequence;

    std::shared_ptr<TweenState> _state;
};

/// Tweens, pauses and callbacks on one time line. A tween that is added belongs to the sequence from then on.
class Sequence : public Tween {
public:
    explicit Sequence(const Object& target);

    Sequence Append(const Tween& tween) const;
    /// Starts together with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float at, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
};

namespace Tweens {

/// The general form: `apply` gets values from `from` to `to` for as long as `target` lives.
Tween Value(const Object& target, float from, float to, float duration, std::function<void(float)> apply);

Tween AnchoredPosition(GameObject& target, Vector2 to, float duration);
Tween AnchoredX(GameObject& target, float to, float duration);
Tween AnchoredY(GameObject& target, float to, float duration);
Tween LocalPosition(GameObject& target, Vector2 to, float duration);
Tween WorldPosition(GameObject& target, Vector2 to, float duration);
Tween WorldX(GameObject& target, float to, float duration);
Tween WorldY(GameObject& target, float to, float duration);

/// Along a smooth curve from where it is through the world positions.
Tween Path(GameObject& target, std::vector<Vector2> waypoints, float duration);

Tween Size(GameObject& target, Vector2 to, float duration);
Tween Scale(GameObject& target, float to, float duration);
Tween AxisScale(GameObject& target, Vector2 to, float duration);
/// Turns the whole way, however many circles that is.
Tween Rotation(GameObject& target, float toDegrees, float duration);
Tween Fade(GameObject& target, float toAlpha, float duration);

/// A number or a colour that the layout declares.
Tween Property(GameObject& target, const char* name, float to, float duration);
Tween Property(GameObject& target, const char* name, Color to, float duration);

/// A punch adds `punch` and swings back to the start, `vibrato` swings a second and at least one. `elasticity` is how
/// far, from 0 to 1, it swings past the start.
Tween PunchScale(GameObject& target, float punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(GameObject& target, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(GameObject& target, float degrees, float duration, int vibrato = 10, float elasticity = 1);
Tween Shake(GameObject& target, Vector2 strength, float duration, int vibrato = 10);

/// Kills, or completes, every tween of the target.
void Kill(const Object& target, bool complete = false);
void KillAll();

} // namespace Tweens
} // namespace glimmer
