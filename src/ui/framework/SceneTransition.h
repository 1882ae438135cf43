#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// The fade that covers everything during a change of scene.
class SceneTransition final : public Behaviour {
public:
    /// Covers the screen in half the duration. It stays covered until `FadeIn`.
    static Task<Ref<SceneTransition>> CrossFade(float duration, Color fadeColor);

    /// Uncovers it in the other half, and removes the transition.
    Task<> FadeIn();

private:
    Task<> FadeTo(float alpha);

    float _halfDuration = 0;
};

} // namespace glimmer
