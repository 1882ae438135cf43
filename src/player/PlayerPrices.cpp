/*
 * Keeps timed resource discounts and answers price questions for resources and streaks. A discount
 * has no start time: running one after another is expressed by expiry times alone, so
 * GrantResourceDiscount must order and shift them whenever one is added. Offers come from a
 * universal price or from ResourceConversionManager, and streak prices from the first tuning band
 * that fits.
 */
#include "player/Player.h"

#include "base/GameTime.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "commands/economy/ResourceConversionManager.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

// A discount that ends exactly now already counts as expired.
bool HasExpired(const game::DiscountedResource& discount, DateTime now) {
    return ToDateTime(discount.expires_at()) <= now;
}

/// The strongest first; of equal ones, the one that ends sooner.
bool RunsBefore(const game::DiscountedResource& left, const game::DiscountedResource& right) {
    if (left.discount_percentage() != right.discount_percentage()) {
        return left.discount_percentage() > right.discount_percentage();
    }
    return ToDateTime(left.expires_at()) < ToDateTime(right.expires_at());
}

/// A new discount waits for every one that is at least as strong.
DateTime StartOfDiscount(const std::vector<game::DiscountedResource>& running, int percentage, DateTime now) {
    DateTime start = now;
    // The list must be sorted by RunsBefore. The last discount that is strong enough then sets the
    // start; among equal percentages that is the one ending latest.
    for (const game::DiscountedResource& discount : running) {
        if (discount.discount_percentage() >= percentage) {
            start = ToDateTime(discount.expires_at());
        }
    }
    return start;
}

// Weaker discounts are hidden while a stronger one runs, so their expiry moves back by the same
// number of seconds and they lose no time. Equal ones are left alone, because the new discount
// waits for them instead.
void PauseWeakerDiscounts(game::Player& record, int etid, int percentage, int seconds) {
    for (game::DiscountedResource& discount : *record.mutable_discounted_resources()) {
        if (discount.entity_template_id() == etid && discount.discount_percentage() < percentage) {
            *discount.mutable_expires_at() = ToTimestamp(ToDateTime(discount.expires_at()).AddSeconds(seconds));
        }
    }
}

KeepStreakPrice PriceOfStreak(const game::KeepStreakTuning& tuning, int streak) {
    for (const game::KeepStreakCost& band : tuning.costs()) {
        // Both ends of a band are included, and a max_streak of 0 leaves it open. With bands 1 to
        // 4 and 5 to 0, a streak of 4 takes the first and a streak of 9 the second. If bands
        // overlap, the earlier one wins.
        if (streak >= band.min_streak() && (band.max_streak() == 0 || streak <= band.max_streak())) {
            return {.CoinCost = band.coin_cost(), .State = band.streak_state_switch()};
        }
    }
    return {};
}

} // namespace

int Player::GetResourceDiscount(int etid) const {
    const std::vector<game::DiscountedResource> discounts = GetResourceDiscounts(etid);
    // The list is sorted strongest first, so its front is the discount in force.
    return discounts.empty() ? 0 : discounts.front().discount_percentage();
}

std::vector<game::DiscountedResource> Player::GetResourceDiscounts(int etid) const {
    return GetResourceDiscounts(etid, GameTime::Now());
}

// Returns copies, including weaker discounts that are still waiting behind a stronger one.
std::vector<game::DiscountedResource> Player::GetResourceDiscounts(int etid, DateTime now) const {
    std::vector<game::DiscountedResource> discounts;
    for (const game::DiscountedResource& discount : _record.discounted_resources()) {
        if (discount.entity_template_id() == etid && !HasExpired(discount, now)) {
            discounts.push_back(discount);
        }
    }
    std::ranges::sort(discounts, RunsBefore);
    return discounts;
}

