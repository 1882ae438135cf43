/*
 * Formats an ad or an ad error as one bracketed line for people to read, without fields such as
 * the placement or the waterfall.
 */
#include "platform/ads/AdInfo.h"

#include <fmt/format.h>

namespace glimmer {

std::string ToString(const AdInfo& ad) {
    return fmt::format("[AdInfo adUnit: {}, network: {}, creative: {}, revenue: {}]", ad.AdUnitIdentifier,
                       ad.NetworkName, ad.CreativeIdentifier, ad.Revenue);
}

// Prints the network's own code beside the outer one, even while it is 0.
std::string ToString(const AdErrorInfo& error) {
    return fmt::format("[ErrorInfo code: {}, message: {}, mediatedCode: {}, mediatedMessage: {}]", error.Code,
                       error.Message, error.MediatedNetworkErrorCode, error.MediatedNetworkErrorMessage);
}

} // namespace glimmer
