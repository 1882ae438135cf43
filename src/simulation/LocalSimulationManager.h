#pragma once

#include "simulation/CommandPipeline.h"
#include "simulation/ICloudSave.h"
#include "simulation/SavePayload.h"

#include <future>
#include <limits>
#include <optional>

namespace glimmer {

/// The simulation that the game runs on: commands execute on the device, and the player is saved there and, after
/// each save there, to cloud storage.
class LocalSimulationManager final : public CommandPipeline {
public:
    /// How many batches may follow from one before the rest is taken for an endless loop.
    static constexpr int MAX_CHAINED_COMMAND_DEPTH = 10;

    explicit LocalSimulationManager(const CommandTable& commands = CommandTable::Registered())
        : CommandPipeline(commands) {}
    /// Waits for a save that is still being written: nothing that the writer uses may go before it ends.
    ~LocalSimulationManager() override;

    Task<SimulationInitializationResult> Init(std::int64_t playerId, std::string applicationVersion,
                                              std::shared_ptr<ICloudSave> saveStateManager) override;
    std::vector<Task<CommandResult>> EnqueueCommands(std::vector<game::PlayerCommand> commands) override;
    Task<bool> Reset() override;
    void Update() override { Update(0); }
    void Suspend() override;
    void Resume() override {}
    void ForceSave() override;
    void ReportOnceSaved(std::function<void()> report) override;
    /// Saves nothing more, on the device or in the cloud: another device has taken the save over.
    void Stop() override;
    bool HoldsWhatTheCloudLacks() const override {
        return _hasDeedsSinceDeviceSave || _lastPlayerBytesVersion != _uploadedVersion;
    }
    bool PersistenceEnabled() const override { return _persistenceEnabled; }
    void SetPersistenceEnabled(bool enabled) override { _persistenceEnabled = enabled; }

private:
    static constexpr double Never = std::numeric_limits<double>::lowest();

    // Executing (LocalSimulationManager.cpp)

    void Update(int depth);
    void StartBatch();
    void RunChainedBatch(int depth);
    Task<> ProcessQueue();
    bool PrepareToExecute(const CommandTraits& traits, const PlayerCommandExecutionContext& execution) override;
    void OnUrgentCommandSucceeded() override { _forceSave = true; }
    void OnCommandFailed(const game::PlayerCommand& command, const CommandResult& result) override;

    // Loading (LocalSimulationManagerLoad.cpp)

    struct LoadSaveStateResult {
        std::optional<game::SaveState> SaveState;
        bool EncounteredError = false;
    };

    LoadSaveStateResult LoadLocalData() const;
    /// Marks the device's save unusable where it is missing or older beside the version it replaced.
    LoadSaveStateResult DistrustIfBehindPrevious(LoadSaveStateResult local) const;
    Task<LoadSaveStateResult> LoadRemoteData();
    SimulationInitializationResult Restore(LoadSaveStateResult local, const std::optional<game::SaveState>& remote);
    std::optional<game::Player> DecodeLocalIfPreferred(LoadSaveStateResult& local,
                                                       const std::optional<game::SaveState>& remote) const;
    /// Whether the device's copy goes on from the cloud's, so that being the newer makes it the one to go on from.
    static bool ContinuesTheCloudsLine(const game::SaveState& local, const game::SaveState& remote);
    /// Whether the device's copy is the one to go on from rather than the cloud's: on the cloud's line, and the newer,
    /// or as new and of a later version.
    bool Outranks(const game::SaveState& local, const game::SaveState& remote) const;
    struct Recovery {
        std::optional<game::Player> Record;
        SaveRecovery Kind = SaveRecovery::None;
        std::optional<DateTime> SaveTime;
        /// The run that wrote the copy carried on from, where it was the device's.
        std::string WrittenBy;
    };
    /// The newest whole copy of a save that the device could not read, and what was done to find it.
    Recovery RecoverFromUnreadableSave(const std::optional<game::SaveState>& remote);
    /// The newest whole copy that the device holds, for a cloud's copy that could not be read; none without one. A
    /// device's copy that proves unusable is marked.
    Recovery RecoverFromUnreadableCloudSave(LoadSaveStateResult& local) const;
    /// None for a previous save that is missing or cannot be read.
    std::optional<game::SaveState> ReadPreviousSave() const;
    SimulationInitializationResult ContinueWith(game::Player record);
    SimulationInitializationResult CreateNewPlayer();
    void Activate(std::shared_ptr<Player> player);

