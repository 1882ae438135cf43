#include "simulation/LocalSimulationManager.h"

#include "base/Environment.h"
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
constexpr double RemoteSaveFrequencySeconds = 300;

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
        UploadIfCloudsTurn();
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
    const bool isCloudsTurn =
        SecondsSince(_lastRemoteSave) >= RemoteSaveFrequencySeconds && _remoteSavesInProgress == 0;
    // An upload asks first itself.
    if (!isCloudsTurn) {
        AskWhetherTheSaveIsStillOurs();
    }
    _backgroundSave = BackgroundSave{
        .Version = version,
        .IsCloudsTurn = isCloudsTurn,
        .Written = SaveFiles::WriteInBackground(
            record.id(),
            [payload = _payload.value(), snapshot = game::Player(record), state = NewSaveState()]() mutable {
                state.set_pay_load(payload.Encode(snapshot));
                return std::move(state);
            }),
    };
    _isDirty = false;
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
    UploadIfCloudsTurn();
}

bool LocalSimulationManager::SettleBackgroundSave() {
    if (!_backgroundSave) {
        return true;
    }
    SaveFiles::FinishBackgroundWrites();
    BackgroundSave written = std::move(*std::exchange(_backgroundSave, std::nullopt));
    try {
        _lastPlayerBytes = written.Written.get().pay_load();
        _isCloudsTurn = written.IsCloudsTurn;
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
    Panic("Oops", "An error occurred, please restart Vantrel.", fmt::format("Save failure {}", error.what()),
          _saveError);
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

void LocalSimulationManager::AskWhetherTheSaveIsStillOurs() {
    // An upload under way has asked, or is about to; a question under way was asked a moment ago.
    if (_isAskingForTheSave || _remoteSavesInProgress > 0) {
        return;
    }
    _isAskingForTheSave = true;
    // A save that another device has taken over ends the game here, from the storage client: see `Stop`.
    const Task<bool> asked = _saveStateManager->ValidateSession();
    WrapErrors(asked);
    asked.OnCompleted(Guarded(this, [this] { _isAskingForTheSave = false; }));
}

void LocalSimulationManager::Stop() {
    // What the player has been shown as done is on the device before the game stops, and so is what the next start
    // weighs against the cloud's copy: only what comes after is not saved. A batch under way is left out, half done.
    if (!IsPanicked() && _activePlayer && _persistenceEnabled && _isDirty && !IsExecutingCommandBatch() &&
        SettleBackgroundSave()) {
        DoSaveBack();
    }
    CommandPipeline::Stop();
}

void LocalSimulationManager::UploadIfCloudsTurn() {
    if (_isCloudsTurn) {
        WrapErrors(DoRemoteSaveBack());
    }
}

Task<> LocalSimulationManager::DoRemoteSaveBack() {
    // Whatever comes last to the device goes, so a turn still waiting is taken by this one.
    _isCloudsTurn = false;
    // Without a payload the upload would replace the cloud's save with nothing.
    if (_lastPlayerBytes.empty()) {
        co_return;
    }
    ++_remoteSavesInProgress;
    const ScopeGuard finished([this] { --_remoteSavesInProgress; });
    try {
        if (co_await Upload()) {
            _lastRemoteSave = Clock::Realtime();
        }
    } catch (const std::exception& error) {
        Log.Error("Caught exception during remote save back {}", error.what());
    }
}

Task<bool> LocalSimulationManager::Upload() {
    if (!co_await _saveStateManager->ValidateSession()) {
        Log.Error("Session became invalid. Preventing save back");
        co_return false;
    }
    const std::string blobName = Environment::Current->MainPlayerStateBlobName();
    const bool saved = co_await _saveStateManager->Save(blobName, _lastPlayerBytes);
    if (!std::exchange(_hasArchived, true)) {
        co_await _saveStateManager->Archive(blobName, _lastPlayerBytes);
    }
    co_return saved;
}

} // namespace glimmer
