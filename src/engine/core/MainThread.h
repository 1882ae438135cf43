#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <string>

namespace glimmer {

namespace MainThread {

bool IsCurrent();

/// Queues work for the start of the next frame. Any thread may call this.
void Post(std::function<void()> work);

} // namespace MainThread

/// Held while the game waits for something that takes real time, such as a request. The test harness keeps the
/// stepped clock still while any is held, so that the speed of the machine never shows in a test.
class PendingIo {
public:
    PendingIo();
    PendingIo(const PendingIo&) = delete;
    PendingIo& operator=(const PendingIo&) = delete;
    ~PendingIo();

    static bool Any();
    static int Count();
};

/// The message of a caught error, whatever its type.
std::string Describe(const std::exception_ptr& error);

/// Logs an error that nobody handled, by its type and message and, when known, the place that started the flow in
/// which it came, and raises `Application::UncaughtError`.
void ReportUncaught(const std::exception_ptr& error,
                    std::optional<std::source_location> startedAt = std::nullopt) noexcept;

/// Runs game code on behalf of the engine: no exception may cross Qt's event loop.
template <class Work>
void RunGuarded(Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        ReportUncaught(std::current_exception());
    }
}

} // namespace glimmer
