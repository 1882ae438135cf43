#pragma once

#include "commands/CommandTable.h"
#include "simulation/ISimulationManager.h"

#include <unordered_map>
#include <vector>

namespace glimmer {

/// What the local and the remote simulation share: the queue, headers, batches, the callers' promises and the panic.
class CommandPipeline : public ISimulationManager {
public:
    void Panic(const std::string& reason) final;
    void Panic(const std::string& header, const std::string& body, const std::string& message,
               std::exception_ptr error = nullptr);

    void Stop() override { _isPanicked = true; }
    bool IsPanicked() const { return _isPanicked; }
    bool HasCommandsUnderWay() const override {
        return _isExecutingCommandBatch || !_queue.empty() || !_promises.empty();
    }

protected:
    using BatchPtr = std::shared_ptr<const game::PlayerCommandBatch>;

    /// The table must outlive the pipeline.
    explicit CommandPipeline(const CommandTable& commands) : _commands(commands) {}

    /// Starts the numbering of commands over, under a new session id, and forgets the waiting callers.
    void BeginSession();
    /// Names this run of the pipeline, from `BeginSession` on.
    const std::string& SessionId() const { return _sessionId; }

    /// Stamps the header and queues the command.
    Task<CommandResult> Accept(game::PlayerCommand command);
    /// What a pipeline that has stopped answers the commands still handed to it: the run of the game is over, so
    /// awaiting one raises `FlowEndedError`, which ends whoever awaits it without an error of its own to report.
    static std::vector<Task<CommandResult>> RefuseAfterStop(std::size_t count);
    bool CanStartBatch() const { return !_isPanicked && !_isExecutingCommandBatch && !_queue.empty(); }
    /// Answers the commands still queued as `RefuseAfterStop` does, for a pipeline that stops with them unexecuted.
    void EndQueued();
    std::string GetQueueString() const;

    /// Takes everything queued, and marks a batch as executing until `EndBatch`.
    std::shared_ptr<game::PlayerCommandBatch> BeginBatch();
    void EndBatch() { _isExecutingCommandBatch = false; }
    bool IsExecutingCommandBatch() const { return _isExecutingCommandBatch; }

    /// Executes the commands in order, up to and including the first that fails.
    Task<game::PlayerCommandBatchResult> ProcessCommandBatch(BatchPtr batch);
    void RaiseEvents(const game::PlayerCommandBatchResult& batchResult) const;
    void CompletePromises(game::PlayerCommandBatchResult batchResult);
    void PanicOverQueueError(const std::exception& error);

    /// Tells whether the command is to run on the device, and prepares the player for it.
    virtual bool PrepareToExecute(const CommandTraits& traits, const PlayerCommandExecutionContext& execution) = 0;
    virtual void OnUrgentCommandSucceeded() {}
    virtual void OnCommandFailed(const game::PlayerCommand&, const CommandResult&) {}

    /// Throws when there is none.
    const std::shared_ptr<Player>& ActivePlayer() const;

    std::shared_ptr<Player> _activePlayer;

private:
    Task<CommandResult> ExecuteCommand(BatchPtr batch, int index);
    void ReportOutcome(const game::PlayerCommand& command, const CommandResult& result);

    const CommandTable& _commands;
    std::vector<game::PlayerCommand> _queue;
    /// By command id.
    std::unordered_map<std::string, Promise<CommandResult>> _promises;
    int _sequenceId = 0;
    std::string _sessionId;
    PlayerCommandExecutionContext _executionContext;
    bool _isPanicked = false;
    bool _isExecutingCommandBatch = false;
};

} // namespace glimmer
