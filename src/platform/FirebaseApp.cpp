#include "platform/FirebaseApp.h"

#include "platform/StandIn.h"

#include <array>

namespace glimmer {

std::string_view ToString(DependencyStatus status) {
    // Indexed by the enum's value, so both must keep the same order: UnavailableMissing is 2.
    constexpr std::array names{"Available", "UnavailableDisabled", "UnavailableMissing", "UnavailableOther"};
    return names.at(static_cast<std::size_t>(status));
}

Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    return CompletedTask(DefaultInstance()->Status);
}

std::shared_ptr<FirebaseApp> FirebaseApp::DefaultInstance() {
    return Share(&StandIn<FirebaseApp>());
}

} // namespace glimmer
