#include "monetization/offers/LTOPrices.h"

#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace glimmer {
namespace {

/// Store prices have at most three decimals, and a discount is a whole number of hundredths of a percent: counted in
/// those units, the division is exact, so 0.4 off of 6.00 comes to 10 rather than to a hair above it.
constexpr int64_t PriceUnits = 1000;
constexpr int64_t DiscountUnits = 10'000;

bool IsPricePart(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

/// The share of the price that the discount leaves, in `DiscountUnits`.
int64_t KeptShare(float discount) {
    return DiscountUnits - std::llround(static_cast<double>(discount) * DiscountUnits);
}

/// The price before the discount, rounded up to a whole number.
int64_t WholePriceBefore(double priceRaw, int64_t keptShare) {
    const int64_t price = std::llround(priceRaw * PriceUnits);
    const int64_t divisor = keptShare * PriceUnits;
    return (price * DiscountUnits + divisor - 1) / divisor;
}

} // namespace

std::string UndiscountedPrice(std::string_view priceText, double priceRaw, float discount) {
    // A discount of all or more would divide by nothing or turn the price negative.
    if (!(discount > 0) || discount >= 1 || KeptShare(discount) < 1 || !(priceRaw >= 0)) {
        return {};
    }
    const std::string whole = fmt::format("{}", WholePriceBefore(priceRaw, KeptShare(discount)));
    const auto first = std::ranges::find_if(priceText, IsPricePart);
    if (first == priceText.end()) {
        return std::string(priceText);
    }
    const auto last = std::find_if_not(first, priceText.end(), IsPricePart);
    std::string result(priceText.begin(), first);
    result += whole;
    result.append(last, priceText.end());
    return result;
}

std::string OriginalValueString(const Player& player, const game::LimitedTimeOfferComponent& offer,
                                const game::EntityTemplate* discountedProduct) {
    const int fullPrice = offer.normal_iap_entity_template_id();
    if (const game::EntityTemplate* normal = fullPrice >= 1 ? player.GetEntityTemplateById(fullPrice) : nullptr) {
        return StoreFields(*normal).LocalizedPrice;
    }
    if (!discountedProduct || !(offer.real_discount_percentage() > 0)) {
        return {};
    }
    const IapStoreFields& fields = StoreFields(*discountedProduct);
    return UndiscountedPrice(fields.LocalizedPrice, fields.LocalizedPriceRaw, offer.real_discount_percentage());
}

} // namespace glimmer
