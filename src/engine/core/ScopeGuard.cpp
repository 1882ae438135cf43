#include "engine/core/ScopeGuard.h"

#include "engine/core/Flows.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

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
        RunGuarded([&] {
            try {
                action();
            } catch (const MissingObjectError&) {
                // A flow that a restart ended is destroyed after the old scene was torn down, so what its guard
                // would restore is gone with it. Anywhere else a missing object is a fault, and reported.
                if (!IsEndingAFlow()) {
                    throw;
                }
            }
        });
    }
}

} // namespace glimmer
