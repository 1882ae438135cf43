/*
 * Runs queued commands on the device, batch after batch, as soon as they are enqueued.
 * EnqueueCommands accepts them and calls Update, which starts a batch through ProcessQueue,
 * follows it with the batches that it gave rise to, and then lets the save check run. A batch that
 * suspends calls Update again when it completes. Panic or a hand-over stops this cycle at the top
 * of Update.
 */
#include "simulation/LocalSimulationManager.h"

#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/analytics/Stats.h"
#include "engine/core/Logger.h"
#include "events/Envelope.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalSimulationManager"};

} // namespace

std::vector<Task<CommandResult>> LocalSimulationManager::EnqueueCommands(std::vector<game::PlayerCommand> commands) {
    if (IsPanicked()) {
        RefusedAfterStop.Raise();
        return RefuseAfterStop(commands.size());
    }
    if (ServiceLocator::Time) {
        ServiceLocator::Time->Update();
    }
    std::vector<game::CommandEnqueuedViewEvent> enqueued(commands.size());
    std::vector<Task<CommandResult>> results;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The name has to be read before the next line moves the command away.
        enqueued[i].set_command_name(Envelope::CaseName(commands[i]));
        results.push_back(Accept(std::move(commands[i])));
    }
    // Runs only after all the commands are accepted, so that one batch takes them together. The
    // view events follow it, and so reach their listeners after any batch that could finish at
    // once.
    Update();
    for (const game::CommandEnqueuedViewEvent& event : enqueued) {
        ServiceLocator::ViewEvents->Raise(event);
    }
    return results;
}

void LocalSimulationManager::Update(int depth) {
    // During a hand-over what the player does waits: once the other device goes on, it is refused, never shown as
    // done and then lost.
    if (IsPanicked() || _isHandingOver) {
        return;
    }
    if (CanStartBatch()) {
        StartBatch();
    }
    // True only if the first batch ended without suspending and its handlers or callers queued
    // more; a batch still executing makes it false.
    if (CanStartBatch()) {
        RunChainedBatch(depth);
    }
    SaveBackIfNecessary();
}

void LocalSimulationManager::StartBatch() {
    const Task<> batch = ProcessQueue();
    if (!batch.IsCompleted()) {
        batch.OnCompleted(Guarded(this, [this] { Update(); }));
    }
}

void LocalSimulationManager::RunChainedBatch(int depth) {
    // Update(0) runs the first batch and each further level one more, so with a limit of 10 the
    // eleventh batch, at depth 10, is the last. What is still queued then stays there for a later
    // Update.
    if (depth < MAX_CHAINED_COMMAND_DEPTH) {
        Update(depth + 1);
        return;
    }
    Log.Error("Simulation Manager reached a chained event depth of {} and gave up processing updates - this indicates "
              "that you have an infinite command loop. Queue: {}",
              MAX_CHAINED_COMMAND_DEPTH, GetQueueString());
}

Task<> LocalSimulationManager::ProcessQueue() {
    try {
        game::PlayerCommandBatchResult result = co_await ProcessCommandBatch(BeginBatch());
        if (!result.all_successful()) {
            // The failing command has panicked already, so this adds nothing to what players see.
            Panic("Batch Command Failed");
        }
        _isDirty = true;
        _hasDeedsSinceDeviceSave = true;
        // Events come before promises, so a caller that resumes finds them already raised. The
        // batch ends last: whatever handlers and callers enqueue meanwhile waits in the queue
        // instead of starting a batch inside this one.
        RaiseEvents(result);
        CompletePromises(std::move(result));
        EndBatch();
    } catch (const std::exception& error) {
        // The batch never ends, which keeps a half-applied command out of the save.
        PanicOverQueueError(error);
    }
}

// No command is declined here, so each one in a successful batch has a result to complete its
// promise with.
bool LocalSimulationManager::PrepareToExecute(const CommandTraits&, const PlayerCommandExecutionContext&) {
    return true;
}

void LocalSimulationManager::OnCommandFailed(const game::PlayerCommand& command, const CommandResult& result) {
    // This names the envelope's message type, which is the same for every command; the content's
    // descriptor below tells them apart.
    const std::string& envelopeName = command.GetDescriptor()->name();
    Stats::Count(StatsAction::command_failed,
                 {{StatsProp::command_type, envelopeName},
                  {StatsProp::command_name, Envelope::Content(command)->GetDescriptor()->name()},
                  {StatsProp::message, result.error_message()}});
    Log.Error("{} command failed - {}", envelopeName, result.error_message());
}

} // namespace glimmer
