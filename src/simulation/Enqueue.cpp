/*
 * Gives the rest of the game free functions for handing commands to the simulation manager found
 * through ServiceLocator, and for waiting until their effects are saved. The saving variants build
 * on one another: EnqueueTogetherAndSave awaits each command and then Saved, which turns the
 * callback of ReportOnceSaved into a task. Apart from CanEnqueue and ReportOnceSaved, which test
 * for it, the functions that reach the manager need one to be set.
 */
#include "simulation/Enqueue.h"

#include "base/ServiceLocator.h"
#include "engine/core/Flows.h"
#include "simulation/ISimulationManager.h"

namespace glimmer {

Task<game::PlayerCommandResult> ISimulationManager::EnqueueCommand(game::PlayerCommand command) {
    std::vector<game::PlayerCommand> one;
    one.push_back(std::move(command));
    // One command in means one task out, so the front is there to be moved from.
    return std::move(EnqueueCommands(std::move(one)).front());
}

Task<game::PlayerCommandResult> Enqueue(game::PlayerCommand command) {
    return ServiceLocator::SimulationManager->EnqueueCommand(std::move(command));
}

bool CanEnqueue() {
    return static_cast<bool>(ServiceLocator::SimulationManager);
}

// Looks only at a task that has already ended, so it never waits. Success, a pending command and
// any error other than FlowEndedError all answer false.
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
    std::vector<game::PlayerCommand> one;
    one.push_back(std::move(command));
    co_return std::move((co_await EnqueueTogetherAndSave(std::move(one))).front());
}

Task<std::vector<game::PlayerCommandResult>> EnqueueTogetherAndSave(std::vector<game::PlayerCommand> commands) {
    std::vector<game::PlayerCommandResult> results;
    results.reserve(commands.size());
    // The whole list is enqueued before the first await, and the loop keeps the returned tasks
    // alive while it is suspended. A task that throws ends the function here, before Saved is
    // asked for.
    for (Task<game::PlayerCommandResult>& command : EnqueueTogether(std::move(commands))) {
        results.push_back(co_await command);
    }
    co_await Saved();
    co_return results;
}

Task<> MarkThenReport(std::vector<game::PlayerCommand> marks, std::function<void()> report) {
    // If this throws, the report is not called.
    co_await EnqueueTogetherAndSave(std::move(marks));
    report();
}

Task<> MarkThenReport(game::PlayerCommand mark, std::function<void()> report) {
    std::vector<game::PlayerCommand> one;
    one.push_back(std::move(mark));
    return MarkThenReport(std::move(one), std::move(report));
}

void ReportOnceSaved(std::function<void()> report) {
    if (ServiceLocator::SimulationManager) {
        ServiceLocator::SimulationManager->ReportOnceSaved(std::move(report));
    } else {
        report();
    }
}

Task<> Saved() {
    // A report that is dropped unsent, by a game that has stopped, ends the flow that waits for it.
    struct Waiting {
        Waiting() = default;
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
        // After a write has set the result, this attempt changes nothing.
        ~Waiting() { Written.TrySetException(std::make_exception_ptr(FlowEndedError())); }
        Promise<> Written;
    };
    // A std::function must be copyable and Waiting is not, so the callback shares it by pointer.
    // The destructor runs once the last copy of the callback is gone.
    auto waiting = std::make_shared<Waiting>();
    const Task<> written = waiting->Written.GetTask();
    ReportOnceSaved([waiting = std::move(waiting)] { waiting->Written.TrySetResult(); });
    return written;
}

} // namespace glimmer
