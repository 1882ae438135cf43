#include "engine/core/MainThread.h"

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/internal/Phases.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace glimmer {
namespace {

constexpr Logger Log{"Engine"};

const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<int> pendingIoCount = 0;
std::mutex queueMutex;
std::vector<std::function<void()>> queue;

std::vector<std::function<void()>> TakeQueue() {
    const std::scoped_lock lock(queueMutex);
    return std::exchange(queue, {});
}

} // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == mainThread;
}

void MainThread::Post(std::function<void()> work) {
    const std::scoped_lock lock(queueMutex);
    queue.push_back(std::move(work));
}

void phases::RunPostedWork() {
    for (const auto& work : TakeQueue()) {
        RunGuarded(work);
    }
}

void phases::DropPostedWork() {
    TakeQueue();
}

PendingIo::PendingIo() {
    ++pendingIoCount;
}

PendingIo::~PendingIo() {
    --pendingIoCount;
}

bool PendingIo::Any() {
    return pendingIoCount > 0;
}

int PendingIo::Count() {
    return pendingIoCount;
}

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "unknown error";
    }
}

void ReportUncaught(const std::exception_ptr& error) noexcept {
    const std::string message = Describe(error);
    try {
        Log.Error("Uncaught error: {}", message);
        Application::UncaughtError.Raise(message);
    } catch (...) {
        fmt::print(stderr, "Reporting '{}' failed: {}\n", message, Describe(std::current_exception()));
    }
}

} // namespace glimmer
