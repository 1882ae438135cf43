#pragma once

#include "app/DayWatch.h"
#include "app/FPSTracker.h"
#include "base/GameRoot.h"
#include "engine/scene/Element.h"

#include <limits>
#include <memory>

namespace glimmer {

class BaseDependencyAction;
struct GameSession;
class MainLoadingScreen;
class PanicPopup;
class Player;
struct SimulationPanic;

/// The root of the first scene. It runs the start-up, then carries what goes on whatever the screen: the managers'
/// frame updates, the back key, pausing and quitting, and fatal errors. A restart replaces it with a new one.
class MainGame final : public GameRoot {
public:
    static constexpr char SceneName[] = "Main";
    static constexpr double MaxLifeTimeSeconds = 561'600;
    static constexpr int MaxTraceException = 5;
    /// How long the lobby stays quiet before a restart that waits for such a moment.
    static constexpr double QuietSecondsBeforeRestart = 2;

    /// Missing until the first scene has started.
    static inline Ref<MainGame> Instance;

    MainGame();

    /// Starts the game in a process that has an engine and nothing else.
    static void Launch();
    void Restart() override;
    void RestartWhenNothingIsCut() override;
    void GoToStore() override;

    void Panic(const PanicReason& reason) override;
    void OnSimulationPanicked(const SimulationPanic& panic);
    /// The player has started the game on another device.
    void OnStorageSessionInvalidated();
    /// What the player does on a device whose save was taken over says again why it does nothing.
    void OnCommandRefusedAfterStop();
    bool IsPanicked() const { return _lastPanic.has_value(); }

    void LoadSequenceCompleted(bool result);
    static void OnProgressCallback(const BaseDependencyAction& action);

    /// Marks now, moved by the offset, as the time of the last suspension.
    void UpdateSuspendTime(double debugOffsetSeconds = 0);
    double GetLastSuspendDuration() const override { return _lastSuspendDuration; }

    /// This run's; a restart begins a new one.
    const GameSession& Session() const { return *_session; }

    MainLoadingScreen& LoadingScreen() const;
    void ShowAdLoadingText() override;
    Task<> EndFakeLoad(int delayMillis) override;

private:
    void TellOfTheTakeover();
    // Starting and running (MainGame.cpp)
    /// A second root while one lives, such as a copy of the layout, leaves that one in place.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void BeginSession();
    void Subscribe();
    Task<> BeginLoad();
    Task<> LoadHomeScene();
    void UpdateManagers();
    bool HasPlayer() const;
    /// Once the start-up is done, a turn of the day reads again what the start read once.
    void WatchTheDay();
    Task<> TurnTheDay();
    void ShowPanic();
    void OnBackPressed();
    Task<> OnFiveFingerTouch();

    // What the system tells us (MainGameLifecycle.cpp)
    void OnApplicationPause(bool paused);
    void OnSuspended();
    void OnResumed();
    void OnApplicationQuit();
    bool ReloadIfSuspendedTooLong();
    /// A video, a purchase, a command or the day's own steps on their way.
    bool IsAFlowUnderWay() const;
    /// The lobby shows, taking taps, with no dialog, lesson or loading over it, and no flow under way.
    bool IsTheLobbyQuiet() const;
    /// The restart that waits for a moment that cuts no flow, once that has come: the return from the background that
    /// finds no dialog open, or the lobby quiet for `QuietSecondsBeforeRestart`.
    bool RestartIfNothingIsCut(bool isBackFromTheBackground);
    void ContinueAfterSuspension();
    Task<> TryAppOpenAd();
    void HandleException(const std::string& description);
    void HandleLowMemory();

    static inline double _lastSuspendDuration = std::numeric_limits<float>::lowest();
    static inline int _exceptionLogCount = 0;

    Element<MainLoadingScreen> _loadingScreen;
    Element<PanicPopup> _panicPopup;
    Element<PanicPopup> NewVersionPopup;
    Element<PanicPopup> SessionPanicPopup;

    FPSTracker _fpsTracker;
    DayWatch _dayWatch;
    std::optional<PanicReason> _lastPanic;
    /// Whom a restart left in `GameState`, until start-up has loaded the player anew.
    std::weak_ptr<const Player> _playerOfLastRun;
    /// Made as the run begins, and kept in `GameSession::Current` until the next one's has replaced it.
    std::shared_ptr<GameSession> _session = std::make_shared<GameSession>();
    // In `Clock::Realtime` seconds.
    double _startTime = 0;
    double _lastSuspendTime = std::numeric_limits<float>::max();
    bool _executorJustCompleted = false;
    bool _doReloadCheck = false;
    /// The day has turned, and its steps are still to run.
    bool _isDayTurnDue = false;
    bool _isTurningDay = false;
    /// A restart waits for a moment that cuts no flow.
    bool _isRestartDue = false;
    /// Since when, in `Clock::Realtime` seconds, the lobby has been quiet while a restart waits; negative while not.
    double _quietSince = -1;
    bool _isDeveloperSettingsDialogOpen = false;
    /// Another device took the save over: the player may close the message, and this device stays stopped.
    bool _isTakenOver = false;
};

} // namespace glimmer
