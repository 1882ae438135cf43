/*
 * Empties the slots, then resets the global state that lives outside them.
 */
#include "base/ServiceLocator.h"

#include "base/GameConstants.h"
#include "base/GameState.h"

namespace glimmer {

void ServiceLocator::Reset() {
    SlotBase::EmptyAll();
    GameState::Reset();
    GameConstants::AreAdsEnabled = true;
}

} // namespace glimmer
