#include "simulation/LocalSimulationManager.h"

#include "base/Environment.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/ApplicationVersion.h"
#include "common/TimeUtils.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "simulation/SaveFiles.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalSimulationManager"};

DateTime LastModified(const game::SaveState& state) {
    if (!state.has_last_modified()) {
        throw std::runtime_error("A save without a time cannot be compared");
    }
    return ToDateTime(state.last_modified());
}

bool IsNewer(const game::SaveState& local, const game::SaveState& remote) {
    const DateTime localTime = LastModified(local);
    const DateTime remoteTime = LastModified(remote);
    if (localTime <= remoteTime) {
        return false;
    }
    Log.Info("Using local state since we have a newer version {} vs {}", localTime.ToString(), remoteTime.ToString());
    return true;
}

} // namespace

// A device's copy written by a run whose save was taken over since, before it heard of it, holds a line of progress
// that the cloud's copy no longer follows: however new, it must not replace the progress made on the other device.
// Copies of versions that named no run are weighed by their times alone.
bool LocalSimulationManager::ContinuesTheCloudsLine(const game::SaveState& local, const game::SaveState& remote) {
    if (local.written_by().empty() || remote.written_by().empty() || local.written_by() == remote.written_by()) {
        return true;
    }
    Log.Info("The local state goes on from a copy that another device has replaced since");
    return false;
}

// Two starts within one tick of the save's clock stamp their copies alike, as two kills in a row at start-up do: of
// two copies of one time, the later version is the one that the player last saw.
bool LocalSimulationManager::Outranks(const game::SaveState& local, const game::SaveState& remote) const {
    if (!ContinuesTheCloudsLine(local, remote)) {
        return false;
    }
    if (IsNewer(local, remote)) {
        return true;
    }
    if (LastModified(local) != LastModified(remote)) {
        return false;
    }
    try {
        const std::int32_t localVersion = _payload->Decode(local.pay_load()).save_version();
        const std::int32_t remoteVersion = _payload->Decode(remote.pay_load()).save_version();
        if (localVersion <= remoteVersion) {
            return false;
        }
        Log.Info("Using local state, as new as the remote one and of a later version {} vs {}", localVersion,
                 remoteVersion);
        return true;
    } catch (const std::exception& error) {
        // The device's copy is then found unusable where it is decoded; a cloud copy that cannot be read is no rival.
        Log.Warn("Could not compare the versions of two saves of the same time - {}", error.what());
        return true;
    }
}

Task<SimulationInitializationResult> LocalSimulationManager::Init(std::int64_t playerId, std::string applicationVersion,
                                                                  std::shared_ptr<ICloudSave> saveStateManager) {
    _payload.emplace(Environment::Current->VideDoroSessionId());
    _activePlayer = nullptr;
    _playerId = playerId;
    _applicationVersion = std::move(applicationVersion);
    _saveStateManager = std::move(saveStateManager);
    _saveError = nullptr;
    BeginSession();
    SaveFiles::ClearPartials();

    LoadSaveStateResult local = LoadLocalData();
    const LoadSaveStateResult remote = co_await LoadRemoteData();
    if (remote.EncounteredError) {
        co_return {.ErrorMessage = "Failed to fetch remote player data"};
    }
    SimulationInitializationResult result = Restore(std::move(local), remote.SaveState);
    if (!result.Successful) {
        co_return result;
    }
    if (!co_await StoreTheStartsChoice()) {
        _activePlayer = nullptr;
        co_return {.ErrorMessage = "Failed to store player data"};
    }
    _saveStateManager->HandOverWanted.Subscribe(this, [this] { WrapErrors(HandOver()); });
    WatchTheSession();
    co_return result;
}

Task<bool> LocalSimulationManager::Reset() {
    CreateNewPlayer();
    WrapErrors(DoRemoteSaveBack());
    co_return true;
}

LocalSimulationManager::LoadSaveStateResult LocalSimulationManager::LoadLocalData() const {
    try {
        return DistrustIfBehindPrevious({.SaveState = SaveFiles::Read(_playerId)});
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing local data {}", error.what());
        Log.Error("Failed to parse local player data");
        return {.EncounteredError = true};
    }
}

