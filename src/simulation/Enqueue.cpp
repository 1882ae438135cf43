#include "simulation/Enqueue.h"

#include "base/ServiceLocator.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {

Task<game::PlayerCommandResult> Enqueue(game::PlayerCommand command) {
    return ServiceLocator::SimulationManager->EnqueueCommand(std::move(command));
}

} // namespace glimmer
