/*
 * Works out what an amount of one resource costs in another, and carries out the exchange.
 * `GetResourcePrice` first rules out impossible requests, then prices each conversion option that
 * takes the offered currency and whose requirements the player meets, applies the best discount to
 * each, and keeps the cheapest. Pricing changes nothing on the player. The balances move, and the
 * costs of a discount are charged, only when `ExecuteOffer` is called on the result.
 */
#include "commands/economy/ResourceConversionManager.h"

#include "common/ExactMath.h"
#include "content/EntityTemplateManager.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"
#include "player/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace glimmer {
namespace {

constexpr Logger Log{"ResourceConversionManager"};

/// What one conversion option would charge.
struct ResourceConversionCandidate {
    // The price after any discount, by which the candidates are compared.
    int DerivedPrice = 0;
    const game::ResourceConversionDiscount* Discount = nullptr;
    // Stays 0 when no discount applies, so it is not a price to fall back on; `Discount` tells the
    // two cases apart.
    int DerivedPriceWithoutDiscount = 0;
};

// Multiplies, rounds down, and then raises the result to the floor price if it is lower. With a
// multiplier of 0.5 and a floor of 1, an amount of 5 costs 2 (from 2.5), and an amount of 1 costs
// 1 (from 0.5, rounded down to 0).
int DoLinearConversion(const game::ResourceConversionStrategy& strategy, int amount) {
    const auto priceBy = [amount](const auto& terms) {
        return std::max(FloorToInt(terms.conversion_multiplier() * static_cast<float>(amount)),
                        terms.conversion_floor());
    };
    // The first tier that reaches the amount wins, so the order in the content matters. With tiers
    // up to 10 and up to 100, an amount of 10 takes the first, 11 the second, and 101 falls
    // through to the strategy's own terms. A tier brings its own multiplier and its own floor.
    for (const game::ResourceConversionMultiplierTier& tier : strategy.multiplier_tiers()) {
        if (amount <= tier.max_converted_amount()) {
            return priceBy(tier);
        }
    }
    return priceBy(strategy);
}

/// Only the best discount that the player qualifies for applies.
ResourceConversionCandidate ApplyDiscounts(const Player& player, DateTime currentTime,
                                           const game::ResourceConversionStrategy& strategy, int price) {
    const game::ResourceConversionDiscount* best = nullptr;
    for (const game::ResourceConversionDiscount& discount : strategy.discounts()) {
        // The comparison is strict, so of two equal discounts the one listed first stays.
        // Requirements are checked only for a discount that would beat the best so far.
        if ((!best || discount.discount_percentage() > best->discount_percentage()) &&
            RequirementManager::CheckRequirements(discount.requirements(), player, currentTime)) {
            best = &discount;
        }
    }
    if (!best) {
        return {.DerivedPrice = price};
    }
    // The percentage is a fraction of one: 0.25 on a price of 200 gives a rebate of 50 and a price
    // of 150.
    const int rebate = RoundToInt(best->discount_percentage() * static_cast<float>(price));
    return {.DerivedPrice = WrappingSubtract(price, rebate), .Discount = best, .DerivedPriceWithoutDiscount = price};
}

// Gives the reason for the first test that fails, or nothing if the request can be priced.
// `GetResourcePrice` relies on it to have shown that both templates exist and are resources.
std::optional<std::string> FindRefusal(const Player& player, int desiredEtid, int amount, int toPayEtid,
                                       DateTime currentTime) {
    if (amount < 0) {
        return fmt::format("Can't convert negative values {}", amount);
    }
    const game::EntityTemplate* desired = player.GetEntityTemplateById(desiredEtid);
    if (!desired) {
        return fmt::format("Couldn't find entity template by id {}", desiredEtid);
    }
    const game::EntityTemplate* toPay = player.GetEntityTemplateById(toPayEtid);
    if (!toPay) {
        return fmt::format("Couldn't find a using entity template by id {}", toPayEtid);
    }
    if (!desired->components().has_resource()) {
        return fmt::format("Desired etid was not a resource {}", desiredEtid);
    }
    // Filling up to the maximum exactly is allowed: with 90 held and a maximum of 100, buying 10
    // passes and 11 is refused. The sum is in 64 bits so that it cannot wrap around.
    if (std::int64_t{player.GetResourceValue(desiredEtid, currentTime)} + amount >
        player.GetResourceMaxValue(desiredEtid)) {
        return fmt::format("Purchasing this resource would cause the player to overflow {} {}", desiredEtid, amount);
    }
    if (!toPay->components().has_resource()) {
        return fmt::format("Source wasn't a resource {}", toPayEtid);
    }
    return std::nullopt;
}

// Describes one side of the exchange by naming the other: the grant records what was paid, and the
// charge records what was bought.
GrantContext ExchangeContext(const Player& player, const std::string& source, int exchangedEtid, int exchangedAmount) {
    return {GrantContextType::ResourceConversion,
            {{StatsProp::additional_source, source},
             {StatsProp::exchanged_entity_template_name, player.Templates().GetEntityTemplateName(exchangedEtid)},
             {StatsProp::exchanged_quantity, exchangedAmount}}};
}

} // namespace

