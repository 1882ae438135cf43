#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"

namespace glimmer {

/// Moves an object to a target and back, without end: a hand that points, an arrow that beckons.
class Bouncer final : public Behaviour {
public:
    /// A world position.
    Vector2 Origin();
    /// Makes the place where it is now the one that it returns to.
    void SetOrigin() { _origin = Bouncee().AnchoredPosition(); }

    bool IsPlaying() const { return _isPlaying; }
    void Play();
    void Stop();
    void Reset();

private:
    void Awake() override { SetOrigin(); }
    void Start() override;
    GameObject& Bouncee() { return _bouncee ? *_bouncee : *this; }

    Element<> Target{this, "target", Presence::Optional};
    Element<> _bouncee{this, "bouncee", Presence::Optional};
    /// Anchored, so that it holds when the layout moves.
    Vector2 _origin;
    bool _isPlaying = false;
    Tween _tweener;
};

} // namespace glimmer
