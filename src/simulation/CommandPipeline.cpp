/*
 * Queues player commands and runs them in batches for the simulations built on it. Accept stamps a
 * command, files a promise under its command id and hands back the promise's task. BeginBatch
 * moves the queue into a batch, ProcessCommandBatch executes it against the active player, and
 * RaiseEvents and CompletePromises then deliver the results. The deriving class drives these steps
 * and must call EndBatch, as no further batch can start before it. The panic flag, once set, is
 * not cleared again and bars new batches too.
 */
#include "simulation/CommandPipeline.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/Guid.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/delivery/ManifestManager.h"
#include "engine/core/Flows.h"
#include "engine/core/Logger.h"
#include "events/Envelope.h"
#include "events/ModelEventBus.h"
#include "events/ModelEvents.h"
#include "player/Player.h"
#include "player/RandomManager.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"CommandPipeline"};

// The app, manifest and data versions stay unset where their source is absent or has no version
// yet, so a reader of the header has to check for them.
game::PlayerBatchCommandHeader NewBatchHeader() {
    game::PlayerBatchCommandHeader header;
    header.set_batch_id(NewGuid());
    header.set_platform(Environment::Current->Platform);
    *header.mutable_created_on() = ToTimestamp(GameTime::Now());
    if (const auto& version = Environment::Current->AppVersion) {
        *header.mutable_app_version() = *version;
    }
    if (const auto* manifest = ServiceLocator::Manifest.Get(); manifest && manifest->LoadedVersion()) {
        *header.mutable_manifest_version() = *manifest->LoadedVersion();
    }
    if (const auto* content = ServiceLocator::GlobalEntityTemplateManager.Get(); content && content->LoadedVersion()) {
        *header.mutable_data_version() = *content->LoadedVersion();
    }
    return header;
}

} // namespace

namespace {

// The co_return is never reached, but it makes this a coroutine: the exception is kept in the
// returned task and raised where that is awaited, not inside the loop of RefuseAfterStop.
Task<CommandResult> EndedWithTheRun() {
    throw FlowEndedError();
    co_return {};
}

} // namespace

std::vector<Task<CommandResult>> CommandPipeline::RefuseAfterStop(std::size_t count) {
    std::vector<Task<CommandResult>> refused;
    for (std::size_t i = 0; i < count; ++i) {
        refused.push_back(EndedWithTheRun());
    }
    return refused;
}

void CommandPipeline::Panic(const std::string& reason) {
    Panic("Oops", GameConstants::PanicRestartBody, reason);
}

void CommandPipeline::Panic(const std::string& header, const std::string& body, const std::string& message,
                            std::exception_ptr error) {
    // The flag is set before the event goes out, so a handler that panics in turn raises nothing
    // more. Stop sets the same flag, so a panic after a stop is silent too.
    if (!std::exchange(_isPanicked, true)) {
        Panicked.Raise({header, body, message, std::move(error)});
    }
}

void CommandPipeline::PanicOverQueueError(const std::exception& error) {
    Log.Error("Caught exception processing queue {}", error.what());
    Panic(fmt::format("Queue processing error {}", error.what()));
}

void CommandPipeline::BeginSession() {
    _executionContext = {};
    _sequenceId = 0;
    _sessionId = NewGuid();
    _promises.clear();
}

Task<CommandResult> CommandPipeline::Accept(game::PlayerCommand command) {
    game::PlayerCommandHeader header;
    header.set_sequence_id(_sequenceId++);
    header.set_command_id(NewGuid());
    // Until BeginSession has named a session, each command gets a session id of its own.
    header.set_session_id(_sessionId.empty() ? NewGuid() : _sessionId);
    *header.mutable_created_on() = ToTimestamp(GameTime::Now());

    // The subscript creates the promise under the new id, which has to be read before the header
    // is moved into the command.
    const Task<CommandResult> result = _promises[header.command_id()].GetTask();
    *command.mutable_header() = std::move(header);
    _queue.push_back(std::move(command));
    return result;
}

void CommandPipeline::EndQueued() {
    // The queue is emptied before any promise fails, so a command queued in response is not
    // touched by this loop. Commands already taken into a batch keep their promises.
    for (const game::PlayerCommand& command : std::exchange(_queue, {})) {
        if (const auto promise = _promises.extract(command.header().command_id())) {
            promise.mapped().TrySetException(std::make_exception_ptr(FlowEndedError()));
        }
    }
}

