#include "simulation/Enqueue.h"

#include "base/ServiceLocator.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {

Task<game::PlayerCommandResult> Enqueue(game::PlayerCommand command) {
    return ServiceLocator::SimulationManager->EnqueueCommand(std::move(command));
}

Task<game::PlayerCommandResult> EnqueueAndSave(game::PlayerCommand command) {
    game::PlayerCommandResult result = co_await Enqueue(std::move(command));
    if (ServiceLocator::SimulationManager) {
        ServiceLocator::SimulationManager->ForceSave();
    }
    co_return result;
}

} // namespace glimmer