    // Saving (LocalSimulationManagerSave.cpp)

    void SaveBackIfNecessary();
    /// Makes the save check again once the time between saves has passed, unless one is already due.
    void CheckAgainWhenDue();
    void DoSaveBack();
    void SendReportsOnceSaved();
    /// For a game that stops first: the reports are never sent, and those who await `Saved` end their flows.
    void DropReportsOnceSaved();
    /// Writes the device now, after the write under way in the background if there is one.
    bool SavePlayerBlobToDisk();
    /// Hands a copy of the player to be encoded and written off the game's thread, for the saves that time brings.
    void SaveBackInBackground();
    /// Takes the outcome of the write begun in the background, once it has ended.
    Task<> SettleWhenWritten(std::int32_t version);
    /// Waits for the write begun in the background, if any, and takes its outcome. False when it failed.
    bool SettleBackgroundSave();
    /// Counts the save that is about to be taken.
    game::Player& StampNextSave();
    game::SaveState NewSaveState() const;
    void FailToSave(const std::exception& error);
    bool SavePlayerPointer() const;
    /// Starts the upload of a save written in the background, unless a later one has begun since: now where it is due
    /// now, or else once the time between uploads has passed.
    void UploadIfCloudsTurn(bool isDueNow);
    /// Another device starts and waits: the device takes what the player did here, the cloud takes it, and the other
    /// device is let go on from it, which stops this one.
    Task<> HandOver();
    /// True once the other device may go on from what the player did here.
    Task<bool> HandOverWhatWasDone();
    /// How long after the last question the next is due.
    double SessionCheckDue() const;
    /// Has the cloud take what this start goes on from, before the player may play, as this run's own: from then on
    /// its device's copies continue the cloud's line. False when it could not.
    Task<bool> StoreTheStartsChoice();
    /// Asks now and then, wherever the player stands, whether this device still holds the save, unless an upload,
    /// which asks too, has asked a moment ago: a device whose save another has taken over hears of it within seconds.
    void WatchTheSession();
    /// Has cloud storage asked whether this device still holds the save, unless a question or an upload is under way.
    Task<> AskWhetherTheSaveIsStillOurs();
    /// Uploads the latest save, after the upload under way if there is one, so that the cloud never takes an older
    /// copy after a newer one.
    Task<> DoRemoteSaveBack();
    Task<bool> Upload();

    std::int64_t _playerId = 0;
    std::string _applicationVersion;
    std::shared_ptr<ICloudSave> _saveStateManager;
    std::optional<SavePayload> _payload;
    /// The payload of the latest device save, which is what goes to the cloud.
    std::string _lastPlayerBytes;
    struct BackgroundSave {
        std::int32_t Version = 0;
        std::future<game::SaveState> Written;
    };
    /// The one save at a time that is being written in the background.
    std::optional<BackgroundSave> _backgroundSave;
    /// A save written in the background has ended, and its upload is still to begin.
    bool _isCloudsTurn = false;
    /// The run whose line the copies that this run writes continue: that of the copy that the start went on from,
    /// until the cloud has taken this run's own.
    std::string _writtenBy;
    /// Why the latest device save failed, for a start-up to tell in its own words.
    std::exception_ptr _saveError;
    bool _persistenceEnabled = true;
    bool _isDirty = true;
    bool _forceSave = false;
    /// Reports that wait for the next write of the device's save.
    std::vector<std::function<void()>> _reportsOnceSaved;
    bool _isCheckDue = false;
    /// In `Clock::Realtime` seconds.
    double _lastSave = Never;
    /// When the storage service was last asked whether the save is still this device's, by a question or an upload.
    double _lastQuestion = Never;
    bool _isUploading = false;
    /// A save came to the device while an upload was under way: it goes once that upload has ended.
    bool _isUploadDue = false;
    bool _isAskingForTheSave = false;
    bool _isWatchingTheSession = false;
    bool _hasArchived = false;
    /// When the cloud last took a save, in `Clock::Realtime` seconds.
    double _lastUpload = Never;
    bool _isUploadScheduled = false;
    /// The save version of `_lastPlayerBytes`, and of the last copy that the cloud took.
    std::int32_t _lastPlayerBytesVersion = 0;
    std::int32_t _uploadedVersion = 0;
    /// Commands have run since the device's last save took its copy.
    bool _hasDeedsSinceDeviceSave = false;
    bool _isHandingOver = false;
};

} // namespace glimmer
