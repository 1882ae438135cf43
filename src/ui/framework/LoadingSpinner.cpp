/*
 * Turns an arc every frame while its fill sweeps between two limits, each finished sweep starting
 * the opposite one.
 */
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"

namespace glimmer {
namespace {

/// An arc that grows and shrinks while it turns, and rests while it is hidden.
class LoadingSpinner final : public Behaviour {
    void OnEnable() override { Sweep(true, 0); }

    void OnDisable() override {
        if (Arc) {
            // Breaks the chain of sweeps, so that the next enabling starts a single new one.
            Tweens::Kill(*Arc);
        }
    }

    // Scaled by frame time, so the speed does not depend on the frame rate.
    void Update() override { Arc->SetRotation(Arc->Rotation() + Setting<float>("rotateSpeed") * Clock::DeltaTime()); }

    void Sweep(bool forwards, float delay) {
        const float from = Setting<float>(forwards ? "minFill" : "maxFill");
        const float to = Setting<float>(forwards ? "maxFill" : "minFill");
        // Sets the start exactly, also after a sweep was cut short.
        Arc->SetFill(from);
        Arc->Set("clockwise", forwards);
        Tweens::Property(Arc, "fill", to, Setting<float>("singleSideSpeed"))
            .SetEase(Ease::OutQuint)
            .SetDelay(delay)
            .OnComplete([this, forwards] { Sweep(!forwards, Setting<float>("reverseDelay")); });
    }

    Element<Image> Arc{this, "arc"};
};

GLIMMER_SCRIPT(LoadingSpinner);

} // namespace
} // namespace glimmer
