#include "simulation/Enqueue.h"

#include "base/ServiceLocator.h"
#include "engine/core/Flows.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {

Task<game::PlayerCommandResult> ISimulationManager::EnqueueCommand(game::PlayerCommand command) {
    std::vector<game::PlayerCommand> one;
    one.push_back(std::move(command));
    return std::move(EnqueueCommands(std::move(one)).front());
}

Task<game::PlayerCommandResult> Enqueue(game::PlayerCommand command) {
    return ServiceLocator::SimulationManager->EnqueueCommand(std::move(command));
}

bool WasRefused(const Task<game::PlayerCommandResult>& task) {
    if (!task.IsCompleted()) {
        return false;
    }
    try {
        task.ThrowIfFailed();
        return false;
    } catch (const FlowEndedError&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::vector<Task<game::PlayerCommandResult>> EnqueueTogether(std::vector<game::PlayerCommand> commands) {
    return ServiceLocator::SimulationManager->EnqueueCommands(std::move(commands));
}

Task<game::PlayerCommandResult> EnqueueAndSave(game::PlayerCommand command) {
    game::PlayerCommandResult result = co_await Enqueue(std::move(command));
    if (ServiceLocator::SimulationManager) {
        ServiceLocator::SimulationManager->ForceSave();
    }
    co_return result;
}

Task<game::PlayerCommandResult> EnqueueAndSaveIf(bool saveAtOnce, game::PlayerCommand command) {
    return saveAtOnce ? EnqueueAndSave(std::move(command)) : Enqueue(std::move(command));
}

} // namespace glimmer
