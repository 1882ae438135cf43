#include "simulation/LocalSimulationManager.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameTime.h"
#include "common/Timestamps.h"
#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "simulation/SaveFiles.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalSimulationManager"};

constexpr double SaveFrequencySeconds = 10;
/// How often the cloud takes the device's save as time brings it, at most. A device that is running and reachable
/// hands over what it showed as kept when another starts, so this bounds only what a device that cannot be reached
/// then loses, and what the player's line of progress costs the network: each upload is the whole save.
constexpr double CloudSaveSeconds = 300;
/// How long a device may go without asking whether it still holds the save: with an answer's time, it hears that
/// another device took it over within the 10 s that a player is promised. While its chat socket is connected, the
/// storage service tells it over that socket at once, and the question is only a safety net.
constexpr double SessionCheckSeconds = 5;
constexpr double ToldSessionCheckSeconds = 120;
constexpr double ClockSlackSeconds = 0.01;

double SecondsSince(double realtime) {
    return Clock::Realtime() - realtime;
}

} // namespace

void LocalSimulationManager::Suspend() {
    Log.Info("Application is pausing or quitting, forcing save back {}", _isDirty ? "True" : "False");
    ForceSave();
}

void LocalSimulationManager::ForceSave() {
    // A quit, like a caller that goes on to tell a service, waits for the write under way, even with nothing new.
    if (!IsPanicked() && SettleBackgroundSave()) {
        _forceSave = true;
        SaveBackIfNecessary();
        UploadIfCloudsTurn(/*isDueNow=*/true);
    }
}

void LocalSimulationManager::ReportOnceSaved(std::function<void()> report) {
    if (IsPanicked()) {
        return;
    }
    _reportsOnceSaved.push_back(std::move(report));
    if (!_persistenceEnabled) {
        SendReportsOnceSaved();
        return;
    }
    // From a command the write follows its batch; otherwise it is now, and with nothing new what ran is held already.
    if (IsExecutingCommandBatch()) {
        _forceSave = true;
        return;
    }
    ForceSave();
    if (!_isDirty && !_backgroundSave) {
        SendReportsOnceSaved();
    }
}

void LocalSimulationManager::SendReportsOnceSaved() {
    for (const std::function<void()>& report : std::exchange(_reportsOnceSaved, {})) {
        report();
    }
}

void LocalSimulationManager::SaveBackIfNecessary() {
    if (!_activePlayer || !_persistenceEnabled || !_isDirty || IsExecutingCommandBatch()) {
        return;
    }
    if (_forceSave) {
        DoSaveBack();
        WrapErrors(DoRemoteSaveBack());
        return;
    }
    if (_backgroundSave) {
        return; // Its end checks again.
    }
    if (SecondsSince(_lastSave) < SaveFrequencySeconds) {
        CheckAgainWhenDue();
        return;
    }
    SaveBackInBackground();
}

void LocalSimulationManager::CheckAgainWhenDue() {
    // A change that came too soon after the last save is written once the time has passed, and not only with the
    // next command, which may never come before the game is killed.
    if (std::exchange(_isCheckDue, true)) {
        return;
    }
    DelaySeconds(SaveFrequencySeconds - SecondsSince(_lastSave)).OnCompleted(Guarded(this, [this] {
        _isCheckDue = false;
        // As from `Update`: a panicked game, such as one whose device was taken over, saves nothing more.
        if (!IsPanicked()) {
            SaveBackIfNecessary();
        }
    }));
}

void LocalSimulationManager::DoSaveBack() {
    if (!SavePlayerBlobToDisk()) {
        return;
    }
    _isDirty = false;
    _forceSave = false;
    _lastSave = Clock::Realtime();
    Log.Info("Saved back player blob at version {}", _activePlayer->Record().save_version());
    SendReportsOnceSaved();
}

game::Player& LocalSimulationManager::StampNextSave() {
    game::Player& record = ActivePlayer()->Record();
    record.set_save_version(record.save_version() + 1);
    *record.mutable_last_save_date() = ToTimestamp(GameTime::Now());
    return record;
}

game::SaveState LocalSimulationManager::NewSaveState() const {
    game::SaveState state;
    state.set_application_version(_applicationVersion);
    *state.mutable_last_modified() = ToTimestamp(_saveStateManager->SaveTime());
    state.set_written_by(_writtenBy);
    return state;
}

LocalSimulationManager::~LocalSimulationManager() {
    SaveFiles::FinishBackgroundWrites();
}

bool LocalSimulationManager::SavePlayerBlobToDisk() {
    if (!SettleBackgroundSave()) {
        return false;
    }
    try {
        const game::Player& record = StampNextSave();
        game::SaveState state = NewSaveState();
        state.set_pay_load(_payload.value().Encode(record));
        SaveFiles::Write(record.id(), state);
        _lastPlayerBytes = std::move(*state.mutable_pay_load());
        _lastPlayerBytesVersion = record.save_version();
        _hasDeedsSinceDeviceSave = false;
        return true;
    } catch (const std::exception& error) {
        FailToSave(error);
        return false;
    }
}

