#pragma once

#include "commands/economy/PurchasePayouts.h"
#include "schema/player_command.pb.h"

namespace glimmer {

/// Adds to the piggy bank, without a cap. A player without a bank binds one first.
namespace FillPiggyBankCommand {
struct Args {
    int Amount = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace FillPiggyBankCommand

/// Forgets the bank: the next one binds afresh, empty.
namespace ResetPiggyBankCommand {
game::PlayerCommand Create();
}

/// The next automatic showing of the bank waits its cooldown from now.
namespace ResetPiggyBankReminderCommand {
game::PlayerCommand Create();
}

/// What buying the bank pays, for `PurchasePayouts`: its savings up to its capacity, in its currency; the purchase
/// counter moves to the next tier, and the bank is forgotten, so that the next one binds under that tier. A product
/// that is not the bank's of the player pays nothing, nor one bought when the player holds no bank.
void PayPiggyBankPurchase(Player& player, const game::EntityTemplate& product, DateTime now,
                          std::vector<game::Grant>& grants);

} // namespace glimmer
