#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Passes on the reports of the `MuteSwitchDetector` on its object.
class MuteSwitchDetectorQuillfenWrapper final : public Behaviour {
public:
    Event<bool> OnDeviceMuteStateChanged;

    void OnMuteSwitchChanged(bool isMuted) { OnDeviceMuteStateChanged.Raise(isMuted); }
    /// On this platform the switch is part of the engine's own mute state.
    bool IsMuted() const { return false; }

private:
    void Start() override;
};

} // namespace glimmer
