#include "app/MainGame.h"

#include "app/Registry.h"
#include "base/FileErrorPanic.h"
#include "base/GameConstants.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "base/logging/LogSpooler.h"
#include "base/logging/LoggingConfigurationManager.h"
#include "base/services/DeepLinkManager.h"
#include "base/services/RegeneratingResourceManager.h"
#include "base/services/SessionManager.h"
#include "base/startup/BaseDependencyAction.h"
#include "common/Guid.h"
#include "common/LocaleUtils.h"
#include "content/levels/ILevelDataManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Flows.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Scene.h"
#include "platform/HeapUsage.h"
#include "platform/UrlOpener.h"
#include "platform/ads/PlaceholderForm.h"
#include "platform/store/StoreClient.h"
#include "services/social/SocialManager.h"
#include "services/trace/Trace.h"
#include "simulation/ISimulationManager.h"
#include "ui/boot/MainLoadingScreen.h"
#include "ui/boot/PanicPopup.h"
#include "ui/developer/DeveloperSettingsDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/freecash/Freecash.h"

#include <array>
#include <string_view>
#include <utility>

namespace glimmer {
namespace {

constexpr Logger Log{"MainGame"};

constexpr int TargetFrameRate = 60;

void CountPanic(const PanicReason& reason) {
    if (reason.Solution == PanicSolution::Update) {
        Stats::Count(StatsAction::version_update_required);
    } else if (reason.Solution == PanicSolution::Restart) {
        Stats::Count(StatsAction::panic, StatsProp::message, reason.Message);
    }
}

// A popup that stops the game is above every other layer, the stand-ins of the phone's own sheets and advertisements
// too, which lie over the scene: one of them left under it would hide it and take the taps meant for it.
void Present(PanicPopup& popup, const PanicReason& reason) {
    popup.SetActive(true);
    if (const Ref<GameObject> parent = popup.Parent(); parent && !parent->IsSameObject(Scene::Root())) {
        popup.SetParent(Scene::Root());
    }
    popup.SetAsLastSibling();
    popup.Show(reason);
}

/// The simulation names its failures by their English headers; the player reads them in the game's language. A header
/// of another kind is shown as it came.
std::string ShownSimulationHeader(const std::string& header) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> Keys{{
        {"Oops", "simulation_panic_header"},
        {"Command Failed", "command_failed_header"},
    }};
    for (const auto& [english, key] : Keys) {
        if (header == english) {
            return Loc::alize(LocalizationSheet::System, key);
        }
    }
    return header;
}

} // namespace

GLIMMER_SCRIPT(MainGame);

MainGame::MainGame()
    : _loadingScreen(this, "loadingScreen"),
      _panicPopup(this, "panicPopup"),
      NewVersionPopup(this, "newVersionPopup", Presence::Optional),
      SessionPanicPopup(this, "sessionPanicPopup") {}

MainLoadingScreen& MainGame::LoadingScreen() const {
    return *_loadingScreen;
}

void MainGame::ShowAdLoadingText() {
    _loadingScreen->ShowAdLoadingText();
}

Task<> MainGame::EndFakeLoad(int delayMillis) {
    return _loadingScreen->EndFakeLoad(delayMillis);
}

void MainGame::Launch() {
    Registry::CreateProcessManagers();
    Scene::Load(SceneName);
}

void MainGame::Awake() {
    if (!Current) {
        Current = this;
    }
}

void MainGame::Start() {
    Instance = this;
    BeginSession();
    Subscribe();
    LocaleUtils::FixCultureInfoBugs();
    Application::SetTargetFrameRate(TargetFrameRate);
    WrapErrors(BeginLoad());
}

void MainGame::BeginSession() {
    GameSession::Current = _session = std::make_shared<GameSession>(GameSession{
        .SessionId = NewGuid(),
        .ApplicationStartTime = DateTime::UtcNow(),
        .TraceMode = Trace::LogModeFirstSessionOnly,
    });
    _playerOfLastRun = GameState::Player.Shared();
    SessionManager::Init();
    LogSpooler::Init();
    const std::shared_ptr<DeepLinkManager> lastLinks = ServiceLocator::DeepLinkManager.Shared();
    if (lastLinks) {
        lastLinks->ShutDown();
    }
    ServiceLocator::DeepLinkManager.Emplace().Init(lastLinks.get());
    _startTime = Clock::Realtime();
    // The trace is the process's, not the scene's: a restart keeps its unsent lines and starts no second session.
    if (Trace::Init()) {
        Trace::Log("Session Start");
    }
}

