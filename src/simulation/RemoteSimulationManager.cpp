/*
 * Drives player commands through a loop of batches. EnqueueCommands accepts them and calls Update,
 * which starts ProcessQueue when CanStartBatch allows it; the end of ProcessQueue calls Update
 * again, so commands that arrived meanwhile go out in the next batch. ProcessQueue runs a batch
 * locally, posts it with retries, and settles the callers' tasks from the server's answer. The
 * tokens that Init stores go into the header of each batch, so Init comes before other commands. A
 * batch that the server never accepts ends in Panic, and EnqueueCommands refuses commands while
 * IsPanicked holds.
 */
#include "simulation/RemoteSimulationManager.h"

#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/account/SessionCommands.h"
#include "common/DeploymentSettings.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RemoteSimulationManager"};

// Counts the first post too: 4 posts mean at most 3 retries, with 3 x 250 = 750 ms of waiting
// between them.
constexpr int MaxPosts = 4;
constexpr auto RetryDelay = 250ms;

} // namespace

RemoteSimulationManager::RemoteSimulationManager(std::function<SessionTokens()> getSessionTokens,
                                                 const CommandTable& commands)
    : CommandPipeline(commands),
      _getSessionTokens(std::move(getSessionTokens)),
      _batchUrlRoot(DeploymentSettings::Current().ServicesUrl + "/Command") {}

Task<SimulationInitializationResult> RemoteSimulationManager::Init(std::int64_t, std::string,
                                                                   std::shared_ptr<ICloudSave>) {
    BeginSession();
    // Fetched before the handshake is enqueued, as ProcessQueue copies the tokens into the header
    // of the batch that carries it.
    _tokens = _getSessionTokens();

    const CommandResult result = co_await EnqueueCommand(InitialHandshakeCommand::Create(
        GameSession::Current ? GameSession::Current->ApplicationStartTime : DateTime()));
    // Also catches a result of another kind: the protobuf getter then gives a default handshake
    // result, which has no player state. _activePlayer is left as it was.
    if (!result.initial_handshake_result().has_player_state()) {
        Log.Error("Failed to initialize account properly");
        co_return {};
    }
    _activePlayer = std::make_shared<Player>(result.initial_handshake_result().player_state());
    _activePlayer->Init(ServiceLocator::GlobalEntityTemplateManager.Shared(), GameTime::Now());
    Log.Info("Completed initialization - active player is {} _ {}", _activePlayer->Record().login_count(),
             _activePlayer->Id());
    co_return {.Successful = true, .PlayerState = _activePlayer};
}

std::vector<Task<CommandResult>> RemoteSimulationManager::EnqueueCommands(std::vector<game::PlayerCommand> commands) {
    if (IsPanicked()) {
        RefusedAfterStop.Raise();
        return RefuseAfterStop(commands.size());
    }
    // The tasks stand in the order of the commands, so a caller can match them by index.
    std::vector<Task<CommandResult>> results;
    for (game::PlayerCommand& command : commands) {
        results.push_back(Accept(std::move(command)));
    }
    // Called after the loop, so that the whole list is accepted before a batch may start.
    Update();
    return results;
}

void RemoteSimulationManager::Update() {
    if (CanStartBatch()) {
        ProcessQueue().OnCompleted(Guarded(this, &RemoteSimulationManager::Update));
    }
}

void RemoteSimulationManager::Suspend() {
    Log.Info("Application is pausing or quitting");
}

void RemoteSimulationManager::SetPersistenceEnabled(bool enabled) {
    _persistenceEnabled = enabled;
    throw std::logic_error("Suspending persistence isn't supported on this yet");
}

Task<> RemoteSimulationManager::ProcessQueue() {
    try {
        const auto batch = BeginBatch();
        batch->mutable_header()->set_session_token(_tokens.GameSessionToken);
        batch->mutable_header()->set_account_session_token(_tokens.UserSessionToken);
        const game::PlayerCommandBatchResult local = co_await ProcessCommandBatch(batch);
        if (!local.all_successful()) {
            Panic("Batch Command Failed");
        }
        // Raised before the post, so listeners need not wait for the network; the events in the
        // server's answer follow once it is accepted.
        RaiseEvents(local);

        game::PlayerCommandBatchResult answer = co_await PostUntilAccepted(batch);
        if (!answer.all_successful()) {
            Log.Error("Batch failed after multiple attempts, giving up");
            Panic("Failed to process command");
            co_return;
        }
        RaiseEvents(answer);
        // Comes after RaiseEvents because it moves the answer away.
        CompletePromises(std::move(answer));
        EndBatch();
    } catch (const std::exception& error) {
        PanicOverQueueError(error);
    }
}

bool RemoteSimulationManager::PrepareToExecute(const CommandTraits& traits, const PlayerCommandExecutionContext&) {
    return !traits.ServerOnly;
}

Task<game::PlayerCommandBatchResult> RemoteSimulationManager::PostUntilAccepted(BatchPtr batch) {
    game::PlayerCommandBatchResult answer = co_await PostBatch(batch);
    for (int posts = 1; posts < MaxPosts && !answer.all_successful(); ++posts) {
        Log.Error("Failed to process batch, trying again in {}ms", RetryDelay.count());
        co_await Delay(RetryDelay);
        // Sends the same batch object again, header included; the commands are not run locally a
        // second time.
        answer = co_await PostBatch(batch);
    }
    co_return answer;
}

Task<game::PlayerCommandBatchResult> RemoteSimulationManager::PostBatch(BatchPtr batch) {
    const HttpResponse response = co_await ServiceLocator::Requests->PostBytes(
        _batchUrlRoot, batch->SerializeAsString(), {.BinaryResponse = true});
    game::PlayerCommandBatchResult answer;
    if (response.Success && !answer.ParseFromString(response.Bytes)) {
        Log.Error("Failed to parse batch response from server, {} bytes are no batch result", response.Bytes.size());
        // A failed parse can leave fields already read in the message. Clearing them makes it
        // equal to the answer of a failed request, which PostUntilAccepted takes as a reason to
        // retry.
        answer.Clear();
    }
    co_return answer;
}

} // namespace glimmer
