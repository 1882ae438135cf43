#include "engine/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Preferences.h"
#include "engine/core/UpdateManager.h"
#include "engine/internal/FramePace.h"
#include "engine/internal/Lifecycle.h"
#include "engine/internal/Phases.h"
#include "engine/internal/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextSource.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <optional>

namespace glimmer {
namespace {

/// How often a paused game looks whether it is to quit.
constexpr int PausedMilliseconds = 200;
constexpr int WindDownMilliseconds = 3000;

} // namespace

struct Engine::Parts {
    int ArgumentCount = 1;
    char ProgramName[sizeof("glimmerhop")] = "glimmerhop";
    char* Arguments[2] = {ProgramName, nullptr};
    QGuiApplication App{ArgumentCount, Arguments};
    /// Bounds a wait for events. Kept, as one made for each wait costs more than the wait's own work between frames.
    QTimer WaitLimit;
};

namespace {

QTimer* waitLimit = nullptr;

/// Runs frames on the slots of the display's rate, counted on from the last frame's slot however long a frame took,
/// and lets slots pass while the frame pace rests.
class FrameLoop {
public:
    FrameLoop() {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, [this] { Tick(); });
        running = this;
        FramePace::OnWake([] { running->ComeSooner(); });
        _slot = SteadyClock::now();
        _timer.start(0);
    }

    ~FrameLoop() {
        FramePace::OnWake(nullptr);
        running = nullptr;
    }

    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

private:
    using SteadyClock = std::chrono::steady_clock;

    static SteadyClock::duration SlotLength() {
        return std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(1.0 / Application::TargetFrameRate()));
    }

    void Tick() {
        if (Application::IsQuitRequested()) {
            QCoreApplication::exit();
            return;
        }
        const SteadyClock::time_point now = SteadyClock::now();
        if (Application::IsPaused()) {
            _slot = now;
            _timer.start(PausedMilliseconds);
            return;
        }
        Engine::RunFrame();
        const int slots = Engine::SlotsToNextFrame();
        // A frame that ran past its slots does not make the next ones crowd in after it.
        StartFor(std::max(_slot + SlotLength() * slots, now));
    }

    /// Input came during a rest: the next frame comes at the slot that follows it.
    void ComeSooner() {
        const SteadyClock::duration length = SlotLength();
        const SteadyClock::time_point now = SteadyClock::now();
        if (_timer.isActive() && !Application::IsPaused() && _slot - now >= length) {
            StartFor(_slot - length * ((_slot - now) / length));
        }
    }

    void StartFor(SteadyClock::time_point due) {
        _slot = due;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - SteadyClock::now());
        _timer.start(std::max(wait, std::chrono::milliseconds(0)));
    }

    static inline FrameLoop* running = nullptr;
    QTimer _timer;
    SteadyClock::time_point _slot;
};

} // namespace

Engine::Engine(Display display) {
    if (display == Display::Offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }
    // Qt's own event dispatcher does less on each wake than GLib's main loop, which nothing of ours needs.
    qputenv("QT_NO_GLIB", "1");
    _parts = std::make_unique<Parts>();
    _parts->WaitLimit.setSingleShot(true);
    waitLimit = &_parts->WaitLimit;
    Stage::SetDrawing(display == Display::Window);
    phases::RegisterWidgets();
    std::setlocale(LC_NUMERIC, "C"); // Qt adopts the user's locale, which would put commas into saved numbers.
}

Engine::~Engine() {
    Reset();
    Stage::Close();
    waitLimit = nullptr;
}

int Engine::Run() {
    const auto listener = std::make_shared<Object>();
    Application::PauseChanged.Subscribe(listener.get(), [] { Preferences::Save(); });
    FrameLoop frames;
    const int status = QGuiApplication::exec();
    WindDown();
    return status;
}

void Engine::WindDown() {
    RunGuarded([] { Application::Quitting.Raise(); });
    Preferences::Save();
    for (const QDeadlineTimer limit(WindDownMilliseconds); PendingIo::Any() && !limit.hasExpired();) {
        PumpEvents(PausedMilliseconds);
    }
}

void Engine::RunFrame() {
    phases::BeginClockFrame();
    phases::RunPostedWork();
    phases::CompleteDueWaits();
    RunGuarded([] { phases::EndOverdueWebRequests(); });
    RunGuarded([] { UpdateManager::Instance().Update(); });
    Lifecycle::Update();
    phases::UpdateTweens();
    if (Stage::Exists()) {
        Stage::AdvanceAnimations();
        Lifecycle::DeliverLayoutEvents();
        Scene::RebuildLayouts();
    }
    Lifecycle::LateUpdate();
    phases::CompleteEndOfFrameWaits();
    Lifecycle::FinishFrame();
}

int Engine::SlotsToNextFrame() {
    return FramePace::SlotsToNextFrame(1.0 / Application::TargetFrameRate());
}

void Engine::PumpEvents(int waitMilliseconds) {
    // A wait inside another's, from an event that it delivers, has a limit of its own.
    std::optional<QTimer> nested;
    QTimer* const limit = waitLimit && !waitLimit->isActive() ? waitLimit : &nested.emplace();
    if (waitMilliseconds > 0) {
        limit->start(waitMilliseconds);
    }
    QCoreApplication::processEvents(waitMilliseconds > 0 ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    limit->stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Engine::Reset() {
    // Tasks go first, as they keep views in memory, and again after, as the views' last hooks may start more.
    phases::AbandonTasks();
    if (Stage::Exists()) {
        Lifecycle::DropPendingDestructions();
        Stage::Clear();
    }
    phases::AbandonTasks();
    phases::DropTweens();
    Lifecycle::FinishFrame();
    TextSource::Set(nullptr);
    phases::DropAudio();
    phases::DropWaits();
    phases::DropWebRequests();
    phases::DropPostedWork();
    phases::ForgetPreferences();
    FramePace::Reset();
    UpdateManager::Instance().Clear();
    Application::Reset();
}

} // namespace glimmer
