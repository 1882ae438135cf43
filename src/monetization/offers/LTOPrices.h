#pragma once

#include <string>
#include <string_view>

namespace game {
class EntityTemplate;
class LimitedTimeOfferComponent;
} // namespace game

namespace glimmer {

class Player;

/// The price text with its first run of digits, commas and points replaced by the whole price before the discount,
/// rounded up: "$4.99" at 0.5 off gives "$10", "4,99 €" gives "10 €". Empty for a discount outside (0, 1).
std::string UndiscountedPrice(std::string_view priceText, double priceRaw, float discount);

/// What an offer's product cost before its discount: the price of the offer's full-price product, else the product's
/// own price worked back from the offer's real discount, else nothing. Store prices once the store has told them, the
/// content's until then.
std::string OriginalValueString(const Player& player, const game::LimitedTimeOfferComponent& offer,
                                const game::EntityTemplate* discountedProduct);

} // namespace glimmer
