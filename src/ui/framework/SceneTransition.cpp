/*
 * Instantiates a cover under the scene root and tweens its alpha, up before the caller gets it and
 * down when the caller awaits FadeIn, which also destroys it.
 */
#include "ui/framework/SceneTransition.h"

#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace glimmer {

GLIMMER_SCRIPT(SceneTransition);

Task<Ref<SceneTransition>> SceneTransition::CrossFade(float duration, Color fadeColor) {
    const auto transition = Prefab::Load("SceneElements/TransitionCanvas").Instantiate<SceneTransition>(Scene::Root());
    // FadeTo reads this, so it is set first; a duration of 1 gives 0.5 each way.
    transition->_halfDuration = duration / 2;
    transition->Set("color", fadeColor);
    co_await transition->FadeTo(1);
    co_return transition;
}

Task<> SceneTransition::FadeIn() {
    co_await FadeTo(0);
    DestroyImmediate();
}

Task<> SceneTransition::FadeTo(float alpha) {
    co_await Tweens::Fade(*this, alpha, _halfDuration).SetEase(Ease::Linear);
    co_await NextFrame();
}

} // namespace glimmer
