#include "monetization/offers/LTOPrices.h"

#include "common/ExactMath.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

bool IsPricePart(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

} // namespace

std::string UndiscountedPrice(std::string_view priceText, double priceRaw, float discount) {
    // A discount of all or more would divide by nothing or turn the price negative.
    if (!(discount > 0) || discount >= 1) {
        return {};
    }
    const std::string whole = fmt::format("{}", CeilToInt(priceRaw / (1.0 - static_cast<double>(discount))));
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

} // namespace glimmer
