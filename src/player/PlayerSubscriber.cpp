/*
 * Works out whether the player has a subscription or gratis access, how many reward periods are
 * owed, and what each one pays. Everything hangs on the last reward date in the record:
 * CheckForSubscriberGrants counts whole periods from it without changing anything, and
 * ApplySubscriberRewards then moves it forward by the periods paid. Period length and grant list
 * come from the active plan's details, or from the general tuning values when there are none. The
 * "offered" getters resolve the same data for the plan on offer instead of the one held.
 */
#include "player/Player.h"

#include "base/GameConstants.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "player/records/Subscriptions.h"

#include <cmath>

namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

const game::Subscription* MainSubscription(const Player& player) {
    return GetActiveSubscription(player, GameConstants::MainSubscriptionGroupId);
}

/// Where the paid periods stop: the latest end of the player's main-group plans, none for a gratis account, and none
/// either for a player without a plan, who is owed nothing anyway.
std::optional<DateTime> PaidUntil(const Player& player) {
    // An empty result means that no end date limits the rewards, which is why gratis wins here
    // even over a plan that has an end.
    if (player.Record().gratis_account()) {
        return std::nullopt;
    }
    std::optional<DateTime> end;
    for (const game::Subscription& subscription : player.Record().subscriptions().active_subscriptions()) {
        if (Configuration(player, subscription).subscription_group_id() == GameConstants::MainSubscriptionGroupId) {
            end = std::max(end.value_or(DateTime()), ToDateTime(subscription.expires_on()));
        }
    }
    return end;
}

/// The periods that have passed since the last reward, each beginning where the one before ended. A plan pays none
/// that begins at or after its end, whether or not the store has said yet that it ended.
int RewardPeriodsDue(const game::Player& record, int periodSeconds, DateTime asOf, std::optional<DateTime> paidUntil) {
    // Guards the divisions below and treats a frequency of zero or less as no rewards at all.
    if (periodSeconds <= 0) {
        return 0;
    }
    if (!record.has_subscriber_rewards()) {
        // Its one period begins now.
        return paidUntil && *paidUntil <= asOf ? 0 : 1;
    }
    const DateTime last = ToDateTime(record.subscriber_rewards().last_reward_date());
    // Only completed periods count. With a period of 86400 seconds and 300000 seconds since the
    // last reward, three have passed.
    const int passed = TruncateToInt((asOf - last).TotalSeconds()) / periodSeconds;
    if (!paidUntil) {
        return passed;
    }
    // The first period counted is the one that begins a period after the last reward, and each next one a period
    // later: those that begin before the end are the plan's, and one that begins exactly at the end is not.
    const auto paid = static_cast<std::int64_t>(std::ceil((*paidUntil - last).TotalSeconds()));
    // Counts the multiples of the period that lie strictly before the end. With a period of 86400,
    // an end 172800 seconds after the last reward gives 172799 / 86400 = 1, because the second
    // period would begin exactly at the end; an end one second later gives 2. Rounding a fraction
    // up beforehand keeps a period that begins just before the end.
    const std::int64_t begun = paid <= 0 ? 0 : (paid - 1) / periodSeconds;
    return static_cast<int>(std::min<std::int64_t>(passed, begun));
}

} // namespace

bool Player::IsSubscriptionActive() const {
    return HasActiveSubscription(*this, GameConstants::MainSubscriptionGroupId);
}

// Judged by the product's free days counted from the subscription's first creation, against the
// real clock and not a time passed in. With 3 free days the trial stops counting as active exactly
// 72 hours after creation.
bool Player::IsTrialActive() const {
    const game::Subscription* subscription = MainSubscription(*this);
    if (!subscription) {
        return false;
    }
    const int freeDays = Configuration(*this, *subscription).free_promotion_duration_days();
    return freeDays > 0 && ToDateTime(subscription->first_created()).AddDays(freeDays) > DateTime::UtcNow();
}

void Player::NotifySubscriptionStatusChanged() {
    SubscriptionStatusChanged.Raise(IsSubscriptionActive());
}

// Granting gratis status makes one reward due at currentTime, replacing whatever last reward date
// was stored. Removing it leaves that date alone. Listeners are told last, when the record already
// holds the new state.
void Player::SetGratis(bool isGratis, DateTime currentTime) {
    _record.set_gratis_account(isGratis);
    if (isGratis) {
        SetSubscriberRewardClaimableOnDate(currentTime);
    }
    GratisStatusChanged.Raise(isGratis);
}

void Player::LogSubscriptionDetails() {
    if (!_record.has_subscriptions()) {
        return;
    }
    const game::Subscription* subscription = MainSubscription(*this);
    game::SubscriptionState& state = *_record.mutable_subscriptions();
    // When no plan is active only this flag changes; price, duration and free days keep the values
    // of the last plan seen.
    state.set_last_subscription_active(subscription != nullptr);
    if (subscription) {
        const game::IAPComponent& product = Configuration(*this, *subscription);
        state.set_last_subscription_msrp(product.msrp_pennies());
        state.set_last_subscription_duration_days(product.subscription_duration_days());
        state.set_last_subscription_free_promotion_days(product.free_promotion_duration_days());
    }
}

// Places the last reward one full period before the wanted date, so that exactly one period has
// passed when it arrives. The floor of 0 stops a negative frequency from pushing the stored date
// past the claimable one.
void Player::SetSubscriberRewardClaimableOnDate(DateTime claimableDate) {
    SetPreviousSubscriberRewardDate(claimableDate.AddSeconds(-std::max(GetSubscriberRewardGrantFrequencySeconds(), 0)));
}

