#pragma once

#include "common/DateTime.h"

#include <optional>
#include <string>

namespace game {
class ResourceConversionDiscount;
class ResourceConversionStrategy;
} // namespace game

namespace glimmer {

class Player;

/// The price of an amount of one resource in another.
struct ResourceConversionOffer {
    int CurrencyDesiredEtid = 0;
    int CurrencyDesiredAmount = 0;
    int CurrencyToPayEtid = 0;
    int CurrencyToPayAmount = 0;
    /// Points into the content; null when none applies.
    const game::ResourceConversionDiscount* Discount = nullptr;
    /// 0 without a discount.
    int CurrencyToPayAmountWithoutDiscount = 0;
    /// The player can pay.
    bool Completeable = false;
    /// The balance that paying would leave.
    int NetExtra = 0;

    bool IsDiscounted() const { return Discount != nullptr; }

    /// Grants and charges without asking whether the offer is `Completeable`. `source` is for analytics.
    void ExecuteOffer(Player& player, DateTime currTime, const std::string& source) const;
};

/// Prices a resource by the conversion options that its template lists.
namespace ResourceConversionManager {

/// The cheapest offer open to the player; nothing, with the reason logged as an error, when there is none.
std::optional<ResourceConversionOffer> GetResourcePrice(const Player& player, int currencyDesiredEtid,
                                                        int currencyDesiredAmount, int currencyToPayEtid,
                                                        DateTime currentTime);

/// Before discounts. Throws for a strategy that is not linear.
int GeneratePrice(const game::ResourceConversionStrategy& strategy, int currencyDesiredAmount);

} // namespace ResourceConversionManager
} // namespace glimmer
