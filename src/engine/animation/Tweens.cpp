/*
 * Builds the ready-made tweens from pairs of a getter and a setter. Drive reads the start value
 * when the tween first shows, then sets a value computed from that start and the progress. To
 * blends towards a target value, Along does so for one axis, and Punch adds a wave that dies away
 * to nothing. Value and Path call StartTween themselves, as neither fits a pair of getter and
 * setter.
 */
#include "engine/animation/Tween.h"

#include "engine/internal/TweenState.h"

#include <numbers>

// A tween only runs while its target lives, so the functions here may capture it by reference.

namespace glimmer::Tweens {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

/// `valueAt(start, progress)` gives the value to set.
template <class Get, class Set, class ValueAt>
Tween Drive(GameObject& target, Get get, Set set, float duration, ValueAt valueAt) {
    // The outer function runs once, after any delay, so a tween that waits in a sequence starts
    // from where the earlier ones left the target. The inner one keeps that start value for every
    // later step.
    return StartTween(target, duration, [=, &target]() -> TweenState::Apply {
        return [=, &target, start = std::invoke(get, target)](float progress) {
            std::invoke(set, target, valueAt(start, progress));
        };
    });
}

template <class Get, class Set, class T>
Tween To(GameObject& target, Get get, Set set, T to, float duration) {
    return Drive(target, get, set, duration, [to](T start, float progress) { return Lerp(start, to, progress); });
}

/// Moves along one axis, and leaves the other to whoever else moves it.
Tween Along(float Vector2::* axis, GameObject& target, Vector2 (GameObject::*get)() const,
            void (GameObject::*set)(Vector2), float to, float duration) {
    const auto getAxis = [=](const GameObject& object) { return (object.*get)().*axis; };
    const auto setAxis = [=](GameObject& object, float value) {
        // Read anew at each step, not kept from the start, so that a tween on the other axis can
        // run at the same time without being overwritten.
        Vector2 position = (object.*get)();
        position.*axis = value;
        (object.*set)(position);
    };
    return To(target, getAxis, setAxis, to, duration);
}

template <class T>
Tween ToProperty(GameObject& target, std::string name, T to, float duration) {
    // Both functions hold the name as a string of their own, since the caller's characters may be
    // gone by the time the tween starts.
    return To(
        target, [name](const GameObject& object) { return object.Get<T>(name.c_str()); },
        [name](GameObject& object, T value) { object.Set(name.c_str(), value); }, to, duration);
}

// Half a second at 10 a second gives 5 swings. A duration of 0.05 would give 0, by which Swing
// would divide, hence the minimum of 1.
int SwingCount(float duration, int vibrato) {
    return std::max(static_cast<int>(duration * static_cast<float>(vibrato)), 1);
}

/// A wave that dies away: its first crest is 1 and it ends at 0.
float Swing(float progress, int swings, float elasticity) {
    // Each whole number of the phase is one half wave, and the next is lower by an equal share.
    // With 4 swings, progress 0.375 is phase 1.5: the sine is -1, the height 0.75, so the wave is
    // -0.75, and an elasticity of 0.5 makes it -0.375.
    const float phase = progress * static_cast<float>(swings);
    // The end is set to exactly 0, so that rounding in the sine leaves no offset on the target.
    const float wave = progress < 1 ? std::sin(phase * Pi) * (1 - std::floor(phase) / static_cast<float>(swings)) : 0;
    return wave < 0 ? wave * elasticity : wave;
}

template <class Get, class Set, class T>
Tween Punch(GameObject& target, Get get, Set set, T punch, float duration, int vibrato, float elasticity) {
    const auto valueAt = [=, swings = SwingCount(duration, vibrato)](T start, float progress) {
        return start + punch * Swing(progress, swings, elasticity);
    };
    // The wave has its timing built in; the default ease would squeeze its later swings out of
    // step.
    return Drive(target, get, set, duration, valueAt).SetEase(Ease::Linear);
}

// Passes through every point, and gives each segment the same share of the progress, whatever its
// length. With 4 points, progress 0.5 is 1.5 along: halfway from point 1 to point 2.
Vector2 CatmullRom(const std::vector<Vector2>& points, float progress) {
    const int last = static_cast<int>(points.size()) - 1;
    const float along = progress * static_cast<float>(last);
    // Progress 1 falls on the last point, which begins no segment, so it becomes the end of the
    // segment before. A single point gives segment 0 and stays where it is.
    const int segment = std::clamp(static_cast<int>(along), 0, std::max(last - 1, 0));
    // The first and last segments lack a neighbour on one side, and the end point stands in for
    // it.
    const auto at = [&](int offset) { return points[static_cast<std::size_t>(std::clamp(segment + offset, 0, last))]; };
    const float t = along - static_cast<float>(segment);
    const Vector2 square = at(-1) * 2 - at(0) * 5 + at(1) * 4 - at(2);
    const Vector2 cube = (at(0) - at(1)) * 3 + at(2) - at(-1);
    return at(0) + (at(1) - at(-1) + (square + cube * t) * t) * (t / 2);
}

} // namespace