// Every write keeps the version it replaced, so a save that is missing beside it, or older than it, was lost or
// replaced by something else than the game: the newest whole copy is sought as for a damaged one.
LocalSimulationManager::LoadSaveStateResult
LocalSimulationManager::DistrustIfBehindPrevious(LoadSaveStateResult local) const {
    if (!local.SaveState) {
        if (std::filesystem::exists(std::filesystem::symlink_status(SaveFiles::PreviousFile(_playerId)))) {
            Log.Error("The device's save was missing beside its previous version");
            local.EncounteredError = true;
        }
        return local;
    }
    if (!local.SaveState->has_last_modified()) {
        return local;
    }
    if (const std::optional<game::SaveState> previous = ReadPreviousSave();
        previous && LastModified(*previous) > LastModified(*local.SaveState)) {
        Log.Error("The device's save was older than its previous version");
        return {.EncounteredError = true};
    }
    return local;
}

Task<LocalSimulationManager::LoadSaveStateResult> LocalSimulationManager::LoadRemoteData() {
    SaveStateFetchResult fetched = co_await _saveStateManager->Fetch(Environment::Current->MainPlayerStateBlobName());
    if (!fetched.Successful) {
        Log.Error("Failed to fetch remote data");
        co_return {.EncounteredError = true};
    }
    if (fetched.State && !fetched.State->has_last_modified()) {
        Log.Error("Remote save state had empty last modified version");
    }
    co_return {.SaveState = std::move(fetched.State)};
}

SimulationInitializationResult LocalSimulationManager::Restore(LoadSaveStateResult local,
                                                               const std::optional<game::SaveState>& remote) {
    std::optional<game::Player> record = DecodeLocalIfPreferred(local, remote);
    _writtenBy = record ? local.SaveState->written_by() : std::string();
    Recovery recovery;
    if (!record && local.EncounteredError) {
        recovery = RecoverFromUnreadableSave(remote);
        record = std::move(recovery.Record);
        _writtenBy = recovery.WrittenBy;
    }
    if (!record && !local.SaveState && !local.EncounteredError && !remote && SaveFiles::PointerNames(_playerId)) {
        // The device made this player and saved them before noting so: both copies are gone, as with a damaged save
        // and no cloud copy.
        Log.Error("Neither the device nor the cloud held a save of the player that this device made: the player "
                  "starts afresh");
        recovery.Kind = SaveRecovery::Nothing;
        _hasArchived = true;
    }
    if (!record && remote) {
        Log.Info("Using remote state since it is up to date");
        if (!IsAtleast(ApplicationVersion::Parse(_applicationVersion), remote->application_version())) {
            return {.UpgradeRequired = true};
        }
        try {
            record = _payload->Decode(remote->pay_load());
            _writtenBy = remote->written_by();
        } catch (const std::exception& error) {
            // A cloud's copy that no start can read would stop every start, while the device still holds the
            // player's progress. Without a whole copy there, the start fails as before and changes nothing.
            Log.Error("The cloud's save could not be read - {}", error.what());
            recovery = RecoverFromUnreadableCloudSave(local);
            if (!recovery.Record) {
                throw;
            }
            record = std::move(recovery.Record);
            _writtenBy = recovery.WrittenBy;
        }
    }
    if (record && record->id() != _playerId) {
        Log.Error("Id mismatch on disk");
        return {.ErrorMessage = "Id Mismatch"};
    }
    // Only now that it is about to be overwritten: until then, an updated game might still have read it.
    if (local.EncounteredError &&
        std::filesystem::exists(std::filesystem::symlink_status(SaveFiles::PlayerFile(_playerId)))) {
        Log.Warn("Kept the unusable device save as {}", SaveFiles::SetAside(_playerId).string());
    }
    SimulationInitializationResult result = record ? ContinueWith(std::move(*record)) : CreateNewPlayer();
    if (result.Successful) {
        result.Recovered = recovery.Kind;
        result.RecoveredSaveTime = recovery.SaveTime;
    }
    // A start that cannot write the device must not go on as if it could: the failure of the file system is the
    // start-up's to tell, rather than a stream of refused commands from a panicked pipeline.
    if (!result.Successful && _saveError) {
        std::rethrow_exception(std::exchange(_saveError, nullptr));
    }
    return result;
}

// The device's copy is preferred when it is the only one, or strictly the newer on the cloud's line. One that proves
// unusable is marked.
std::optional<game::Player>
LocalSimulationManager::DecodeLocalIfPreferred(LoadSaveStateResult& local,
                                               const std::optional<game::SaveState>& remote) const {
    if (!local.SaveState) {
        return std::nullopt;
    }
    if (remote && !local.SaveState->has_last_modified()) {
        Log.Error("Local save state had empty last modified version");
        local.EncounteredError = true;
        return std::nullopt;
    }
    if (remote && !Outranks(*local.SaveState, *remote)) {
        return std::nullopt;
    }
    try {
        return _payload->Decode(local.SaveState->pay_load());
    } catch (const std::exception& error) {
        Log.Error("Local sim failed to init - local data load - {}", error.what());
        local.EncounteredError = true;
        return std::nullopt;
    }
}

