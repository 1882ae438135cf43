#pragma once

#include "base/Offers.h"

namespace glimmer {

/// A feature that opens for some players only says from its `Install` for whom, so that nothing promises it to others.
struct FeatureReach {
    int FeatureEtid = 0;
    bool (*OpensForPlayer)() = nullptr;
};

inline Offers<FeatureReach> FeatureReaches{"the features that open for some players only", {"HintPowerup"}};

namespace Feature {

/// False for a feature that never opens for the active player as things stand, whatever it unlocks with.
bool CanOpenForPlayer(int entityTemplateId);

} // namespace Feature
} // namespace glimmer
