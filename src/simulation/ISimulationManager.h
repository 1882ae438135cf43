#pragma once

#include "common/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "schema/player_command.pb.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class ICloudSave;
class Player;

/// What a start did when the device's save could not be read, for the player to be told.
enum class SaveRecovery {
    /// The save was read, or there was none.
    None,
    /// From the version that the device kept of the save before its last.
    PreviousDeviceSave,
    /// From the cloud's copy, which was newer than anything the device could read.
    CloudSave,
    /// From the device's own copy, as the cloud's could not be read.
    DeviceSave,
    /// Nothing could be read anywhere: the player starts afresh, and the damaged save is kept on the device.
    Nothing,
};

struct SimulationInitializationResult {
    bool Successful = false;
    SaveRecovery Recovered = SaveRecovery::None;
    /// When the save that the player carries on from was made; unset unless recovered from a save.
    std::optional<DateTime> RecoveredSaveTime;
    /// Null unless successful.
    std::shared_ptr<Player> PlayerState;
    /// The save was written by a newer version of the game.
    bool UpgradeRequired = false;
    bool DidCreateNewPlayer = false;
    std::string ErrorMessage;
};

/// A fatal error of the simulation, which only a restart mends.
struct SimulationPanic {
    std::string Header;
    std::string Body;
    std::string Message;
    /// What caused it, where it is an error that the player may be told of in their own words, such as a full disk.
    std::exception_ptr Error;
};

/// Executes the player commands, and keeps the state that they change.
class ISimulationManager : public Object {
public:
    /// Loads or creates the player. No command can run before this has succeeded.
    virtual Task<SimulationInitializationResult> Init(std::int64_t gameAccountId, std::string applicationVersion,
                                                      std::shared_ptr<ICloudSave> saveStateManager) = 0;

    /// See `Enqueue`.
    Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command);
    /// See `EnqueueTogether`. The results are in the order of the commands.
    virtual std::vector<Task<game::PlayerCommandResult>> EnqueueCommands(std::vector<game::PlayerCommand> commands) = 0;

    /// Replaces the saved player with a new one. The caller restarts the game afterwards.
    virtual Task<bool> Reset() = 0;

    /// Runs whatever is queued.
    virtual void Update() = 0;

    /// From here on no command is accepted or executed.
    virtual void Panic(const std::string& reason) = 0;
    /// The same without reporting it, once what the player was shown is saved: nothing is saved any more after it.
    virtual void Stop() = 0;

    /// The app is about to pause or quit.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    /// Has the device written at once, after the write under way if there is one: now if anything has changed, or else
    /// with the next change.
    virtual void ForceSave() = 0;
    /// Calls `report` once the device holds what has run so far, the batch under way included, and after a forced
    /// write; never when the game stops first. See `ReportOnceSaved`.
    virtual void ReportOnceSaved(std::function<void()> report) { report(); }

    /// Whether the player has done something here that the cloud's copy does not hold yet.
    virtual bool HoldsWhatTheCloudLacks() const { return false; }
    /// Whether a command is queued, executing, or awaited by its caller.
    virtual bool HasCommandsUnderWay() const { return false; }

    virtual bool PersistenceEnabled() const = 0;
    virtual void SetPersistenceEnabled(bool enabled) = 0;

    /// Raised for the first panic only.
    Event<SimulationPanic> Panicked;
    /// Raised when a command is handed to a game that has stopped, which refuses it.
    Event<> RefusedAfterStop;
};

} // namespace glimmer
