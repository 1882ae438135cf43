#pragma once

#include "common/DateTime.h"
#include "content/KnownETs.h"
#include "player/GrantContext.h"
#include "schema/player_command.pb.h"

namespace glimmer {

class Player;

struct Price {
    /// Below 1 is free.
    int Amount = 0;
    int ResourceEtid = KnownETs::PremiumCurrency;
};

bool CanPay(const Player& player, Price price, DateTime now);

/// Takes the price, or changes nothing and answers false.
bool TryPay(Player& player, Price price, DateTime now, GrantContextType reason);

/// The refusal that names the balance and the price.
game::PlayerCommandResult FailToPay(const Player& player, Price price, DateTime now);

} // namespace glimmer
