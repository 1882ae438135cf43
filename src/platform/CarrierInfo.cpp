/*
 * Answers the network operator's name in a form that can be used directly: an empty name becomes
 * "Unknown", and a standard exception from the telephony service is logged and becomes "Error".
 */
#include "platform/CarrierInfo.h"

#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"CarrierInfo"};

} // namespace

Telephony& Telephony::Current() {
    return StandIn<DesktopTelephony>();
}

std::string DesktopTelephony::NetworkOperatorName() {
    // Clearing `IsReachable` makes the desktop take the failure path, which ends as "Error".
    if (!IsReachable) {
        throw std::runtime_error("There is no telephony service");
    }
    return OperatorName;
}

std::string CarrierInfo::GetCarrierName() {
    try {
        const std::string name = Telephony::Current().NetworkOperatorName();
        return name.empty() ? "Unknown" : name;
    } catch (const std::exception& error) {
        Log.Error("Failed to get carrier name on Android: {}", error.what());
        return "Error";
    }
}

} // namespace glimmer