// The device's save could not be read. The player carries on from the newest whole copy there is: the device's
// previous version or the cloud's, and is told which. Only where there is neither do they start afresh, told so too,
// and that new player goes into no archive of the day, which may hold the only other copy of the real one.
LocalSimulationManager::Recovery
LocalSimulationManager::RecoverFromUnreadableSave(const std::optional<game::SaveState>& remote) {
    Recovery recovery;
    if (std::optional<game::SaveState> previous = ReadPreviousSave()) {
        if (!remote || Outranks(*previous, *remote)) {
            try {
                recovery.Record = _payload->Decode(previous->pay_load());
                recovery.WrittenBy = previous->written_by();
                recovery.Kind = SaveRecovery::PreviousDeviceSave;
                recovery.SaveTime = LastModified(*previous);
                Log.Warn("Carried on from the device's previous save, as its latest could not be read");
                return recovery;
            } catch (const std::exception& error) {
                Log.Error("The device's previous save could not be decoded - {}", error.what());
            }
        }
    }
    if (remote) {
        recovery.Kind = SaveRecovery::CloudSave;
        if (remote->has_last_modified()) {
            recovery.SaveTime = LastModified(*remote);
        }
        Log.Warn("Carried on from the cloud's save, as the device's could not be read");
        return recovery;
    }
    Log.Error("No save of the player could be read, on the device or in the cloud: the player starts afresh");
    recovery.Kind = SaveRecovery::Nothing;
    _hasArchived = true;
    return recovery;
}

LocalSimulationManager::Recovery
LocalSimulationManager::RecoverFromUnreadableCloudSave(LoadSaveStateResult& local) const {
    Recovery recovery;
    const auto carryOnFrom = [&](const game::SaveState& state, SaveRecovery kind) {
        try {
            recovery.Record = _payload->Decode(state.pay_load());
            recovery.WrittenBy = state.written_by();
            recovery.Kind = kind;
            if (state.has_last_modified()) {
                recovery.SaveTime = LastModified(state);
            }
            return true;
        } catch (const std::exception& error) {
            Log.Error("The device's save could not be decoded either - {}", error.what());
            return false;
        }
    };
    if (local.SaveState && !local.EncounteredError) {
        if (carryOnFrom(*local.SaveState, SaveRecovery::DeviceSave)) {
            Log.Warn("Carried on from the device's save, as the cloud's could not be read");
            return recovery;
        }
        local.EncounteredError = true;
    }
    if (const std::optional<game::SaveState> previous = ReadPreviousSave();
        previous && carryOnFrom(*previous, SaveRecovery::PreviousDeviceSave)) {
        Log.Warn("Carried on from the device's previous save, as neither its latest nor the cloud's could be read");
        return recovery;
    }
    return {};
}

std::optional<game::SaveState> LocalSimulationManager::ReadPreviousSave() const {
    try {
        std::optional<game::SaveState> previous = SaveFiles::ReadPrevious(_playerId);
        if (previous && !previous->has_last_modified()) {
            Log.Error("The device's previous save had no time");
            return std::nullopt;
        }
        return previous;
    } catch (const std::exception& error) {
        Log.Error("The device's previous save could not be read - {}", error.what());
        return std::nullopt;
    }
}

SimulationInitializationResult LocalSimulationManager::ContinueWith(game::Player record) {
    Log.Info("Successfully loaded player {}", record.id());
    Activate(std::make_shared<Player>(std::move(record)));
    if (!SavePlayerBlobToDisk()) {
        return {.ErrorMessage = "Failed to save back player state"};
    }
    return {.Successful = true, .PlayerState = _activePlayer};
}

SimulationInitializationResult LocalSimulationManager::CreateNewPlayer() {
    Activate(Player::Create(GameTime::Now(), _playerId));
    if (!SavePlayerBlobToDisk() || !SavePlayerPointer()) {
        Log.Error("Failed to save back new player state");
        return {.ErrorMessage = "Failed to save back new player state"};
    }
    Log.Info("Created a new player a new player id {}", _playerId);
    return {.Successful = true, .PlayerState = _activePlayer, .DidCreateNewPlayer = true};
}

void LocalSimulationManager::Activate(std::shared_ptr<Player> player) {
    player->Record().set_utc_offset_seconds(TimeUtils::GetUtcOffsetSeconds());
    player->Init(ServiceLocator::GlobalEntityTemplateManager.Shared(), GameTime::Now());
    _activePlayer = std::move(player);
}

} // namespace glimmer
