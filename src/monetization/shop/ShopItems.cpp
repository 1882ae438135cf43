/*
 * Prices a shop item and picks its layout, reading both from the item's content with nothing
 * cached. A price comes from the item's own cost or else from a conversion offer, and either way
 * it is a requirement list, so callers treat both alike. Pricing takes the player and time from
 * its caller, while the layout choice reads the global ones and so needs a loaded player.
 */
#include "monetization/shop/ShopItems.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "commands/economy/ResourceConversionManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ShopItem"};

} // namespace

std::optional<RequirementList> GetCost(const game::ShopItem& item, const Player& player, DateTime time) {
    if (!item.requirements().cost().empty()) {
        return item.requirements().cost();
    }
    const auto firstResource = std::ranges::find_if(
        item.contents(), [](const game::Grant& grant) { return grant.grant_type() == game::ResourceGrant; });
    // The end check must come first, since the lookup reads through the iterator. Only the first
    // resource grant sets the price; later grants add nothing to it.
    if (firstResource == item.contents().end() || !player.GetEntityTemplateById(firstResource->grant_subject_id())) {
        Log.Error("Failed to find a resource for pricing purposes");
        return std::nullopt;
    }
    const int resource = firstResource->grant_subject_id();
    const auto offer =
        player.GetResourceOffer(resource, firstResource->grant_amount(), time, KnownETs::PremiumCurrency);
    if (!offer) {
        Log.Error("Failed to find an offer for pricing purposes {}", resource);
        return std::nullopt;
    }
    // An offer to pay 12 of a currency becomes one requirement to hold at least 12 of it.
    RequirementList price;
    game::Requirement& requirement = *price.Add();
    requirement.set_requirement_type(game::ResourceRequirement);
    requirement.set_check_type(game::GreaterThanOrEqualTo);
    requirement.set_check_subject_id(offer->CurrencyToPayEtid);
    requirement.set_check_amount(offer->CurrencyToPayAmount);
    return price;
}

std::string GetItemLayoutPath(const game::ShopItem& item) {
    const game::ShopItemLayout& layout = item.item_layout();
    for (const game::ShopItemLayout::PathOverride& candidate : layout.overrides()) {
        if (RequirementManager::CheckRequirements(candidate.requirements(), *GameState::Player, GameTime::Now())) {
            return candidate.path().empty() ? layout.path() : candidate.path();
        }
    }
    return layout.path();
}

} // namespace glimmer
