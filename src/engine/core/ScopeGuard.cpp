#include "engine/core/ScopeGuard.h"

#include "engine/core/MainThread.h"

namespace glimmer {

ScopeGuard& ScopeGuard::operator=(ScopeGuard&& other) noexcept {
    if (this != &other) {
        Release();
        _action = std::exchange(other._action, nullptr);
    }
    return *this;
}

void ScopeGuard::Release() noexcept {
    if (const auto action = std::exchange(_action, nullptr)) {
        RunGuarded(action);
    }
}

} // namespace glimmer
