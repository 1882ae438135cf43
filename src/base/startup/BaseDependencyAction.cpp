/*
 * Hands an action's outcome to its executor, and derives its names from its dynamic type.
 */
#include "base/startup/BaseDependencyAction.h"

#include "base/startup/DependencyExecutors.h"

#include <cxxabi.h>

namespace glimmer {

void BaseDependencyAction::OnComplete() {
    if (Executor) {
        Executor->OnCompleted(*this);
    }
}

void BaseDependencyAction::OnFailed(std::string message, PanicSolution solution) {
    OnFailed({fmt::format("{} {}", Name(), DefaultErrorHeaderKey), DefaultErrorBodyKey, std::move(message), solution});
}

void BaseDependencyAction::OnFailed(const PanicReason& reason) {
    if (Executor) {
        Executor->OnFailed(*this, reason);
    }
}

std::string BaseDependencyAction::Name() const {
    const std::string fullName = FullName();
    // Without a colon, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    return fullName.substr(fullName.rfind(':') + 1);
}

std::string BaseDependencyAction::FullName() const {
    // __cxa_demangle allocates with malloc, hence free; when it fails it returns null, and the raw
    // type name serves.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(Type().name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : Type().name();
}

} // namespace glimmer
