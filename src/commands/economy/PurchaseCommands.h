#pragma once

#include "schema/player_command.pb.h"

#include <string>
#include <vector>

namespace game {
class Player;
} // namespace game

namespace glimmer {

/// The store's transactions whose goods the player has had, purchases and subscriptions alike, newest last: one that
/// the store delivers again is paid once. An empty id, where the store gave none, is never held.
namespace GrantedStoreTransactions {
bool WasGranted(const game::Player& record, const std::string& transactionId);
/// Keeps the newest of them only, enough for every transaction that a store could still be delivering.
void RememberGranted(game::Player& record, const std::string& transactionId);
} // namespace GrantedStoreTransactions

/// Gives the goods of a product that the store has charged for, and what its feature pays for it beyond them
/// (`PurchasePayouts`), and books the purchase: the count of its purchases, the lifetime spend and the last amount
/// spent. A transaction that the player's record holds already gives nothing,
/// so a store that delivers one twice is paid once.
namespace ApplyTrustedPurchaseCommand {
struct Args {
    int EntityTemplateId = 0;
    /// Grants under the purchase's reason in reports; otherwise under none.
    bool LogGrants = true;
    /// Given after the product's own grants.
    std::vector<game::Grant> OverrideGrants;
    /// The store's id of the transaction; empty where the store gave none.
    std::string TransactionId;
};
game::PlayerCommand Create(const Args& args);
} // namespace ApplyTrustedPurchaseCommand

} // namespace glimmer
