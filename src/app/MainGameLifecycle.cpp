/*
 * Carries the game through suspension, return, quitting, low memory and uncaught exceptions, and
 * decides when a restart may happen. Going to the background prepares for the absence and stamps
 * the time; coming back only raises `_doReloadCheck`, and ReloadIfSuspendedTooLong later measures
 * the time away against that stamp. Too long an absence restarts at once, while a restart asked
 * for through RestartWhenNothingIsCut waits in `_isRestartDue` until RestartIfNothingIsCut finds a
 * fitting moment. The app-open ad reads the measured duration, so ReloadIfSuspendedTooLong has to
 * run before ContinueAfterSuspension.
 */
#include "app/MainGame.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Stats.h"
#include "base/services/LocalNotifManager.h"
#include "base/services/RegeneratingResourceManager.h"
#include "base/services/SessionManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Waits.h"
#include "game/GameProfileManager.h"
#include "game/matches/GameMatchManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/Device.h"
#include "platform/HeapUsage.h"
#include "services/matches/MatchManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "services/storage/StorageManager.h"
#include "services/trace/Trace.h"
#include "simulation/ISimulationManager.h"
#include "ui/boot/MainLoadingScreen.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MainGame"};

/// Lets the loading screen come up behind the ad.
constexpr Seconds AppOpenAdDelay = 200ms;
constexpr std::int64_t Megabyte = 1024 * 1024;

void TellGameScreen(bool paused) {
    if (const Ref<GameScreenView> screen = GameScreenView::Active()) {
        screen->OnApplicationPaused(paused);
    }
}

/// What must be done before the system may end the process. Friends read from the profile when the player was last
/// seen, so it is told of the absence too, on quitting as on going to the background.
void PrepareForAbsence(bool hasPlayer) {
    // An empty slot is passed over, so this can run before start-up has filled them.
    if (ServiceLocator::LocalNotifs) {
        ServiceLocator::LocalNotifs->DoFullSchedule();
    }
    if (ServiceLocator::SimulationManager) {
        ServiceLocator::SimulationManager->Suspend();
    }
    if (hasPlayer) {
        // The slot is used untested: a loaded player is taken to mean that the profile manager is
        // there. The update is started but not awaited.
        WrapErrors(ServiceLocator::GameProfileManager->UpdateProfileMeta(/*force=*/true));
    }
}

} // namespace

void MainGame::OnApplicationPause(bool paused) {
    TellGameScreen(paused);
    if (paused) {
        OnSuspended();
    } else {
        OnResumed();
    }
}

void MainGame::OnSuspended() {
    SessionManager::OnSuspend();
    Stats::Count(StatsAction::application_suspend);
    PrepareForAbsence(HasPlayer());
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->OnPause();
    }
    // Stamped last, so that the work above does not count as time away.
    UpdateSuspendTime();
}

void MainGame::OnResumed() {
    SessionManager::OnResume();
    Stats::Count(StatsAction::application_resume);
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->OnResume();
    }
    if (ServiceLocator::RegeneratingResourceManager) {
        ServiceLocator::RegeneratingResourceManager->OnResume();
    }
    if (HasPlayer() && ServiceLocator::Matches && ServiceLocator::Matches->Enabled()) {
        WrapErrors(ServiceLocator::Matches->Service().RefreshMatches(/*cleanMissingMatches=*/false));
    }
    // Only marks the check as due, so the calls above finish on this root before a restart can
    // replace it.
    _doReloadCheck = true;
}

// Unlike OnSuspended, this stamps no time and leaves analytics and the suspension count alone.
void MainGame::OnApplicationQuit() {
    TellGameScreen(true);
    SessionManager::OnSuspend();
    PrepareForAbsence(HasPlayer());
}

void MainGame::UpdateSuspendTime(double debugOffsetSeconds) {
    // A negative offset lengthens the absence: -600 at 1000 s stamps 400, so a check at 1005 s
    // measures 605 s.
    _lastSuspendTime = Clock::Realtime() + debugOffsetSeconds;
}

bool MainGame::ReloadIfSuspendedTooLong() {
    const int limit = Environment::Current ? Environment::Current->SuspendReloadSeconds()
                                           : GameConstants::DefaultSuspendReloadSeconds;
    // Before the first suspension the stamp is the largest float, so the result is hugely negative
    // and passes as a short absence. The field is static, so the duration outlives a restart.
    _lastSuspendDuration = Clock::Realtime() - _lastSuspendTime;
    const auto seconds = static_cast<float>(_lastSuspendDuration);
    // The limit itself still counts as short: with a limit of 300, 300 s goes on and 300.5 s
    // restarts.
    if (_lastSuspendDuration <= limit) {
        Log.Info("We were suspended for {}s so we will not reload - checked time is {}", seconds, limit);
        return false;
    }
    Stats::Count(StatsAction::forced_restart, StatsProp::suspended_seconds, seconds);
    Restart();
    return true;
}

void MainGame::RestartWhenNothingIsCut() {
    // Repeated requests leave the flag set and log nothing more.
    if (!std::exchange(_isRestartDue, true)) {
        Log.Info("The game starts again as soon as that cuts nothing short");
    }
}

