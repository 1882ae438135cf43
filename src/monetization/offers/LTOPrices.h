#pragma once

#include <string>
#include <string_view>

namespace glimmer {

/// The price text with its first run of digits, commas and points replaced by the whole price before the discount,
/// rounded up: "$4.99" at 0.5 off gives "$10", "4,99 €" gives "10 €". Empty for a discount outside (0, 1).
std::string UndiscountedPrice(std::string_view priceText, double priceRaw, float discount);

} // namespace glimmer
