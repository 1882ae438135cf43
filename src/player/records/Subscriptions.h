#pragma once

#include "common/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {
class IAPComponent;
class Subscription;
} // namespace game

// The player's subscription records. Each function throws when a subscription that it meets is not a product of the
// content.
namespace glimmer {

class Player;

/// The product that the subscription was bought as.
const game::IAPComponent& Configuration(const Player& owner, const game::Subscription& subscription);

/// The group's first subscription in the active list, whether or not its period has ended; null if there is none.
const game::Subscription* GetActiveSubscription(const Player& owner, std::string_view groupId);
bool HasActiveSubscription(const Player& owner, std::string_view groupId);

/// Renews the active subscription that has this id, or else adds one. `expiresTime` is in Unix seconds. The store's
/// free trial of the product is only reported; without it, the product's own is.
const game::Subscription& ActivateSubscription(Player& owner, int entityTemplateId, std::int64_t expiresTime,
                                               const std::string& subscriptionDetailsKey,
                                               const std::string& subscriptionId, DateTime now,
                                               std::optional<int> trialDurationDays = std::nullopt);

/// Moves the active subscriptions whose `expires_on` is not after `now` to the inactive ones, and tells how many.
int RetireExpiredSubscriptions(Player& owner, DateTime now);

} // namespace glimmer
