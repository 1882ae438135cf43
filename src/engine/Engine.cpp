#include "engine/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Preferences.h"
#include "engine/core/UpdateManager.h"
#include "engine/internal/Phases.h"

#include <QGuiApplication>
#include <QTimer>

#include <clocale>

namespace glimmer {

struct Engine::Parts {
    int ArgumentCount = 1;
    char ProgramName[sizeof("glimmerhop")] = "glimmerhop";
    char* Arguments[2] = {ProgramName, nullptr};
    QGuiApplication App{ArgumentCount, Arguments};
};

Engine::Engine(Display display) {
    if (display == Display::Offscreen) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }
    _parts = std::make_unique<Parts>();
    std::setlocale(LC_NUMERIC, "C"); // Qt adopts the user's locale, which would put commas into saved numbers.
}

Engine::~Engine() {
    Reset();
}

int Engine::Run() {
    return 0;
}

void Engine::RunFrame() {
    phases::BeginClockFrame();
    phases::RunPostedWork();
    phases::CompleteDueWaits();
    RunGuarded([] { UpdateManager::Instance().Update(); });
    phases::CompleteEndOfFrameWaits();
}

void Engine::PumpEvents(int waitMilliseconds) {
    QTimer limit;
    if (waitMilliseconds > 0) {
        limit.start(waitMilliseconds);
    }
    QCoreApplication::processEvents(waitMilliseconds > 0 ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Engine::Reset() {
    phases::AbandonTasks();
    phases::DropWaits();
    phases::DropWebRequests();
    phases::DropPostedWork();
    phases::ForgetPreferences();
    UpdateManager::Instance().Clear();
    Application::Reset();
}

} // namespace glimmer
