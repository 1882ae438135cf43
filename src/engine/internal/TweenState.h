#pragma once

#include "engine/animation/Tween.h"

namespace glimmer {

struct TweenState {
    /// Sets the target for an eased progress.
    using Apply = std::function<void(float)>;

    struct Child {
        float At;
        std::shared_ptr<TweenState> State;
    };

    Ref<const Object> Target;
    /// Reads the start values. Absent for sequences and callbacks.
    std::function<Apply()> Begin;
    std::function<void()> OnComplete;
    float Length = 0;
    float Delay = 0;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    Ease Easing = Ease::OutQuad;

    std::vector<Child> Children;
    float LastAppendedAt = 0;

    Apply Applier;
    double Elapsed = 0;
    int Loop = 0;
    bool Started = false;
    bool AtEnd = false;
    bool Nested = false;
    Promise<> Finished;
};

Tween StartTween(const Object& target, float duration, std::function<TweenState::Apply()> begin);

} // namespace glimmer