// The frame pays for a copy of the record; the JSON, the cipher and the flushed file are the writer's. The copy is
// the record itself and not its bytes, which cost less but are refused when read back if a text is not UTF-8, where
// the JSON goes on. The payload, which the cloud's copy takes, comes with the outcome.
void LocalSimulationManager::SaveBackInBackground() {
    const game::Player& record = StampNextSave();
    const std::int32_t version = record.save_version();
    _backgroundSave = BackgroundSave{
        .Version = version,
        .Written = SaveFiles::WriteInBackground(
            record.id(),
            [payload = _payload.value(), snapshot = game::Player(record), state = NewSaveState()]() mutable {
                state.set_pay_load(payload.Encode(snapshot));
                return std::move(state);
            }),
    };
    _isDirty = false;
    _hasDeedsSinceDeviceSave = false;
    _lastSave = Clock::Realtime();
    WrapErrors(SettleWhenWritten(version));
}

Task<> LocalSimulationManager::SettleWhenWritten(std::int32_t version) {
    const auto isUnderWay = [this, version] {
        return _backgroundSave && _backgroundSave->Version == version &&
               _backgroundSave->Written.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    };
    while (isUnderWay()) {
        co_await NextFrame();
    }
    // A save that had to be on the device at once may have taken the outcome already, and the cloud's turn with it.
    if (!_backgroundSave || _backgroundSave->Version != version) {
        co_return;
    }
    if (!SettleBackgroundSave() || IsPanicked()) {
        co_return;
    }
    SaveBackIfNecessary();
    UploadIfCloudsTurn(/*isDueNow=*/false);
}

bool LocalSimulationManager::SettleBackgroundSave() {
    if (!_backgroundSave) {
        return true;
    }
    SaveFiles::FinishBackgroundWrites();
    BackgroundSave written = std::move(*std::exchange(_backgroundSave, std::nullopt));
    try {
        _lastPlayerBytes = written.Written.get().pay_load();
        _lastPlayerBytesVersion = written.Version;
        _isCloudsTurn = true;
        Log.Info("Saved back player blob at version {}", written.Version);
        return true;
    } catch (const std::exception& error) {
        FailToSave(error);
        return false;
    }
}

void LocalSimulationManager::FailToSave(const std::exception& error) {
    _saveError = std::current_exception();
    Log.Error("Caught error saving blob to disk {}", error.what());
    Panic("Oops", GameConstants::PanicRestartBody, fmt::format("Save failure {}", error.what()), _saveError);
    // The save will not come: those who wait for it are let go, and tell nobody.
    DropReportsOnceSaved();
}

void LocalSimulationManager::DropReportsOnceSaved() {
    const std::vector<std::function<void()>> dropped = std::exchange(_reportsOnceSaved, {});
}

bool LocalSimulationManager::SavePlayerPointer() const {
    try {
        SaveFiles::WritePointer(ActivePlayer()->Id());
        return true;
    } catch (const std::exception& error) {
        Log.Error("Caught error saving active player point to disk {}", error.what());
        return false;
    }
}

void LocalSimulationManager::WatchTheSession() {
    if (std::exchange(_isWatchingTheSession, true)) {
        return;
    }
    // The watch looks every few seconds, or sooner where the next question is due sooner, as a socket that is cut
    // makes it; while a question waits for its answer, it looks again each second.
    const double wait = std::clamp(SessionCheckDue() - SecondsSince(_lastQuestion), 1.0, SessionCheckSeconds);
    DelaySeconds(wait).OnCompleted(Guarded(this, [this] {
        _isWatchingTheSession = false;
        // A device that has heard asks no more; nor does one whose run has been replaced by a restart.
        if (IsPanicked() || !_activePlayer) {
            return;
        }
        // The delay ends in the frame at its end, which the clock's sums may put a hair before it.
        if (SecondsSince(_lastQuestion) >= SessionCheckDue() - ClockSlackSeconds) {
            WrapErrors(AskWhetherTheSaveIsStillOurs());
        }
        WatchTheSession();
    }));
}

double LocalSimulationManager::SessionCheckDue() const {
    return _saveStateManager->HearsOfHandOvers() ? ToldSessionCheckSeconds : SessionCheckSeconds;
}

// A coroutine rather than a callback on the question's task: a callback that held the task would hold itself, and
// outlive the game where the question is still on its way as the game ends.
Task<> LocalSimulationManager::AskWhetherTheSaveIsStillOurs() {
    // An upload under way has asked, or is about to; a question under way was asked a moment ago.
    if (_isAskingForTheSave || _isUploading) {
        co_return;
    }
    _isAskingForTheSave = true;
    _lastQuestion = Clock::Realtime();
    const ScopeGuard answered([this] { _isAskingForTheSave = false; });
    // A save that another device has taken over ends the game here, from the storage client: see `Stop`.
    try {
        co_await _saveStateManager->ValidateSession();
    } catch (const std::exception& error) {
        // A question that could not be asked is asked again; the next upload, which asks too, tells what it found.
        Log.Warn("Could not ask whether the save is still this device's: {}", error.what());
    }
}