// Writing the date also creates the subscriber_rewards message, so from then on RewardPeriodsDue
// measures from this date and no longer takes its first-reward branch.
void Player::SetPreviousSubscriberRewardDate(DateTime toDate) {
    *_record.mutable_subscriber_rewards()->mutable_last_reward_date() = ToTimestamp(toDate);
}

// Grants holds the configured list without multiplying it by GrantCount. The record is untouched,
// so the same periods stay due until ApplySubscriberRewards books them.
std::optional<PendingSubscriberGrant> Player::CheckForSubscriberGrants(DateTime asOf) const {
    if (!IsSubscriptionActive() && !_record.gratis_account()) {
        return std::nullopt;
    }
    const int count = RewardPeriodsDue(_record, GetSubscriberRewardGrantFrequencySeconds(), asOf, PaidUntil(*this));
    if (count <= 0) {
        return std::nullopt;
    }
    return PendingSubscriberGrant{.GrantCount = count, .Grants = GetSubscriberGrants()};
}

void Player::ApplySubscriberRewards(int cycleCount, DateTime now) {
    if (cycleCount < 0) {
        Log.Error("Tried to apply subscriber rewards with a negative cycle");
        return;
    }
    // The first reward has no earlier date to advance from, so its period starts now, whatever the
    // cycle count.
    if (!_record.has_subscriber_rewards()) {
        SetPreviousSubscriberRewardDate(now);
        return;
    }
    // Whole periods of the length that they were counted in, so that a period already begun carries over.
    const double booked = static_cast<double>(cycleCount) * GetSubscriberRewardGrantFrequencySeconds();
    SetPreviousSubscriberRewardDate(ToDateTime(_record.subscriber_rewards().last_reward_date()).AddSeconds(booked));
}

const game::SubscriberRewardGrantDetails* Player::GetActiveSubscriberRewardGrantDetails() const {
    const game::Subscription* subscription = MainSubscription(*this);
    return subscription ? GetSubscriberRewardGrantDetails(subscription->subscription_details_key()) : nullptr;
}

// An empty key is a normal case and returns null silently; an unknown key returns null with an
// error. Callers that choose frequency or grant list then fall back to the general tuning values.
const game::SubscriberRewardGrantDetails* Player::GetSubscriberRewardGrantDetails(std::string_view detailsKey) const {
    if (detailsKey.empty()) {
        return nullptr;
    }
    const auto* details = FindOrNull(Tuning().subscriber_reward_grant_details(), detailsKey);
    if (!details) {
        Log.Error("Failed to look up a SubscriberRewardGrantDetails with key {} - returning null. This either means "
                  "the player has bad data or we deleted a grantDetails from tuning that this user is still "
                  "subscribed to",
                  detailsKey);
    }
    return details;
}

int Player::GetSubscriberRewardGrantFrequencySecondsFromDetails(
    const game::SubscriberRewardGrantDetails* details) const {
    return details ? details->grant_frequency_seconds() : Tuning().subscriber_reward_grant_frequency_seconds();
}

// Depends on the plan active at the moment of the call, so a change of plan also changes the
// length in which elapsed time is counted. A gratis player without a plan gets the general tuning
// value.
int Player::GetSubscriberRewardGrantFrequencySeconds() const {
    return GetSubscriberRewardGrantFrequencySecondsFromDetails(GetActiveSubscriberRewardGrantDetails());
}

int Player::GetSubscriberRewardGrantListEntityTemplateId(const game::SubscriberRewardGrantDetails* details) const {
    return details ? details->grant_list() : Tuning().subscriber_reward_grant_list();
}

const game::EntityTemplate* Player::GetSubscriberRewardGrantListEntityTemplate() const {
    return GetEntityTemplateById(GetSubscriberRewardGrantListEntityTemplateId(GetActiveSubscriberRewardGrantDetails()));
}

std::vector<game::Grant> Player::GetSubscriberGrants() const {
    return GetSubscriberGrants(GetSubscriberRewardGrantListEntityTemplate());
}

// Needs no player state, so held and offered lists go through the same flattening. A missing
// template yields an empty list.
std::vector<game::Grant> Player::GetSubscriberGrants(const game::EntityTemplate* grantList) {
    if (!grantList) {
        return {};
    }
    return GrantManager::GetFlattenedAndOtherGrants(grantList->components().grant_list().grants());
}

const game::SubscriberRewardGrantDetails* Player::GetSubscriptionRewardsOffered() const {
    return GetSubscriberRewardGrantDetails(GetSubscriptionDetailsOfferedKey());
}

int Player::GetSubscriberRewardGrantFrequencySecondsOffered() const {
    return GetSubscriberRewardGrantFrequencySecondsFromDetails(GetSubscriptionRewardsOffered());
}

const game::EntityTemplate* Player::GetSubscriberRewardGrantListOfferedEntityTemplate() const {
    return GetEntityTemplateById(GetSubscriberRewardGrantListEntityTemplateId(GetSubscriptionRewardsOffered()));
}

std::vector<game::Grant> Player::GetSubscriptionOfferedGrants() const {
    return GetSubscriberGrants(GetSubscriberRewardGrantListOfferedEntityTemplate());
}

} // namespace glimmer
