/*
 * Checks a price against the player's balance and takes it as a negative grant.
 */
#include "commands/match/Payment.h"

#include "commands/CommandResult.h"
#include "player/Player.h"

namespace glimmer {

// A free price passes without a look at the balance.
bool CanPay(const Player& player, Price price, DateTime now) {
    return price.Amount < 1 || player.GetResourceValue(price.ResourceEtid, now) >= price.Amount;
}

bool TryPay(Player& player, Price price, DateTime now, GrantContextType reason) {
    if (!CanPay(player, price, now)) {
        return false;
    }
    // Without this guard a price of -5 would be granted as +5.
    if (price.Amount > 0) {
        player.GrantResource(price.ResourceEtid, -price.Amount, now, reason);
    }
    return true;
}

CommandResult FailToPay(const Player& player, Price price, DateTime now) {
    return Fail("Not enough currency, has: {} needs: {}", player.GetResourceValue(price.ResourceEtid, now),
                price.Amount);
}

} // namespace glimmer