void Player::GrantResourceDiscount(int etid, int percentage, DateTime commandTime, int expirationSeconds,
                                   const GrantContext& context) {
    if (expirationSeconds <= 0 || !FindResource(etid)) {
        return;
    }
    Log.Info("Granting expiring resource{} x{}", etid, percentage);
    // Expired entries of every resource go first. PauseWeakerDiscounts does not look at expiry, so
    // an expired weaker discount left in the list could be pushed into the future and come back to
    // life.
    EraseIf(*_record.mutable_discounted_resources(),
            [commandTime](const game::DiscountedResource& discount) { return HasExpired(discount, commandTime); });
    // Suppose 50% ends in 100 seconds and 20% in 300, and 30% is granted for 60. The new one
    // starts at 100 and ends at 160, and the 20% one moves to 360, keeping its 200 seconds. The
    // start is worked out before the new entry is added, or the entry would be found waiting for
    // itself.
    const DateTime start = StartOfDiscount(GetResourceDiscounts(etid, commandTime), percentage, commandTime);
    PauseWeakerDiscounts(_record, etid, percentage, expirationSeconds);

    game::DiscountedResource& discount = *_record.add_discounted_resources();
    discount.set_entity_template_id(etid);
    discount.set_discount_percentage(percentage);
    *discount.mutable_expires_at() = ToTimestamp(start.AddSeconds(expirationSeconds));

    StatsProperties properties = context.GetAdditionalStatsProperties();
    properties[StatsProp::source] = context.GetStatString();
    properties[StatsProp::entity_template_name] = Templates().GetEntityTemplateName(etid);
    properties[StatsProp::discount_percentage] = percentage;
    properties[StatsProp::duration_seconds] = expirationSeconds;
    Stats::Count(StatsAction::discount_granted, std::move(properties));
}

std::optional<ResourceConversionOffer> Player::GetResourceOffer(int resourceDesired, int amountDesired, DateTime time,
                                                                int currencyToUse) const {
    const bool isSwapForCoins = resourceDesired == KnownETs::ResourceSwap && currencyToUse == KnownETs::Coins;
    const auto* const universal = isSwapForCoins ? UniversalGameConfigurationManager::For(*this) : nullptr;
    // A universal cost above zero replaces the usual price, but just for swaps paid in coins. At
    // 50 each, 3 swaps cost 150: with 200 coins NetExtra is 50, and with 120 it is -30 and the
    // offer cannot be completed.
    if (universal && universal->PowerupCost1() > 0) {
        const int price = WrappingMultiply(amountDesired, universal->PowerupCost1());
        const int netExtra = WrappingSubtract(GetCoins(time), price);
        return ResourceConversionOffer{
            .CurrencyDesiredEtid = resourceDesired,
            .CurrencyDesiredAmount = amountDesired,
            .CurrencyToPayEtid = currencyToUse,
            .CurrencyToPayAmount = price,
            .Completeable = netExtra >= 0,
            .NetExtra = netExtra,
        };
    }
    return ResourceConversionManager::GetResourcePrice(*this, resourceDesired, amountDesired, currencyToUse, time);
}

int Player::GetPremiumPrice(int resourceDesired, int amountDesired, DateTime time) const {
    const auto offer = GetResourceOffer(resourceDesired, amountDesired, time, KnownETs::Coins);
    // Zero also stands for no offer at all, so callers cannot read it as free without checking
    // GetResourceOffer.
    return offer ? offer->CurrencyToPayAmount : 0;
}

KeepStreakPrice Player::GetKeepWinStreakCoinCost(int streak) const {
    const auto& tunings = Tuning().keep_streak_tuning();
    // The fallback to the first tuning below needs at least one entry.
    if (tunings.empty()) {
        return {};
    }
    return PriceOfStreak(FirstPassingOrFirst(tunings, *this, GameTime::Now()), streak);
}

int Player::GetKeepDailyStreakCoinCost(int streak) const {
    const game::EntityTemplate* feature = GetEntityTemplateById(KnownETs::FeatureDailyChallenge);
    // A missing feature template gives a cost of 0. A template without daily challenge data gives
    // an empty band list, and so the default price.
    return feature ? PriceOfStreak(feature->components().daily_challenge().daily_streak_tuning(), streak).CoinCost : 0;
}

} // namespace glimmer
