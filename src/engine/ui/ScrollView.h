#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"

namespace glimmer {

struct PointerEvent;

/// The kit's `ScrollView`: content that follows the finger along one axis, glides on, and springs back when pulled past
/// an end. Positions count from the top, or the left, and are negative while it is pulled past the start.
class ScrollView : public Behaviour {
public:
    /// The new position.
    Event<float> Scrolled;

    GameObject& Content() const { return _content; }
    bool IsHorizontal() const { return _horizontal; }
    float ViewportLength() const;
    /// The position at which the end of the content shows.
    virtual float MaxScrollPosition() const;

    float ScrollPosition() const { return _position; }
    /// Goes there at once, as far as there is content, and stands still.
    void SetScrollPosition(float position);
    /// The same over some time. A touch interrupts it.
    Tween ScrollTo(float position, float duration, Ease ease = Ease::OutCubic);

    /// From 0 at the start to 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float fraction) { SetScrollPosition(fraction * MaxScrollPosition()); }

    /// Units a second, positive towards the end.
    float Velocity() const { return _velocity; }
    bool IsDragging() const { return _dragging; }
    bool IsGliding() const { return _glide.IsActive(); }
    void StopMovement();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    virtual void OnBeginDrag();
    virtual void OnEndDrag();
    /// The nearest position that is not past an end.
    virtual float Clamped(float position) const;
    /// Every change of position passes through here.
    virtual void MoveTo(float position);
    /// For content that moved along by this much under the viewport: keeps what is in sight there, under a finger
    /// that drags and as the view coasts. A scroll that was heading for a position stops.
    void ShiftContent(float by);

private:
    float Towards(Vector2 fingerMovement) const;
    void OnDrag(const PointerEvent& finger);
    void Coast(float seconds);

    Element<> _content{this, "content"};
    /// The bar of a view that shows one, moved along its gutter with the position.
    Element<> _bar{this, "scrollThumb", Presence::Optional};
    bool _horizontal = false;
    bool _dragging = false;
    float _position = 0;
    float _velocity = 0;
    /// Where the finger would have it, if the ends did not resist.
    float _pulledTo = 0;
    float _movedThisFrame = 0;
    Tween _glide;
};

} // namespace glimmer