void ResourceConversionOffer::ExecuteOffer(Player& player, DateTime currTime, const std::string& source) const {
    player.GrantResource(CurrencyDesiredEtid, CurrencyDesiredAmount, currTime,
                         ExchangeContext(player, source, CurrencyToPayEtid, CurrencyToPayAmount));
    player.GrantResource(CurrencyToPayEtid, -CurrencyToPayAmount, currTime,
                         ExchangeContext(player, source, CurrencyDesiredEtid, CurrencyDesiredAmount));
    // `GetResourcePrice` only checks the discount's requirements. Whatever they cost is taken
    // here, once the discount is really used.
    if (Discount) {
        RequirementManager::AssessCosts(Discount->requirements(), player, currTime,
                                        {{StatsProp::additional_source, "ResourceConversionDiscount-" + source}});
    }
}

namespace ResourceConversionManager {

std::optional<ResourceConversionOffer> GetResourcePrice(const Player& player, int currencyDesiredEtid,
                                                        int currencyDesiredAmount, int currencyToPayEtid,
                                                        DateTime currentTime) {
    if (const auto refusal =
            FindRefusal(player, currencyDesiredEtid, currencyDesiredAmount, currencyToPayEtid, currentTime)) {
        Log.Error("{}", *refusal);
        return std::nullopt;
    }

    std::vector<ResourceConversionCandidate> candidates;
    // Several options may take the same currency, each with its own requirements, terms and
    // discounts, so all that match are priced.
    for (const auto& option :
         player.RequireEntityTemplate(currencyDesiredEtid).components().resource().conversion_options()) {
        if (option.entity_template_id() == currencyToPayEtid &&
            RequirementManager::CheckRequirements(option.requirements(), player, currentTime)) {
            candidates.push_back(
                ApplyDiscounts(player, currentTime, option, GeneratePrice(option, currencyDesiredAmount)));
        }
    }
    if (candidates.empty()) {
        Log.Error("{} could not be purchased with {}", currencyDesiredEtid, currencyToPayEtid);
        return std::nullopt;
    }

    // Needs at least one candidate, which the test above ensures. Prices are compared after
    // discounts, so an option that is dearer before its discount can still win.
    const auto cheapest = std::ranges::min(candidates, {}, &ResourceConversionCandidate::DerivedPrice);
    // With a balance of 30 and a price of 50 this is -20 and the offer is not `Completeable`. It
    // is still returned, so a caller can read the shortfall from it.
    const int netExtra =
        WrappingSubtract(player.GetResourceValue(currencyToPayEtid, currentTime), cheapest.DerivedPrice);
    return ResourceConversionOffer{
        .CurrencyDesiredEtid = currencyDesiredEtid,
        .CurrencyDesiredAmount = currencyDesiredAmount,
        .CurrencyToPayEtid = currencyToPayEtid,
        .CurrencyToPayAmount = cheapest.DerivedPrice,
        .Discount = cheapest.Discount,
        .CurrencyToPayAmountWithoutDiscount = cheapest.DerivedPriceWithoutDiscount,
        .Completeable = netExtra >= 0,
        .NetExtra = netExtra,
    };
}

int GeneratePrice(const game::ResourceConversionStrategy& strategy, int currencyDesiredAmount) {
    // Nothing here catches this, so it also passes out of `GetResourcePrice` when a matching
    // option is of another type.
    if (strategy.conversion_type() != game::LinearResourceConversionStrategy) {
        throw std::invalid_argument("Unsupported conversion type " +
                                    game::ResourceConversionStrategyType_Name(strategy.conversion_type()));
    }
    return DoLinearConversion(strategy, currencyDesiredAmount);
}

} // namespace ResourceConversionManager
} // namespace glimmer
