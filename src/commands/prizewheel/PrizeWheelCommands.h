#pragma once

#include "schema/player_command.pb.h"

// The draw of a prize wheel's spin. It grants nothing: the wheel's dialog pays the prize once the wheel has stopped.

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
};
/// Lays the wheel out, takes the forced prize, else the first-spin reward, else a draw by chance, and raises
/// `PrizeWheelRewardGrantedModelEvent` with the winning slot. A wheel that lays out no slot raises nothing.
game::PlayerCommand Create(const Args& args);
} // namespace SpinPrizeWheelCommand

} // namespace glimmer