Tween Value(const Object& target, float from, float to, float duration, std::function<void(float)> apply) {
    return StartTween(target, duration,
                      [=]() -> TweenState::Apply { return [=](float progress) { apply(Lerp(from, to, progress)); }; });
}

Tween AnchoredPosition(GameObject& target, Vector2 to, float duration) {
    return To(target, &GameObject::AnchoredPosition, &GameObject::SetAnchoredPosition, to, duration);
}

Tween AnchoredX(GameObject& target, float to, float duration) {
    return Along(&Vector2::X, target, &GameObject::AnchoredPosition, &GameObject::SetAnchoredPosition, to, duration);
}

Tween AnchoredY(GameObject& target, float to, float duration) {
    return Along(&Vector2::Y, target, &GameObject::AnchoredPosition, &GameObject::SetAnchoredPosition, to, duration);
}

Tween LocalPosition(GameObject& target, Vector2 to, float duration) {
    return To(target, &GameObject::LocalPosition, &GameObject::SetLocalPosition, to, duration);
}

Tween WorldPosition(GameObject& target, Vector2 to, float duration) {
    return To(target, &GameObject::WorldPosition, &GameObject::SetWorldPosition, to, duration);
}

Tween WorldX(GameObject& target, float to, float duration) {
    return Along(&Vector2::X, target, &GameObject::WorldPosition, &GameObject::SetWorldPosition, to, duration);
}

Tween WorldY(GameObject& target, float to, float duration) {
    return Along(&Vector2::Y, target, &GameObject::WorldPosition, &GameObject::SetWorldPosition, to, duration);
}

Tween Path(GameObject& target, std::vector<Vector2> waypoints, float duration) {
    return StartTween(target, duration, [&target, points = std::move(waypoints)]() mutable -> TweenState::Apply {
        // Done when the tween starts, so the curve begins where the target is by then. As this
        // runs once for a tween, loops do not add the point again.
        points.insert(points.begin(), target.WorldPosition());
        return [&target, points](float progress) { target.SetWorldPosition(CatmullRom(points, progress)); };
    });
}

Tween Size(GameObject& target, Vector2 to, float duration) {
    return To(target, &GameObject::Size, &GameObject::SetSize, to, duration);
}

Tween Scale(GameObject& target, float to, float duration) {
    return To(target, &GameObject::Scale, &GameObject::SetScale, to, duration);
}

Tween AxisScale(GameObject& target, Vector2 to, float duration) {
    return To(target, &GameObject::AxisScale, &GameObject::SetAxisScale, to, duration);
}

Tween Rotation(GameObject& target, float toDegrees, float duration) {
    // Blends the plain numbers and does not look for the shorter way: from 350 to 10 it turns back
    // through 340 degrees.
    return To(target, &GameObject::Rotation, &GameObject::SetRotation, toDegrees, duration);
}

Tween Fade(GameObject& target, float toAlpha, float duration) {
    return To(target, &GameObject::Alpha, &GameObject::SetAlpha, toAlpha, duration);
}

Tween Property(GameObject& target, const char* name, float to, float duration) {
    return ToProperty(target, name, to, duration);
}

Tween Property(GameObject& target, const char* name, Color to, float duration) {
    return ToProperty(target, name, to, duration);
}

Tween PunchScale(GameObject& target, float punch, float duration, int vibrato, float elasticity) {
    return Punch(target, &GameObject::Scale, &GameObject::SetScale, punch, duration, vibrato, elasticity);
}

Tween PunchPosition(GameObject& target, Vector2 punch, float duration, int vibrato, float elasticity) {
    // Moves the anchored position, so another tween of that position running at the same time
    // would overwrite it at each step.
    return Punch(target, &GameObject::AnchoredPosition, &GameObject::SetAnchoredPosition, punch, duration, vibrato,
                 elasticity);
}

Tween PunchRotation(GameObject& target, float degrees, float duration, int vibrato, float elasticity) {
    return Punch(target, &GameObject::Rotation, &GameObject::SetRotation, degrees, duration, vibrato, elasticity);
}

Tween Shake(GameObject& target, Vector2 strength, float duration, int vibrato) {
    // The axes swing at different rates, which reads as random and replays the same.
    const auto valueAt = [=, swings = SwingCount(duration, vibrato) + 1](Vector2 start, float progress) {
        // Full elasticity carries the target equally to both sides of its start, and both waves
        // end at 0, which puts it back there.
        return start +
               Vector2{strength.X * Swing(progress, swings, 1), strength.Y * Swing(progress, swings * 3 / 2, 1)};
    };
    return Drive(target, &GameObject::AnchoredPosition, &GameObject::SetAnchoredPosition, duration, valueAt)
        .SetEase(Ease::Linear);
}

} // namespace glimmer::Tweens
