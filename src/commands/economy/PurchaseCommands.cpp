/*
 * Books a store purchase on the player's record and gives its goods. The command is checked first:
 * the product must exist, be sold for money, and carry a transaction id not yet held. The
 * product's grants, the command's override grants and what the payouts add are then gathered into
 * one list and processed together. Last, the purchase is tracked, its id is remembered and the
 * event is raised.
 */
#include "commands/economy/PurchaseCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/economy/PurchasePayouts.h"
#include "common/Containers.h"
#include "events/ModelEvents.h"

namespace glimmer {
namespace {

/// Enough for every transaction that a store could still be delivering.
constexpr int GrantedTransactionsKept = 200;

using GrantedStoreTransactions::RememberGranted;
using GrantedStoreTransactions::WasGranted;

CommandResult Execute(const game::ApplyTrustedPurchaseCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.entity_template_id();
    const game::EntityTemplate* product = player.GetEntityTemplateById(etid);
    if (!product) {
        return Fail("Failed to find a purchase to apply {}", etid);
    }
    if (!product->components().has_iap()) {
        return Fail("Provided ET had no IAP {}", etid);
    }
    // A repeated delivery is answered with success and an empty grant list, not with a failure,
    // and nothing on the player changes.
    if (WasGranted(player.Record(), command.transaction_id())) {
        return Ok(game::GenericGrantsCommandResult());
    }

    // A copy, because the override grants and the payouts append to it and the template must stay
    // as it is.
    std::vector<game::Grant> grants(product->components().iap().grants().begin(),
                                    product->components().iap().grants().end());
    grants.insert(grants.end(), command.override_grants().begin(), command.override_grants().end());
    // Before the purchase is tracked: what a product pays may depend on what the player had spent before it.
    for (const PurchasePayout* payout : PurchasePayouts.InOrder()) {
        payout->Pay(player, *product, context.CommandTime, grants);
    }
    const GrantContextType reason = command.log_grants() ? GrantContextType::IAP : GrantContextType::Unknown;
    const GrantResult result = GrantManager::ProcessGrants(std::move(grants), player, context.CommandTime, reason);

    player.TrackPurchase(*product);
    RememberGranted(player.Record(), command.transaction_id());
    ConsumablePurchasedModelEvent::Raise(player, etid);

    // The answer is built from what `ProcessGrants` reports, not from the list that was handed to
    // it.
    game::GenericGrantsCommandResult typed;
    for (const game::Grant& grant : result.AllGrants) {
        *typed.add_grants() = grant;
    }
    return Ok(typed);
}

} // namespace

bool GrantedStoreTransactions::WasGranted(const game::Player& record, const std::string& transactionId) {
    return !transactionId.empty() && Contains(record.granted_store_transactions(), transactionId);
}

void GrantedStoreTransactions::RememberGranted(game::Player& record, const std::string& transactionId) {
    if (transactionId.empty()) {
        return;
    }
    auto& granted = *record.mutable_granted_store_transactions();
    granted.Add(std::string(transactionId));
    // New ids are appended, so the oldest stand at the front: at 201 entries the one at index 0 is
    // dropped.
    if (granted.size() > GrantedTransactionsKept) {
        granted.DeleteSubrange(0, granted.size() - GrantedTransactionsKept);
    }
}

game::PlayerCommand ApplyTrustedPurchaseCommand::Create(const Args& args) {
    game::ApplyTrustedPurchaseCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_log_grants(args.LogGrants);
    for (const game::Grant& grant : args.OverrideGrants) {
        *command.add_override_grants() = grant;
    }
    command.set_transaction_id(args.TransactionId);
    return InEnvelope(std::move(command));
}

GLIMMER_COMMAND(ApplyTrustedPurchaseCommand, CommandTraits{.Urgent = true, .ServerOnly = true});

} // namespace glimmer
