#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Passes on the reports of the `MuteSwitchDetector` on its object. The first scene carries one, for `SoundManager`.
class MuteSwitchDetectorQuillfenWrapper final : public Behaviour {
public:
    /// The one that woke last; missing until the first scene exists.
    static inline Ref<MuteSwitchDetectorQuillfenWrapper> Instance;

    Event<bool> OnDeviceMuteStateChanged;

    void OnMuteSwitchChanged(bool isMuted) { OnDeviceMuteStateChanged.Raise(isMuted); }
    /// On this platform the switch is part of the engine's own mute state.
    bool IsMuted() const { return false; }

private:
    void Awake() override { Instance = this; }
    void Start() override;
};

} // namespace glimmer
