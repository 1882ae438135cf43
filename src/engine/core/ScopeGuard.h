#pragma once

#include <functional>
#include <utility>

namespace glimmer {

/// Runs an action when it goes out of scope, however the scope is left. An error of the action is reported as uncaught,
/// but for a scene object found missing as a flow that a restart ended is destroyed: the scene went with that run.
class [[nodiscard]] ScopeGuard {
public:
    ScopeGuard() = default;
    explicit ScopeGuard(std::function<void()> action) : _action(std::move(action)) {}
    ScopeGuard(ScopeGuard&& other) noexcept : _action(std::exchange(other._action, nullptr)) {}
    ScopeGuard& operator=(ScopeGuard&& other) noexcept;
    ~ScopeGuard() { Release(); }

    /// Runs the action now instead of at the end of the scope.
    void Release() noexcept;

    /// Drops the action without running it.
    void Dismiss() noexcept { _action = nullptr; }

private:
    std::function<void()> _action;
};

/// Raises a busy flag until the guard goes.
inline ScopeGuard HoldFlag(bool& flag) {
    flag = true;
    return ScopeGuard([&flag] { flag = false; });
}

} // namespace glimmer
