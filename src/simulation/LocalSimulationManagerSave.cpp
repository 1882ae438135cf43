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
    if (!IsPanicked()) {
        _forceSave = true;
        SaveBackIfNecessary();
    }
}

void LocalSimulationManager::SaveBackIfNecessary() {
    if (!_activePlayer || !_persistenceEnabled || !_isDirty || IsExecutingCommandBatch()) {
        return;
    }
    const bool forced = _forceSave;
    if (!forced && SecondsSince(_lastSave) < SaveFrequencySeconds) {
        CheckAgainWhenDue();
        return;
    }
    DoSaveBack();
    if (forced || (SecondsSince(_lastRemoteSave) >= RemoteSaveFrequencySeconds && _remoteSavesInProgress == 0)) {
        WrapErrors(DoRemoteSaveBack());
    }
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

bool LocalSimulationManager::SavePlayerBlobToDisk() {
    try {
        game::Player& record = ActivePlayer()->Record();
        record.set_save_version(record.save_version() + 1);
        *record.mutable_last_save_date() = ToTimestamp(GameTime::Now());
        _lastPlayerBytes = _payload.value().Encode(record);

        game::SaveState state;
        state.set_application_version(_applicationVersion);
        *state.mutable_last_modified() = ToTimestamp(_saveStateManager->SaveTime());
        state.set_pay_load(_lastPlayerBytes);
        SaveFiles::Write(record.id(), state);
        return true;
    } catch (const std::exception& error) {
        _saveError = std::current_exception();
        Log.Error("Caught error saving blob to disk {}", error.what());
        Panic(fmt::format("Save failure {}", error.what()));
        return false;
    }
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

Task<> LocalSimulationManager::DoRemoteSaveBack() {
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
