#pragma once

#include "engine/core/Task.h"

#include <memory>
#include <string_view>

namespace glimmer {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

std::string_view ToString(DependencyStatus status);

/// The mobile analytics and push-messaging service on this device.
class FirebaseApp final : public Object {
public:
    /// Checks, and if it can repairs, what the service needs of the device.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
    static std::shared_ptr<FirebaseApp> DefaultInstance();

    /// What the check answers on the desktop.
    DependencyStatus Status = DependencyStatus::Available;
};

} // namespace glimmer
