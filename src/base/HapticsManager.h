#pragma once

#include "engine/core/Object.h"
#include "platform/HapticFeedback.h"

#include <string_view>

namespace glimmer {

/// The expression that a layout names, as in "ImpactLight". An unknown name throws.
HapticsExpression ParseHapticsExpression(std::string_view name);

/// Lets the device vibrate, unless the player has switched that off.
class HapticsManager final : public Object {
public:
    void Init();
    void PlayExpression(HapticsExpression expression);
};

} // namespace glimmer
