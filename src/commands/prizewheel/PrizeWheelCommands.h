#pragma once

#include "commands/economy/PurchasePayouts.h"
#include "schema/player_command.pb.h"

// The draw of a prize wheel's spin. It grants nothing: the wheel's dialog pays the prize once the wheel has stopped.
// The prize of a spin that the player paid for is saved with the spin, so that a game ended before the grant pays it
// at its next start.

namespace glimmer {

namespace SpinPrizeWheelCommand {
struct Args {
    int PrizeWheelEtid = 0;
    /// A prize that must win when the wheel holds it: the subject of its grant, or 0, and its amount.
    int ForcePrizeEtid = 0;
    int ForcePrizeAmount = 0;
    /// A prize that a drawn spin should not land on again: the subject of its grant, or 0, and its amount.
    int AvoidPrizeEtid = 0;
    int AvoidQty = 0;
    /// The player paid for this spin: its prize is saved until `SettlePrizeWheelPrizeCommand`, in place of any that
    /// an earlier paid spin saved.
    bool KeepPrize = false;
};
/// Lays the wheel out, takes the forced prize, else the first-spin reward, else a draw by chance, and raises
/// `PrizeWheelRewardGrantedModelEvent` with the winning slot. A wheel that lays out no slot raises nothing.
game::PlayerCommand Create(const Args& args);
} // namespace SpinPrizeWheelCommand

/// The flag of a won game's wheel whose prize the player has had once: from then on its spins are drawn by chance.
inline constexpr char GameWonPrizeClaimedFlag[] = "game_finished_pw_claimed";

/// Grants the saved prize of a paid spin, or gives it up, and forgets it. Answers the grants paid: none when no prize
/// was waiting any more. A won game's prize that it pays counts as claimed.
namespace SettlePrizeWheelPrizeCommand {
struct Args {
    bool Pay = true;
};
game::PlayerCommand Create(const Args& args);
} // namespace SettlePrizeWheelPrizeCommand

/// What buying a spin of the purchase wheel pays, for `PurchasePayouts`: the prize of one spin of the wheel that the
/// product buys, drawn as a spin draws it, after the product's own grants. Nothing for another product.
void PayPurchaseWheelSpin(Player& player, const game::EntityTemplate& product, DateTime now,
                          std::vector<game::Grant>& grants);

} // namespace glimmer
