#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// Watches the phone's mute switch. A desktop has none, so there it never reports.
class MuteSwitchDetector final : public Behaviour {
public:
    Event<bool> Changed;
};

} // namespace glimmer
