/*
 * Keeps the player's subscriptions: records a bought or renewed one, pays the subscriber reward,
 * and ends those that have run out. Activation is keyed by the store transaction, so a repeat
 * leaves the player as they were. A claim works out from the player what is due, pays it and then
 * moves the reward clock. Activation and retirement tell the player object when the subscription
 * status has changed, after the record has been updated.
 */
#include "commands/economy/SubscriptionCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/economy/PurchaseCommands.h"
#include "common/Timestamps.h"
#include "player/records/Subscriptions.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SubscriptionCommands"};

/// A command queued by a build before the field reports the product's own trial.
std::optional<int> TrialDurationDays(const game::ActivateSubscriptionCommand& command) {
    // Presence matters, not the value: a field set to 0 gives 0 days, while a missing field gives
    // no value at all.
    return command.has_trial_duration_days() ? std::optional(command.trial_duration_days()) : std::nullopt;
}

CommandResult Execute(const game::ActivateSubscriptionCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const std::string& transactionId = command.transaction_id();
    // Must come before the activation, since a transaction delivered twice would otherwise be
    // applied twice. The repeat still counts as a success, but its result has no subscription
    // filled in.
    if (GrantedStoreTransactions::WasGranted(player.Record(), transactionId)) {
        return Ok(game::ActivateSubscriptionCommandResult());
    }
    game::ActivateSubscriptionCommandResult result;
    *result.mutable_subscription() = ActivateSubscription(player, command.entity_template_id(), command.expires_time(),
                                                          command.subscription_details_key(), command.subscription_id(),
                                                          context.CommandTime, TrialDurationDays(command));
    // Remembered only after the activation, so a transaction is not marked as granted before its
    // subscription is recorded. The notification comes last, when both are in place.
    GrantedStoreTransactions::RememberGranted(player.Record(), transactionId);
    player.NotifySubscriptionStatusChanged();
    return Ok(result);
}

CommandResult Execute(const game::ActivateTrustedSubscriptionCommand&, CommandContext&) {
    // Nothing of the payload is read, so the answer is the same whatever the command carries.
    return Ok();
}

CommandResult Execute(const game::ClaimSubscriberRewardsCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    // The same reckoning as the check that offered the reward: a plan ends when the store says so
    // (`RetireExpiredSubscriptionsCommand`), not when a claim reads the clock.
    const std::optional<PendingSubscriberGrant> due = player.CheckForSubscriberGrants(now);
    // Nothing due is logged but answered as a success without grants, as after a second claim for
    // the same period.
    if (!due) {
        Log.Error("Player tried to claim a reward, but no reward was pending");
        return Ok();
    }
    // A larger count from the caller is logged and otherwise ignored. If the command says 3 and
    // the player's own reckoning says 2, the reward of that reckoning is paid and the clock moves
    // by 2. A smaller count passes without a log line, and the clock still moves by 2.
    if (due->GrantCount < command.cycle_count()) {
        Log.Error("Player claimed {} but we calculated {}", command.cycle_count(), due->GrantCount);
    }
    GrantResult result = GrantManager::ProcessGrants(due->Grants, player, now, GrantContextType::Subscription);
    // Uses the count reckoned before the payment, so the clock moves by the same periods that were
    // paid. Without this step the same reward would stay due.
    player.ApplySubscriberRewards(due->GrantCount, now);
    // `Flatten` has to run before `FlattenedResourceGrants` is read. The answer then lists the
    // resources first and the other grants behind them.
    result.Flatten();
    std::vector<game::Grant> grants = result.FlattenedResourceGrants;
    grants.insert(grants.end(), result.OtherGrants.begin(), result.OtherGrants.end());
    return OkWithGrants(grants);
}

CommandResult Execute(const game::RetireExpiredSubscriptionsCommand&, CommandContext& context) {
    // The status notification goes out only if at least one subscription ended, so this command
    // can run often without stirring up listeners.
    if (RetireExpiredSubscriptions(context.Player, context.CommandTime) > 0) {
        context.Player.NotifySubscriptionStatusChanged();
    }
    return Ok();
}

} // namespace

game::PlayerCommand ActivateSubscriptionCommand::Create(const Args& args) {
    game::ActivateSubscriptionCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    // Sent as whole Unix seconds, unlike the trusted variant below, which sends a timestamp
    // message.
    command.set_expires_time(ToUnixSeconds(args.ExpiresDate));
    command.set_subscription_details_key(args.SubscriptionDetailsKey);
    command.set_subscription_id(args.SubscriptionId);
    command.set_transaction_id(args.TransactionId);
    // Left unset when the caller gives no trial length, because `TrialDurationDays` tells "not
    // given" from 0 by the field's presence.
    if (args.TrialDurationDays) {
        command.set_trial_duration_days(*args.TrialDurationDays);
    }
    return InEnvelope(std::move(command));
}

game::PlayerCommand ActivateTrustedSubscriptionCommand::Create(const Args& args) {
    game::ActivateTrustedSubscriptionCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    *command.mutable_subscription_expires_date() = ToTimestamp(args.ExpiresDate);
    command.set_subscription_id(args.SubscriptionId);
    command.set_subscription_details_key(args.SubscriptionDetailsKey);
    return InEnvelope(std::move(command));
}

game::PlayerCommand ClaimSubscriberRewardsCommand::Create(int cycleCount) {
    game::ClaimSubscriberRewardsCommand command;
    // The count serves only for the comparison in `Execute`; it doesn't set the size of the
    // payment.
    command.set_cycle_count(cycleCount);
    return InEnvelope(std::move(command));
}

game::PlayerCommand RetireExpiredSubscriptionsCommand::Create() {
    return InEnvelope(game::RetireExpiredSubscriptionsCommand());
}

GLIMMER_COMMAND(ActivateSubscriptionCommand, CommandTraits{.Urgent = true, .ServerOnly = true});
GLIMMER_COMMAND(ActivateTrustedSubscriptionCommand, CommandTraits{.Urgent = true, .ServerOnly = true});
GLIMMER_COMMAND(ClaimSubscriberRewardsCommand);
GLIMMER_COMMAND(RetireExpiredSubscriptionsCommand, CommandTraits{.Urgent = true});

} // namespace glimmer
