#pragma once

#include "platform/StandIn.h"

#include <string>

namespace glimmer {

/// The phone's telephony service.
class Telephony {
public:
    static Telephony& Current();
    virtual ~Telephony() = default;

    /// Empty without a network. Throws when the service cannot be reached.
    virtual std::string NetworkOperatorName() = 0;
};

struct DesktopTelephony final : Telephony {
    std::string NetworkOperatorName() override;

    std::string OperatorName;
    bool IsReachable = true;
};

namespace CarrierInfo {

/// The mobile network's operator, "Unknown" or "Error".
std::string GetCarrierName();

} // namespace CarrierInfo
} // namespace glimmer
