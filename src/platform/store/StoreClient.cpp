#include "platform/store/StoreClient.h"

#include <array>

namespace glimmer {

std::string_view NameOf(StoreInitFailure reason) {
    static constexpr std::array<std::string_view, 3> Names{"PurchasingUnavailable", "NoProductsAvailable",
                                                           "AppNotKnown"};
    return Names.at(static_cast<std::size_t>(reason));
}

std::string_view NameOf(StorePurchaseFailure reason) {
    static constexpr std::array<std::string_view, 8> Names{
        "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
    return Names.at(static_cast<std::size_t>(reason));
}

} // namespace glimmer
