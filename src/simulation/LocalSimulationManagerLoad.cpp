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

Task<SimulationInitializationResult> LocalSimulationManager::Init(std::int64_t playerId, std::string applicationVersion,
                                                                  std::shared_ptr<ICloudSave> saveStateManager) {
    _payload.emplace(Environment::Current->VideDoroSessionId());
    _activePlayer = nullptr;
    _playerId = playerId;
    _applicationVersion = std::move(applicationVersion);
    _saveStateManager = std::move(saveStateManager);
    _saveError = nullptr;
    BeginSession();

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
        return {.SaveState = SaveFiles::Read(_playerId)};
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing local data {}", error.what());
        Log.Error("Failed to parse local player data");
        return {.EncounteredError = true};
    }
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
    if (!record && remote) {
        Log.Info("Using remote state since it is up to date");
        if (!IsAtleast(ApplicationVersion::Parse(_applicationVersion), remote->application_version())) {
            return {.UpgradeRequired = true};
        }
        record = _payload->Decode(remote->pay_load());
        _writtenBy = remote->written_by();
    }
    if (record && record->id() != _playerId) {
        Log.Error("Id mismatch on disk");
        return {.ErrorMessage = "Id Mismatch"};
    }
    // Only now that it is about to be overwritten: until then, an updated game might still have read it.
    if (local.EncounteredError) {
        Log.Warn("Kept the unusable device save as {}", SaveFiles::SetAside(_playerId).string());
    }
    SimulationInitializationResult result = record ? ContinueWith(std::move(*record)) : CreateNewPlayer();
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
    if (remote && (!ContinuesTheCloudsLine(*local.SaveState, *remote) || !IsNewer(*local.SaveState, *remote))) {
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
