#pragma once

#include "common/DateTime.h"
#include "schema/player_command.pb.h"

#include <optional>
#include <string>

namespace glimmer {

/// Records a bought or renewed subscription: a renewal moves the end of the record with the same store id, anything
/// else adds a record and makes one subscriber reward due at once. A transaction already granted changes nothing.
namespace ActivateSubscriptionCommand {
struct Args {
    int EntityTemplateId = 0;
    /// The end of the paid period; the fraction of a second is dropped.
    DateTime ExpiresDate;
    std::string SubscriptionDetailsKey;
    /// The store's id of the subscription, by which it is renewed.
    std::string SubscriptionId;
    std::string TransactionId;
    /// The days of free trial that the store gives the product (`StoreTrialDays`), which the revenue reports name.
    /// Without it, they name the product's own.
    std::optional<int> TrialDurationDays;
};
game::PlayerCommand Create(const Args& args);
} // namespace ActivateSubscriptionCommand

/// Accepted and changes nothing: nothing in the game sends it.
namespace ActivateTrustedSubscriptionCommand {
struct Args {
    int EntityTemplateId = 0;
    std::string SubscriptionId;
    DateTime ExpiresDate;
    std::string SubscriptionDetailsKey;
};
game::PlayerCommand Create(const Args& args);
} // namespace ActivateTrustedSubscriptionCommand

/// Pays the subscriber reward once for the periods that are due, however many, and moves the reward clock on by
/// whole periods. The caller's count is only checked against the player's own.
namespace ClaimSubscriberRewardsCommand {
game::PlayerCommand Create(int cycleCount);
}

/// Ends the subscriptions whose paid period is over.
namespace RetireExpiredSubscriptionsCommand {
game::PlayerCommand Create();
}

} // namespace glimmer
