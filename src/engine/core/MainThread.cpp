/*
 * Carries work from any thread to the main one, counts pending waits and reports errors that
 * nobody caught. Posted functions gather in a queue under a mutex until the main thread takes them
 * all in one go and runs each guarded, so one that throws doesn't stop the rest.
 */
#include "engine/core/MainThread.h"

#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/internal/Phases.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

namespace glimmer {
namespace {

constexpr Logger Log{"Engine"};

// Taken during static initialization, which runs on the thread that starts the program.
const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<int> pendingIoCount = 0;
std::mutex queueMutex;
std::vector<std::function<void()>> queue;

std::vector<std::function<void()>> TakeQueue() {
    const std::scoped_lock lock(queueMutex);
    // The queue is emptied under the lock but run or destroyed after it is released. Work may
    // therefore post again without a deadlock, and what it posts waits for the next run.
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

namespace {

std::string TypeOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        // The type can only be asked for while the error is being handled, hence the rethrow.
        const std::type_info* const type = abi::__cxa_current_exception_type();
        if (!type) {
            return "unknown type";
        }
        int status = 0;
        // The demangled name is allocated with malloc, so `free` must release it. If demangling
        // fails, the raw name is returned.
        const std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
        return status == 0 && readable ? readable.get() : type->name();
    }
}

/// From the project's folders on, as the sources name themselves.
std::string_view ProjectPath(std::string_view file) {
    for (const std::string_view folder : {"/src/", "/tests/", "/backend/"}) {
        if (const std::size_t found = file.rfind(folder); found != std::string_view::npos) {
            // The last match counts, and the 1 skips its leading slash:
            // "/home/game/src/engine/A.cpp" becomes "src/engine/A.cpp".
            return file.substr(found + 1);
        }
    }
    return file;
}

} // namespace

void ReportUncaught(const std::exception_ptr& error, std::optional<std::source_location> startedAt) noexcept {
    const std::string message = Describe(error);
    try {
        const std::string place =
            startedAt ? fmt::format(", in the flow that {}:{} ({}) started", ProjectPath(startedAt->file_name()),
                                    startedAt->line(), startedAt->function_name())
                      : std::string();
        Log.Error("Uncaught error: {} ({}){}", message, TypeOf(error), place);
        Application::UncaughtError.Raise(message);
    } catch (...) {
        // Logging or a handler of `UncaughtError` may throw, so this prints directly rather than
        // through the log.
        fmt::print(stderr, "Reporting '{}' failed: {}\n", message, Describe(std::current_exception()));
    }
}

} // namespace glimmer