void MainGame::Subscribe() {
    Application::PauseChanged.Subscribe(this, &MainGame::OnApplicationPause);
    Application::Quitting.Subscribe(this, &MainGame::OnApplicationQuit);
    Application::UncaughtError.Subscribe(this, &MainGame::HandleException);
    Application::LowMemory.Subscribe(this, &MainGame::HandleLowMemory);
    Application::CameToRest.Subscribe(this, &HeapUsage::ReleaseFreePages);
    Input::BackPressed.Subscribe(this, &MainGame::OnBackPressed);
    Input::FiveFingerTouch.Subscribe(this, &MainGame::OnFiveFingerTouch);
}

Task<> MainGame::BeginLoad() {
    LoadSequenceCompleted(co_await _loadingScreen->BeginLoad(false));
}

void MainGame::LoadSequenceCompleted(bool result) {
    _session->LoadComplete = true;
    Log.Info("Load sequence completed - successful? {}", result ? "True" : "False");
    _executorJustCompleted = result;
}

void MainGame::OnProgressCallback(const BaseDependencyAction& action) {
    Log.Info("Task completed - {}", action.FullName());
}

Task<> MainGame::LoadHomeScene() {
    co_await FreecashCheck();
    co_await ServiceLocator::UI->LoadScene(UIManager::MainScene, {}, true);
}

void MainGame::Update() {
    _fpsTracker.Update();
    UpdateManagers();
    if (IsPanicked()) {
        ShowPanic();
        return;
    }
    if (ServiceLocator::LevelData) {
        ServiceLocator::LevelData->Update();
    }
    LoggingConfigurationManager::Update();
    if (std::exchange(_executorJustCompleted, false)) {
        WrapErrors(LoadHomeScene());
    }
    WatchTheDay();
    if (Clock::Realtime() - _startTime > MaxLifeTimeSeconds) {
        RestartWhenNothingIsCut();
    }
    if (std::exchange(_doReloadCheck, false)) {
        if (RestartIfNothingIsCut(true) || ReloadIfSuspendedTooLong()) {
            return;
        }
        ContinueAfterSuspension();
    }
    RestartIfNothingIsCut(false);
}

void MainGame::UpdateManagers() {
    if (ServiceLocator::Social) {
        ServiceLocator::Social->Update();
    }
    if (ServiceLocator::Time) {
        ServiceLocator::Time->Update();
    }
    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->Update();
    }
    SessionManager::Update();
    if (ServiceLocator::RegeneratingResourceManager) {
        ServiceLocator::RegeneratingResourceManager->Update();
    }
}

void MainGame::WatchTheDay() {
    // The days are noted from the time the start-up reads by, which discovery sets.
    if (!ServiceLocator::Time || !ServiceLocator::Time->HasBeenSynchronized()) {
        return;
    }
    if (_dayWatch.Turned(GameTime::Now(), GameTime::NowLocal())) {
        _isDayTurnDue = true;
    }
    // A day that turns while the start-up runs is read again once it has finished, and one that turns while its
    // steps run is read again after them.
    if (_isDayTurnDue && _session->LoadComplete && HasPlayer() && !_isTurningDay) {
        _isDayTurnDue = false;
        WrapErrors(TurnTheDay());
    }
}

Task<> MainGame::TurnTheDay() {
    const ScopeGuard turning = HoldFlag(_isTurningDay);
    Log.Info("The day has turned at {}: reading again what the start read", GameTime::Now().ToIsoString());
    co_await Installation::Current().RunAwaited(Moment::DayTurned);
}

/// After a restart the old player and its managers linger while the new simulation has none: no command may run.
bool MainGame::HasPlayer() const {
    return GameState::Player && GameState::Player.Shared() != _playerOfLastRun.lock();
}