void LocalSimulationManager::Stop() {
    // What this device saves from now on would go on from a copy that the other device has replaced: what the player
    // did here since the other took the save over is not kept, and what was kept before is in the cloud already.
    CommandPipeline::Stop();
    DropReportsOnceSaved();
}

void LocalSimulationManager::UploadIfCloudsTurn(bool isDueNow) {
    if (!_isCloudsTurn) {
        return;
    }
    if (isDueNow || SecondsSince(_lastUpload) >= CloudSaveSeconds - ClockSlackSeconds) {
        WrapErrors(DoRemoteSaveBack());
        return;
    }
    if (std::exchange(_isUploadScheduled, true)) {
        return;
    }
    // The cloud takes the latest save once its time has come, and not only with the next save, which may not come.
    DelaySeconds(CloudSaveSeconds - SecondsSince(_lastUpload)).OnCompleted(Guarded(this, [this] {
        _isUploadScheduled = false;
        if (!IsPanicked()) {
            UploadIfCloudsTurn(/*isDueNow=*/true);
        }
    }));
}

Task<> LocalSimulationManager::HandOver() {
    if (_isHandingOver || IsPanicked() || !_activePlayer) {
        co_return;
    }
    _isHandingOver = true;
    Log.Info("Handing the save over to the device that starts");
    const bool handed = co_await HandOverWhatWasDone();
    // One that could not hand it over keeps the save until the other device's wait is over, and hears of it then.
    _isHandingOver = false;
    if (handed) {
        Stop();
        EndQueued();
    } else {
        Log.Error("Could not hand the save over");
        Update();
    }
}

Task<bool> LocalSimulationManager::HandOverWhatWasDone() {
    // The batch under way ends first, and the upload under way, which may carry an older copy.
    while (IsExecutingCommandBatch() || _isUploading) {
        co_await NextFrame();
    }
    if (IsPanicked() || !SettleBackgroundSave()) {
        co_return false;
    }
    if (_isDirty && _persistenceEnabled) {
        DoSaveBack();
    }
    _isCloudsTurn = false;
    _isUploading = true;
    bool uploaded = _lastPlayerBytes.empty();
    try {
        uploaded = uploaded || co_await Upload();
    } catch (const std::exception& error) {
        Log.Error("Caught exception during remote save back {}", error.what());
    }
    _isUploading = false;
    // Letting go tells the player too, through the storage session's end.
    co_return uploaded && !IsPanicked() && co_await _saveStateManager->LetGo();
}

Task<bool> LocalSimulationManager::StoreTheStartsChoice() {
    // The start has taken the save from whichever device held it, which may have uploaded a newer copy a moment before
    // and may still go on for a few seconds before it hears: only the cloud's copy decides what the devices go on from.
    _isCloudsTurn = false;
    _isUploading = true;
    bool stored = false;
    try {
        stored = co_await Upload();
    } catch (const std::exception& error) {
        Log.Error("Caught exception during remote save back {}", error.what());
    }
    _isUploading = false;
    // The first save check writes the device while the start waits: its copy goes next.
    if (std::exchange(_isUploadDue, false)) {
        WrapErrors(DoRemoteSaveBack());
    }
    co_return stored;
}

Task<> LocalSimulationManager::DoRemoteSaveBack() {
    // Whatever comes last to the device goes, so a turn still waiting is taken by this one.
    _isCloudsTurn = false;
    // Without a payload the upload would replace the cloud's save with nothing.
    if (_lastPlayerBytes.empty()) {
        co_return;
    }
    // Two uploads at once could reach the store in either order, and the older would then stand.
    _isUploadDue = true;
    if (_isUploading) {
        co_return;
    }
    _isUploading = true;
    const ScopeGuard finished([this] { _isUploading = false; });
    while (std::exchange(_isUploadDue, false) && !IsPanicked()) {
        try {
            co_await Upload();
        } catch (const std::exception& error) {
            Log.Error("Caught exception during remote save back {}", error.what());
        }
    }
}

Task<bool> LocalSimulationManager::Upload() {
    _lastQuestion = Clock::Realtime();
    if (!co_await _saveStateManager->ValidateSession()) {
        Log.Error("Session became invalid. Preventing save back");
        co_return false;
    }
    const std::string blobName = Environment::Current->MainPlayerStateBlobName();
    const std::string run = SessionId();
    const std::size_t bytes = _lastPlayerBytes.size();
    const std::int32_t version = _lastPlayerBytesVersion;
    const bool saved = co_await _saveStateManager->Save(blobName, _lastPlayerBytes, run);
    if (!std::exchange(_hasArchived, true)) {
        co_await _saveStateManager->Archive(blobName, _lastPlayerBytes, run);
    }
    if (saved) {
        _writtenBy = run;
        _lastUpload = Clock::Realtime();
        _uploadedVersion = version;
        Log.Info("Saved the player to the cloud, {} bytes", bytes);
    }
    co_return saved;
}

} // namespace glimmer
