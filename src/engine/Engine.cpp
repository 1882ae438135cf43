#include "engine/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Preferences.h"
#include "engine/core/UpdateManager.h"
#include "engine/internal/Lifecycle.h"
#include "engine/internal/Phases.h"
#include "engine/internal/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextSource.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>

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

} // namespace

Engine::Engine(Display display) {
    if (display == Display::Offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }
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

    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, [&frames] {
        if (Application::IsQuitRequested()) {
            frames.stop();
            QCoreApplication::exit();
        } else if (!Application::IsPaused()) {
            RunFrame();
        }
        const int interval = Application::IsPaused() ? PausedMilliseconds : 1000 / Application::TargetFrameRate();
        if (interval != frames.interval()) {
            frames.setInterval(interval);
        }
    });
    frames.start();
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
    UpdateManager::Instance().Clear();
    Application::Reset();
}

} // namespace glimmer