bool MainGame::IsAFlowUnderWay() const {
    // A manager whose slot is empty counts as having nothing under way.
    return _isTurningDay || (ServiceLocator::Ads && ServiceLocator::Ads->IsDisplayingFullScreenAd()) ||
           (ServiceLocator::IapManager && ServiceLocator::IapManager->IsPurchaseUnderWay()) ||
           (ServiceLocator::SimulationManager && ServiceLocator::SimulationManager->HasCommandsUnderWay());
}

bool MainGame::IsTheLobbyQuiet() const {
    const Ref<UIManager> ui = ServiceLocator::UI.Get();
    // The UI and its active scene are tested before they are used; without either, the lobby does
    // not count as quiet.
    return ui && LobbyScreenView::Active() && ui->ActiveScene && ui->ActiveScene->InputEnabled() &&
           !ui->IsDialogOpen() && !ui->IsCovered(nullptr) && !Tutorial::IsScriptActive() && !IsAFlowUnderWay();
}

// Returns true only once Restart has been called. The lobby path needs repeated calls: the first
// quiet one starts the clock and later ones measure it. Quiet since 100 s, a call at 101.9 s
// returns false and one at 102 s restarts; a call that finds the lobby busy in between sets the
// clock back to -1, and the two seconds begin anew.
bool MainGame::RestartIfNothingIsCut(bool isBackFromTheBackground) {
    // The session's flag keeps a second restart from beginning while one is already running.
    if (!_isRestartDue || _session->IsRestarting) {
        return false;
    }
    // A return from the background takes it where no dialog waits for the player and no match's turn is on its way;
    // in the lobby, the quiet lasts a moment, so that the step that follows a closed dialog or a watched video, such
    // as its payment, has begun.
    if (isBackFromTheBackground) {
        // This path does not ask for the lobby: an open match allows the restart too, as long as
        // it is idle.
        const Ref<GameScreenView> match = GameScreenView::Active();
        if (IsAFlowUnderWay() || (ServiceLocator::UI && ServiceLocator::UI->IsDialogOpen()) ||
            (match && !match->IsIdle())) {
            // The request stays due, so a later return or a quiet lobby can still take it.
            return false;
        }
    } else if (!IsTheLobbyQuiet()) {
        _quietSince = -1;
        return false;
    } else if (_quietSince < 0) {
        _quietSince = Clock::Realtime();
        return false;
    } else if (Clock::Realtime() - _quietSince < QuietSecondsBeforeRestart) {
        return false;
    }
    Log.Info("Starting again now that nothing is under way");
    // Saves before the run ends. `_isRestartDue` stays set, as it belongs to this root and the
    // next one starts with its own.
    if (HasPlayer()) {
        ServiceLocator::SimulationManager->ForceSave();
    }
    Restart();
    return true;
}

void MainGame::ContinueAfterSuspension() {
    if (!HasPlayer()) {
        return;
    }
    if (ServiceLocator::Social && ServiceLocator::Social->PushNotifs()) {
        WrapErrors(ServiceLocator::Social->PushNotifs()->ClearBadgeCount());
    }
    // The session check and the ad attempt are both started without waiting for each other.
    WrapErrors(ServiceLocator::StorageManager->ValidateSession());
    WrapErrors(TryAppOpenAd());
}

Task<> MainGame::TryAppOpenAd() {
    // Tested again after the delay, because the manager may be gone by then.
    const Ref<AdMediationManager> ads = ServiceLocator::Ads.Get();
    const auto away = static_cast<float>(_lastSuspendDuration);
    if (!ads || !ads->CanShowAppOpenAd(away)) {
        co_return;
    }
    // Not awaited: the loading goes on while the delay runs and the ad is shown.
    WrapErrors(LoadingScreen().BeginLoad(true));
    co_await Delay(AppOpenAdDelay);
    if (ads) {
        ads->ShowAppOpenAdIfReady(away);
    }
}

/// The engine has logged it already.
void MainGame::HandleException(const std::string& description) {
    // The count is static, so the limit of five holds for the process and a restart does not renew
    // it.
    if (_exceptionLogCount < MaxTraceException) {
        ++_exceptionLogCount;
        Trace::Log("Uncaught exception " + description);
    }
}

void MainGame::HandleLowMemory() {
    const int system = Device::Current().SystemMemoryMegabytes();
    const int graphics = Device::Current().GraphicsMemoryMegabytes();
    const HeapUsage heap = HeapUsage::Measure();
    const std::int64_t used = heap.UsedBytes / Megabyte;
    const std::int64_t reserved = heap.ReservedBytes / Megabyte;
    // Whole megabytes are compared, so less than one reserved counts as 0 and skips the division.
    // The result is a fraction: 150 used of 200 gives 0.75.
    const float share = reserved > 0 ? static_cast<float>(used) / static_cast<float>(reserved) : 0;

    // Nothing is collected here, so all that is allocated is in use.
    Log.Error("Received low memory alert, system memory: {} MB, graphics memory: {} MB, GC total memory: {} MB, "
              "Heap current memory: {} MB, Heap max memory: {} MB, Heap used %: {}",
              system, graphics, used, used, reserved, share);
    Stats::Count(StatsAction::low_memory_alert, {{StatsProp::system_memory, system},
                                                 {StatsProp::graphics_memory, graphics},
                                                 {StatsProp::heap_memory_current, used},
                                                 {StatsProp::heap_memory_max, reserved},
                                                 {StatsProp::heap_memory_percent_used, share},
                                                 {StatsProp::gc_memory_max, used}});
}

} // namespace glimmer