// Each name is followed by a comma and a space, the last one included: commands A and B give "[A,
// B, ]", and an empty queue gives "[]".
std::string CommandPipeline::GetQueueString() const {
    std::string text = "[";
    for (const game::PlayerCommand& command : _queue) {
        const auto* content = Envelope::Content(command);
        text += (content ? content->GetTypeName() : "None") + ", ";
    }
    return text + "]";
}

std::shared_ptr<game::PlayerCommandBatch> CommandPipeline::BeginBatch() {
    _isExecutingCommandBatch = true;
    auto batch = std::make_shared<game::PlayerCommandBatch>();
    *batch->mutable_header() = NewBatchHeader();
    // Commands accepted while this batch runs land in the emptied queue and wait for the next
    // batch.
    for (game::PlayerCommand& command : std::exchange(_queue, {})) {
        *batch->add_commands() = std::move(command);
    }
    return batch;
}

Task<game::PlayerCommandBatchResult> CommandPipeline::ProcessCommandBatch(BatchPtr batch) {
    game::PlayerCommandBatchResult batchResult;
    *batchResult.mutable_header() = batch->header();
    batchResult.set_all_successful(true);

    // Of three commands whose second fails, two results are returned and the third is not
    // executed. A command that PrepareToExecute declines adds no result, so CompletePromises
    // leaves its promise waiting.
    for (int i = 0; i < batch->commands_size() && batchResult.all_successful(); ++i) {
        const game::PlayerCommand& command = batch->commands(i);
        if (PrepareToExecute(_commands.Find(command).Traits, _executionContext)) {
            CommandResult result = co_await ExecuteCommand(batch, i);
            ReportOutcome(command, result);
            batchResult.set_all_successful(result.successful());
            *batchResult.add_results() = std::move(result);
        }
    }
    co_return batchResult;
}

Task<CommandResult> CommandPipeline::ExecuteCommand(BatchPtr batch, int index) {
    const game::PlayerCommand& command = batch->commands(index);
    // A copy of the pointer, as the player is used again after the await and must outlive a change
    // of the active player in between.
    const std::shared_ptr<Player> player = ActivePlayer();
    CommandContext context{_executionContext, *player, ToDateTime(command.header().created_on()), command, *batch};

    player->SetCommandTime(context.CommandTime);
    player->Events().OnPreCommandExecute();
    const CommandDraws drawing(player->Record());
    // The header copied into the result carries the command id by which CompletePromises finds the
    // caller. The two notifications below go out for a failed command as well, as ReportOutcome
    // judges the result only afterwards.
    CommandResult result = co_await _commands.Find(command).Execute(*Envelope::Content(command), context);
    *result.mutable_for_command() = command.header();
    CommandProcessedModelEvent::Raise(*player, command.header().command_id(), command.GetDescriptor()->name());
    player->Events().OnPostCommandExecute(command, result);
    co_return result;
}

void CommandPipeline::ReportOutcome(const game::PlayerCommand& command, const CommandResult& result) {
    if (!result.successful()) {
        // Comes before the panic, so the deriving class has recorded the failure by the time the
        // panic's handlers run.
        OnCommandFailed(command, result);
        Panic("Command Failed", result.error_message(), result.error_message());
        return;
    }
    const std::string name = Envelope::CaseName(command);
    Log.Info("Succesfully processed command {}", name);
    // Either is enough: the command's own traits, or a single model event that passes
    // IsSentToAService.
    if (_commands.Find(command).Traits.Urgent || std::ranges::any_of(result.model_events(), IsSentToAService)) {
        OnUrgentCommandSucceeded();
        Log.Info("{} was urgent, so we are forcing an immediate save", name);
    }
}

void CommandPipeline::RaiseEvents(const game::PlayerCommandBatchResult& batchResult) const {
    if (const std::shared_ptr<Player> player = _activePlayer) {
        for (const CommandResult& result : batchResult.results()) {
            player->Events().RaiseEventsNow(result.model_events());
        }
    }
}

void CommandPipeline::CompletePromises(game::PlayerCommandBatchResult batchResult) {
    for (CommandResult& result : *batchResult.mutable_results()) {
        // The promise leaves the map before it is completed, so a caller that goes on at once and
        // enqueues again cannot disturb it. An id without a promise, as after BeginSession, is
        // passed over.
        if (const auto waiting = _promises.extract(result.for_command().command_id())) {
            waiting.mapped().SetResult(std::move(result));
        }
    }
}

// The reference is to the member itself, so code that awaits has to copy it first, as
// ExecuteCommand does.
const std::shared_ptr<Player>& CommandPipeline::ActivePlayer() const {
    if (!_activePlayer) {
        throw std::logic_error("There is no active player");
    }
    return _activePlayer;
}

} // namespace glimmer
