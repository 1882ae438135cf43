#pragma once

#include "engine/core/Task.h"
#include "schema/discovery.pb.h"

#include <cstdint>
#include <optional>

/// The first call of a start-up, which needs no account.
namespace glimmer::ServiceDiscovery {

/// The optional parts of the answer. The universal game configuration always comes.
struct Includes {
    bool FullCatalog = false;
    bool Instruments = false;
    bool Ads = false;
    bool AdsPlatform = false;
    bool MOTDs = false;
    bool XPromos = false;
    bool RemoteConfiguration = false;
};

inline constexpr Includes Everything{true, true, true, true, true, true, true};

struct ServiceDiscoveryResults {
    bool LoadedSuccessfully() const { return Response.has_value(); }

    std::optional<game::ServiceDiscoveryResponse> Response;
};

/// No answer gives results that are not loaded. An answer that is not exactly the expected message fails the task.
Task<ServiceDiscoveryResults> Discover(int64_t appId, Includes includes);

} // namespace glimmer::ServiceDiscovery
