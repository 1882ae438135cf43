#include "commands/prizewheel/PrizeWheelCommands.h"

#include "commands/Command.h"
#include "events/ModelEvents.h"
#include "game/prizewheel/PrizeWheels.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SpinPrizeWheelCommand"};
/// A drawn spin that keeps landing on the prize to avoid takes this many draws in all, and the last one stands.
constexpr int MaxDraws = 100;

} // namespace

game::PlayerCommand SpinPrizeWheelCommand::Create(const Args& args) {
    game::SpinPrizeWheelCommand command;
    command.set_prize_wheel_etid(args.PrizeWheelEtid);
    command.set_force_prize_etid(args.ForcePrizeEtid);
    command.set_force_prize_amount(args.ForcePrizeAmount);
    command.set_avoid_prize_etid(args.AvoidPrizeEtid);
    command.set_avoid_qty(args.AvoidQty);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::SpinPrizeWheelCommand& command, CommandContext& context) {
    Log.Info("Executing SpinPrizeWheel command.");
    const game::PrizeWheelComponent* wheel = PrizeWheels::Find(context.Player, command.prize_wheel_etid());
    if (!wheel) {
        return Fail("{} is no prize wheel", command.prize_wheel_etid());
    }
    const PrizeWheels::Layout layout = PrizeWheels::GetPrizeWheelItems(*wheel, context.Player, context.CommandTime);
    if (layout.Items.empty()) {
        // Nothing to land on: the wheel that asked stops without a prize.
        Log.Error("Prize wheel {} lays out no prize", command.prize_wheel_etid());
        return Ok();
    }

    int winner = layout.FirstRewardIndex;
    if (command.force_prize_etid() != 0) {
        const int forced =
            PrizeWheels::IndexOfGrant(layout.Items, command.force_prize_etid(), command.force_prize_amount());
        if (forced >= 0) {
            winner = forced;
        }
    }
    if (winner < 0) {
        const auto isAvoided = [&](int index) {
            const game::Grant& grant = layout.Items[static_cast<std::size_t>(index)].grant();
            return command.avoid_prize_etid() != 0 && grant.grant_subject_id() == command.avoid_prize_etid() &&
                   grant.grant_amount() == command.avoid_qty();
        };
        winner = PrizeWheels::ChooseWinningPrize(context.Player, layout.Items);
        for (int draws = 1; draws < MaxDraws && isAvoided(winner); ++draws) {
            winner = PrizeWheels::ChooseWinningPrize(context.Player, layout.Items);
        }
    }
    PrizeWheelRewardGrantedModelEvent::Raise(context.Player, winner, layout.Items);
    return Ok();
}
GLIMMER_COMMAND(SpinPrizeWheelCommand);

} // namespace glimmer
