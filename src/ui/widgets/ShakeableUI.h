#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Shakes its item when the layout raises "BeginShake". The settings are `shakeDur`, `shakeStr` and `shakeVibrato`.
class ShakeableUI final : public Behaviour {
public:
    /// Starts over from its place of rest.
    void BeginShake();

private:
    void OnLayoutEvent(const std::string& name) override;

    Tween ShakeTweener;
};

} // namespace glimmer
