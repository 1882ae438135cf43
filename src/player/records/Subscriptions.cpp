/*
 * Keeps a player's subscriptions in two lists of the record, active and inactive.
 * ActivateSubscription either extends the active entry with the same subscription id or appends a
 * new one, and RetireExpiredSubscriptions later moves the ended entries over. Until that call, an
 * ended entry still counts as active in the lookups. The group is not stored in an entry but read
 * from the content's product at each lookup.
 */
#include "player/records/Subscriptions.h"

#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SubscriptionState"};

const game::IAPComponent& RequireProduct(const Player& owner, int etid) {
    const game::ComponentSet& components = owner.RequireEntityTemplate(etid).components();
    // An unset component would read as an empty default, which looks like a product without a
    // group or a trial, so it is refused here.
    if (!components.has_iap()) {
        throw std::invalid_argument(fmt::format("The subscription {} is not a product", etid));
    }
    return components.iap();
}

// An empty id matches nothing, so purchases without an id each get their own entry instead of
// renewing one another. The result points into the record, so changes through it are kept.
game::Subscription* FindRenewable(game::SubscriptionState& state, const std::string& subscriptionId) {
    auto& active = *state.mutable_active_subscriptions();
    const auto found = std::ranges::find(active, subscriptionId, &game::Subscription::subscription_id);
    return subscriptionId.empty() || found == active.end() ? nullptr : &*found;
}

void Renew(Player& owner, game::Subscription& subscription, DateTime newEnd, std::optional<int> trialDurationDays) {
    Log.Info("Renewed subscription successfully {}", subscription.entity_template_id());
    // Tracks only a changed end, so a renewal that arrives twice with the same end is reported
    // once. The comparison needs the old end and must come before the write below.
    if (subscription.expires_on().seconds() != ToUnixSeconds(newEnd)) {
        owner.TrackSubscriptionPurchase(subscription.entity_template_id(), trialDurationDays);
    }
    *subscription.mutable_expires_on() = ToTimestamp(newEnd);
}

} // namespace

const game::IAPComponent& Configuration(const Player& owner, const game::Subscription& subscription) {
    return RequireProduct(owner, subscription.entity_template_id());
}

const game::Subscription* GetActiveSubscription(const Player& owner, std::string_view groupId) {
    for (const game::Subscription& subscription : owner.Record().subscriptions().active_subscriptions()) {
        if (Configuration(owner, subscription).subscription_group_id() == groupId) {
            return &subscription;
        }
    }
    return nullptr;
}

bool HasActiveSubscription(const Player& owner, std::string_view groupId) {
    return GetActiveSubscription(owner, groupId) != nullptr;
}

const game::Subscription& ActivateSubscription(Player& owner, int entityTemplateId, std::int64_t expiresTime,
                                               const std::string& subscriptionDetailsKey,
                                               const std::string& subscriptionId, DateTime now,
                                               std::optional<int> trialDurationDays) {
    const DateTime end = FromUnixTime(expiresTime);
    game::SubscriptionState& state = *owner.Record().mutable_subscriptions();
    // A renewal changes only the end: the entry keeps its template, details key and creation time,
    // whatever the arguments say.
    if (game::Subscription* existing = FindRenewable(state, subscriptionId)) {
        Renew(owner, *existing, end, trialDurationDays);
        return *existing;
    }

    // Looked up before the entry is added, so a throw leaves the active list as it was.
    const game::IAPComponent& product = RequireProduct(owner, entityTemplateId);
    game::Subscription& subscription = *state.add_active_subscriptions();
    subscription.set_entity_template_id(entityTemplateId);
    *subscription.mutable_expires_on() = ToTimestamp(end);
    *subscription.mutable_first_created() = ToTimestamp(now);
    subscription.set_subscription_details_key(subscriptionDetailsKey);
    subscription.set_subscription_id(subscriptionId);

    // A free trial earns nothing until its first renewal.
    if (product.free_promotion_duration_days() < 1) {
        // A product with 7 free days is not tracked here; Renew tracks it once a later end
        // arrives.
        owner.TrackSubscriptionPurchase(entityTemplateId, trialDurationDays);
    }
    owner.SetSubscriberRewardClaimableOnDate(now);
    owner.LogSubscriptionDetails();
    return subscription;
}

int RetireExpiredSubscriptions(Player& owner, DateTime now) {
    const auto hasEnded = [now](const game::Subscription& subscription) {
        return ToDateTime(subscription.expires_on()) <= now;
    };
    // With nothing to retire, this returns before the mutable access, which would create a missing
    // subscriptions message.
    if (std::ranges::none_of(owner.Record().subscriptions().active_subscriptions(), hasEnded)) {
        return 0;
    }
    game::SubscriptionState& state = *owner.Record().mutable_subscriptions();
    google::protobuf::RepeatedPtrField<game::Subscription> stillActive;
    int retired = 0;
    for (game::Subscription& subscription : *state.mutable_active_subscriptions()) {
        if (!hasEnded(subscription)) {
            *stillActive.Add() = std::move(subscription);
            continue;
        }
        Log.Info("Subscription {} ended", subscription.entity_template_id());
        *state.add_inactive_subscriptions() = std::move(subscription);
        ++retired;
    }
    // The loop leaves only moved-from entries in the active list, so the survivors replace them in
    // their old order. With ends 5, 20 and 10 and a `now` of 10, 20 stays active, 5 and 10 become
    // inactive, and the result is 2.
    state.mutable_active_subscriptions()->Swap(&stillActive);
    owner.LogSubscriptionDetails();
    return retired;
}

} // namespace glimmer