void MainGame::OnBackPressed() {
    // While the store's sheet is up, the screen belongs to the purchase; a stand-in for a phone's own screen that
    // the back key closes takes it too.
    if (StoreClient::Current().TakeBackKey() || PlaceholderForm::TakeBackKey()) {
        return;
    }
    if (ServiceLocator::UI) {
        ServiceLocator::UI->OnEscapePressed();
    } else {
        Application::Quit();
    }
}

Task<> MainGame::OnFiveFingerTouch() {
    if (GameConstants::IsReleaseBuild() || IsPanicked() || _isDeveloperSettingsDialogOpen) {
        co_return;
    }
    const ScopeGuard open = HoldFlag(_isDeveloperSettingsDialogOpen);
    co_await DeveloperSettingsDialog::Display();
}

void MainGame::Panic(const PanicReason& reason) {
    Log.Error("Panicking game for reason {} {}", reason.Message, ToString(reason.Solution));
    Trace::Log("PANIC - " + reason.Message);
    _lastPanic = reason;
}

void MainGame::OnSimulationPanicked(const SimulationPanic& panic) {
    if (panic.Error) {
        try {
            std::rethrow_exception(panic.Error);
        } catch (const std::exception& error) {
            // A full disk or a folder turned read-only is told as such; the file system's words are in the log.
            if (const std::optional<PanicReason> reason = FileErrorPanic(error)) {
                Panic(*reason);
                return;
            }
        } catch (...) {
        }
    }
    Panic({ShownSimulationHeader(panic.Header), panic.Body, panic.Message, PanicSolution::Restart});
}

void MainGame::ShowPanic() {
    if (_isTakenOver || _panicPopup->ActiveSelf() || SessionPanicPopup->ActiveSelf() ||
        (NewVersionPopup && NewVersionPopup->ActiveSelf())) {
        return;
    }
    CountPanic(*_lastPanic);
    const bool needsUpdate = _lastPanic->Solution == PanicSolution::Update;
    Present(needsUpdate && NewVersionPopup ? *NewVersionPopup : *_panicPopup, *_lastPanic);
}

void MainGame::OnStorageSessionInvalidated() {
    // Nothing more is kept here: the other device went on from the cloud's copy, which holds what this one handed
    // over, or what it last uploaded where it could not be reached, and the restart goes on from that copy too.
    ServiceLocator::SimulationManager->Stop();
    if (IsPanicked() && !_isTakenOver) {
        return;
    }
    if (!_isTakenOver) {
        // Where this device could not hand over what the player did since its last upload, it says it was lost.
        const char* const text = ServiceLocator::SimulationManager->HoldsWhatTheCloudLacks()
                                     ? "second_session_unsaved_body"
                                     : "second_session_body";
        const std::string body = Loc::alize(text, {{"gameName", GameConstants::AppDisplayName}});
        _lastPanic = {Loc::alize("second_session_title"), body, body, PanicSolution::Restart};
        _isTakenOver = true;
        Stats::Count("system", "forced_restart");
    }
    TellOfTheTakeover();
}

void MainGame::OnCommandRefusedAfterStop() {
    if (_isTakenOver) {
        TellOfTheTakeover();
    }
}

void MainGame::TellOfTheTakeover() {
    if (SessionPanicPopup->ActiveSelf()) {
        return;
    }
    // Only the player's choice to play here takes the save back: a restart would take it from the other device, so
    // the close button leaves this one stopped.
    SessionPanicPopup->SetClosesWithoutAction(true);
    Present(SessionPanicPopup, *_lastPanic);
}

void MainGame::Restart() {
    if (std::exchange(_session->IsRestarting, true)) {
        return;
    }
    // Ended first, the old scene's flows stop where they wait: a tween that is killed, or a request that is answered,
    // resumes none of them into the new scene.
    EndFlows();
    Tweens::KillAll();
    SessionManager::OnRestart();
    Log.Info("Restarting game");
    if (ServiceLocator::UI) {
        ServiceLocator::UI->CancelSceneLoads();
    }
    Registry::TearDown();
    Scene::Load(SceneName);
}

void MainGame::GoToStore() {
    UrlOpener::Open(DeploymentSettings::Current().AndroidAppUrl);
}

void MainGame::OnDestroy() {
    if (Instance.Get() == this) {
        Registry::TearDown();
    }
}

} // namespace glimmer
