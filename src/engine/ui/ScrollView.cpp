/*
 * Moves content along one axis with the finger, lets it coast on release and draws it back from
 * past an end. Pointer events move _pulledTo, and MoveTo shows the position that results after
 * resistance. Once a frame LateUpdate either measures the finger's speed or coasts with it, and
 * stands aside while a glide runs. Clamped, MaxScrollPosition and MoveTo are virtual, so a derived
 * view can set its own ends and follow each move.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/Clock.h"
#include "engine/scene/PointerEvents.h"

namespace glimmer {
namespace {

constexpr float OverscrollResistance = 0.5f;
constexpr float VelocityKeptPerSecond = 0.1f;
constexpr float SpringRate = 14;
constexpr float VelocitySmoothing = 0.4f;
constexpr float RestingVelocity = 10;
constexpr float RestingDistance = 0.5f;

} // namespace

void ScrollView::Awake() {
    _horizontal = Get<bool>("horizontal");
    PointerEvents& pointer = Pointer();
    pointer.DragAxis = _horizontal ? PointerEvents::Axis::Horizontal : PointerEvents::Axis::Vertical;
    // A finger put down holds coasting content still before any drag begins.
    pointer.Pressed.Subscribe(this, [this] { _velocity = 0; });
    pointer.DragBegan.Subscribe(this, &ScrollView::OnBeginDrag);
    pointer.DragMoved.Subscribe(this, &ScrollView::OnDrag);
    pointer.DragEnded.Subscribe(this, &ScrollView::OnEndDrag);
    if (!_horizontal) {
        pointer.Scrolled.Subscribe(this, [this](const PointerEvent& wheel) {
            if (Enabled()) {
                SetScrollPosition(_position + Towards(wheel.Delta));
            }
        });
    }
}

float ScrollView::ViewportLength() const {
    return _horizontal ? Size().X : Size().Y;
}

float ScrollView::MaxScrollPosition() const {
    // Never below 0, also when the content is shorter than the viewport, which keeps the range in
    // Clamped valid.
    return std::max((_horizontal ? _content->Size().X : _content->Size().Y) - ViewportLength(), 0.f);
}

float ScrollView::Clamped(float position) const {
    return std::clamp(position, 0.f, MaxScrollPosition());
}

float ScrollView::NormalizedPosition() const {
    return MaxScrollPosition() > 0 ? _position / MaxScrollPosition() : 0;
}

void ScrollView::SetScrollPosition(float position) {
    StopMovement();
    // Kept in step so that a drag under way goes on from here; otherwise its next move would jump
    // back.
    _pulledTo = Clamped(position);
    MoveTo(_pulledTo);
}

Tween ScrollView::ScrollTo(float position, float duration, Ease ease) {
    StopMovement();
    _glide = Tweens::Value(*this, _position, Clamped(position), duration, [this](float value) { MoveTo(value); });
    return _glide.SetEase(ease);
}

void ScrollView::StopMovement() {
    _velocity = 0;
    _glide.Kill();
}

void ScrollView::MoveTo(float position) {
    // Nothing happens when the position is the same, so Coast can call this on every frame at rest
    // without raising Scrolled.
    if (std::exchange(_position, position) != position) {
        _content->SetAnchoredPosition(_horizontal ? Vector2{-position, 0} : Vector2{0, position});
        if (_bar && !_horizontal) {
            const float travel = std::max(ViewportLength() - _bar->Size().Y, 0.f);
            // With a viewport of 400 and a bar of 100 the travel is 300, so halfway the bar sits
            // at -150. The clamp keeps it in its gutter while the content is pulled past an end.
            _bar->SetAnchoredPosition({0, -std::clamp(NormalizedPosition(), 0.f, 1.f) * travel});
        }
        Scrolled.Raise(position);
    }
}

float ScrollView::Towards(Vector2 fingerMovement) const {
    return _horizontal ? -fingerMovement.X : fingerMovement.Y;
}

void ScrollView::ShiftContent(float by) {
    _glide.Kill();
    // Moves together with the position, so a drag goes on without a jump. The velocity is left
    // alone for coasting.
    _pulledTo += by;
    MoveTo(_position + by);
}

void ScrollView::OnBeginDrag() {
    if (Enabled()) {
        StopMovement();
        _dragging = true;
        // Undoes the resistance that OnDrag applies, so that content caught while past an end does
        // not jump: at -30 the finger starts from -60, and OnDrag halves that to -30 again.
        _pulledTo = _position + (_position - Clamped(_position)) * (1 / OverscrollResistance - 1);
    }
}

void ScrollView::OnDrag(const PointerEvent& finger) {
    if (_dragging) {
        _pulledTo += Towards(finger.Delta);
        // Several moves can arrive in one frame, so they add up until LateUpdate turns them into a
        // speed.
        _movedThisFrame += Towards(finger.Delta);
        MoveTo(Lerp(Clamped(_pulledTo), _pulledTo, OverscrollResistance));
    }
}

void ScrollView::OnEndDrag() {
    _dragging = false;
}

void ScrollView::OnDisable() {
    _dragging = false;
    _velocity = 0;
}

void ScrollView::LateUpdate() {
    const float seconds = Clock::DeltaTime();
    // Emptied before the early return, so movement from a skipped frame does not count towards a
    // later speed.
    const float moved = std::exchange(_movedThisFrame, 0);
    if (seconds <= 0 || IsGliding()) {
        return;
    }
    if (_dragging) {
        // Steady movement at 1000 units a second gives 400, then 640; a finger held still lets the
        // speed fade before release.
        _velocity = Lerp(_velocity, moved / seconds, VelocitySmoothing);
    } else {
        Coast(seconds);
    }
}

void ScrollView::Coast(float seconds) {
    float position = _position + _velocity * seconds;
    // The power makes the slowdown independent of the frame rate: after one second a tenth is
    // left, however many frames it took.
    _velocity *= std::pow(VelocityKeptPerSecond, seconds);
    if (const float bound = Clamped(position); bound != position) {
        const float kept = std::exp(-SpringRate * seconds);
        _velocity *= kept * kept;
        // The distance past the end shrinks by the factor kept, about half in 0.05 seconds. It
        // would only approach zero, so the last half unit is skipped.
        position = std::abs(position - bound) < RestingDistance ? bound : Lerp(bound, position, kept);
    }
    if (std::abs(_velocity) < RestingVelocity) {
        _velocity = 0;
    }
    MoveTo(position);
}

} // namespace glimmer
