/*
 * Loops an object between its home, the anchored `_origin`, and a target. Play works out the path
 * once, so a target that moves later is not followed until the next Stop and Play.
 */
#include "ui/widgets/Bouncer.h"

#include "engine/core/Logger.h"

namespace glimmer {

constexpr Logger Log{"Bouncer"};

GLIMMER_SCRIPT(Bouncer);

void Bouncer::Start() {
    if (Setting<bool>("autoPlay")) {
        Play();
    }
}

Vector2 Bouncer::Origin() {
    const GameObject& bouncee = Bouncee();
    // Local minus anchored position is where the anchor lies in the parent. With local 130,
    // anchored 30 and `_origin` 10, home is at 110.
    return bouncee.Parent()->LocalToWorld(bouncee.LocalPosition() - bouncee.AnchoredPosition() + _origin);
}

void Bouncer::Play() {
    if (_isPlaying) {
        return;
    }
    if (!Target) {
        Log.Error("bouncer had no target to bounce to");
        return;
    }
    _isPlaying = true;
    GameObject& bouncee = Bouncee();
    // A difference within the parent's space, so it can be added to an anchored position.
    const Vector2 way = bouncee.Parent()->WorldToLocal(Target->WorldPosition()) - bouncee.LocalPosition();
    const auto leg = [&](Vector2 to, const char* ease) {
        return Tweens::AnchoredPosition(bouncee, to, Setting<float>("duration"))
            .SetEase(ParseEase(Setting<std::string>(ease)));
    };
    _tweener = Sequence(*this)
                   .Append(leg(bouncee.AnchoredPosition() + way, "toEase"))
                   .Append(leg(_origin, "backEase"))
                   .SetLoops(Tween::Endless);
}

void Bouncer::Stop() {
    // Killed before Reset, or the tween would move the object off its origin again.
    std::exchange(_tweener, {}).Kill();
    Reset();
}

void Bouncer::Reset() {
    Bouncee().SetAnchoredPosition(_origin);
    _isPlaying = false;
}

} // namespace glimmer
