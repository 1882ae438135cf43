/*
 * Books one-off purchases and subscription payments on the player record and derives lifetime
 * totals from it. The two kinds of spend sit in separate cent fields: a one-off purchase raises a
 * counter and the first field, while a subscription payment raises the second and queues its
 * revenue reports. The getters compute from those fields on demand, so nothing has to be refreshed
 * after a purchase.
 */
#include "player/Player.h"

#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "common/ExactMath.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

constexpr int CentsPerDollar = 100;

float ToDollars(int cents) {
    return static_cast<float>(cents) / CentsPerDollar;
}

// Any started dollar counts in full: 499 and 500 cents both give 5, 501 gives 6.
int WholeDollarsRoundedUp(int cents) {
    return CeilToInt(static_cast<double>(cents) / CentsPerDollar);
}

} // namespace

void Player::TrackPurchase(const game::EntityTemplate& product) {
    const int price = product.components().iap().msrp_pennies();
    IncrementCounter(COUNTER_PURCHASED_PREFIX + Templates().GetEntityTemplateName(&product));
    // This sum accumulates, whereas the counter set after it is overwritten and holds just the
    // latest price.
    _record.set_lifetime_spend_cents(WrappingAdd(_record.lifetime_spend_cents(), price));
    SetCounter(LAST_SPEND_AMT, price);
}

void Player::TrackSubscriptionPurchase(int productId, std::optional<int> trialDurationDays) {
    const game::EntityTemplate* product = GetEntityTemplateById(productId);
    if (!product) {
        Log.Error("Couldn't track subsciption purchase for missing entity template by id {}", productId);
        return;
    }
    const game::IAPComponent& iap = product->components().iap();
    const std::string name = Templates().GetEntityTemplateName(productId);
    const double price = static_cast<double>(iap.msrp_pennies()) / CentsPerDollar;

    // A trial length passed by the caller wins over the product's own, even when it is 0; only an
    // absent value falls back.
    StatsProperties spend{
        {StatsProp::entity_template_name, name},
        {StatsProp::msrp, price},
        {StatsProp::duration_days, iap.subscription_duration_days()},
        {StatsProp::trial_duration_days, trialDurationDays.value_or(iap.free_promotion_duration_days())}};
    // Once the period that earned it is kept: a crash before then would have the store's renewal book it again.
    ReportOnceSaved([name, price, spend = std::move(spend)] {
        // Works on captured copies, so the product template is not consulted again when the report
        // goes out.
        if (ServiceLocator::Analytics) {
            ServiceLocator::Analytics->LogRevenue(name, price, 1);
        }
        Stats::Count(StatsAction::subscription_estimated_spend, spend);
        Attribution::LogSubscriptionRevenue(price, "USD");
    });
    _record.set_lifetime_spend_subscription_cents(
        WrappingAdd(_record.lifetime_spend_subscription_cents(), iap.msrp_pennies()));
}

// Adds up the per-product counters that TrackPurchase raises. Subscription payments raise no such
// counter and are not included.
int Player::GetIAPPurchaseCount() const {
    int purchases = 0;
    for (const auto& [name, count] : _record.counters()) {
        if (name.starts_with(COUNTER_PURCHASED_PREFIX)) {
            purchases = WrappingAdd(purchases, count);
        }
    }
    return purchases;
}

// With 499 cents of purchases, 1000 cents of subscriptions and an active plan the result is
// "(5-10s)"; without the plan it is "(5-10)".
std::string Player::GetRevCode() const {
    return fmt::format("({}-{}{})", WholeDollarsRoundedUp(_record.lifetime_spend_cents()),
                       WholeDollarsRoundedUp(_record.lifetime_spend_subscription_cents()),
                       IsSubscriptionActive() ? "s" : "");
}

int Player::GetTotalLifetimeSpendCents() const {
    return WrappingAdd(_record.lifetime_spend_cents(), _record.lifetime_spend_subscription_cents());
}

float Player::GetTotalLifetimeSpendDollars() const {
    return ToDollars(GetTotalLifetimeSpendCents());
}

float Player::GetTotalLifetimeIapSpendDollars() const {
    return ToDollars(_record.lifetime_spend_cents());
}

float Player::GetTotalLifetimeSubscriptionSpendDollars() const {
    return ToDollars(_record.lifetime_spend_subscription_cents());
}

double Player::GetTotalLifetimeAdsRevDollars() const {
    return _record.lifetime_ads_rev_dollars();
}

// Ad revenue is held as a double, so the sum is made in double and narrowed once at the end.
float Player::GetTotalLifetimeValueDollars() const {
    return static_cast<float>(static_cast<double>(GetTotalLifetimeSpendDollars()) + GetTotalLifetimeAdsRevDollars());
}

} // namespace glimmer
