#pragma once

#include "simulation/CommandPipeline.h"

#include <functional>

namespace glimmer {

/// A simulation in which the backend is the authority. Each batch runs on the device for its immediate effect and is
/// then posted; callers get the server's results. Nothing is saved on the device.
class RemoteSimulationManager final : public CommandPipeline {
public:
    struct SessionTokens {
        std::string GameSessionToken;
        std::string UserSessionToken;
    };

    /// The tokens of the signed-in account are asked for at each `Init`.
    explicit RemoteSimulationManager(std::function<SessionTokens()> getSessionTokens,
                                     const CommandTable& commands = CommandTable::Registered());

    /// The server knows the player by the session, so the arguments are not used.
    Task<SimulationInitializationResult> Init(std::int64_t gameAccountId, std::string appVersion,
                                              std::shared_ptr<ICloudSave> saveStateManager) override;
    std::vector<Task<CommandResult>> EnqueueCommands(std::vector<game::PlayerCommand> commands) override;
    Task<bool> Reset() override { return CompletedTask(true); }
    void Update() override;
    void Suspend() override;
    void Resume() override {}
    void ForceSave() override {}
    bool PersistenceEnabled() const override { return _persistenceEnabled; }
    /// Stores the value and throws: the server saves regardless.
    void SetPersistenceEnabled(bool enabled) override;

private:
    Task<> ProcessQueue();
    bool PrepareToExecute(const CommandTraits& traits, const PlayerCommandExecutionContext& execution) override;
    Task<game::PlayerCommandBatchResult> PostUntilAccepted(BatchPtr batch);
    Task<game::PlayerCommandBatchResult> PostBatch(BatchPtr batch);

    std::function<SessionTokens()> _getSessionTokens;
    SessionTokens _tokens;
    std::string _batchUrlRoot;
    bool _persistenceEnabled = true;
};

} // namespace glimmer
