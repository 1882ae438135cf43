#include "commands/prizewheel/PrizeWheelCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "content/KnownETs.h"
#include "events/ModelEvents.h"
#include "game/prizewheel/PrizeWheels.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SpinPrizeWheelCommand"};
/// A drawn spin that keeps landing on the prize to avoid takes this many draws in all, and the last one stands.
constexpr int MaxDraws = 100;

/// The wheel whose spin a store product buys; 0 for a product that buys none.
int WheelBoughtBy(int productEtid) {
    switch (productEtid) {
    case KnownETs::IapPrizeWheelNonPayer:
        return KnownETs::PrizeWheelIapNonPayer;
    case KnownETs::IapPrizeWheelPayer:
        return KnownETs::PrizeWheelIapPayer;
    default:
        return 0;
    }
}

/// What a saved prize is granted as: the album's wheel pays in its own context, every other wheel as the roulette.
GrantContextType ContextOfWheel(int wheelEtid) {
    return wheelEtid == KnownETs::AlbumCardPackPrizeWheel ? GrantContextType::AlbumEventPrizeWheel
                                                          : GrantContextType::Roulette;
}

} // namespace

void PayPurchaseWheelSpin(Player& player, const game::EntityTemplate& product, DateTime now,
                          std::vector<game::Grant>& grants) {
    const int wheelEtid = WheelBoughtBy(product.entity_template_id());
    const game::PrizeWheelComponent* wheel = wheelEtid == 0 ? nullptr : PrizeWheels::Find(player, wheelEtid);
    if (!wheel) {
        return;
    }
    const PrizeWheels::Layout layout = PrizeWheels::GetPrizeWheelItems(*wheel, player, now);
    if (layout.Items.empty()) {
        Log.Error("Prize wheel {} lays out no prize for its bought spin", wheelEtid);
        return;
    }
    const int winner =
        layout.FirstRewardIndex >= 0 ? layout.FirstRewardIndex : PrizeWheels::ChooseWinningPrize(player, layout.Items);
    grants.push_back(layout.Items[static_cast<std::size_t>(winner)].grant());
}

game::PlayerCommand SpinPrizeWheelCommand::Create(const Args& args) {
    game::SpinPrizeWheelCommand command;
    command.set_prize_wheel_etid(args.PrizeWheelEtid);
    command.set_force_prize_etid(args.ForcePrizeEtid);
    command.set_force_prize_amount(args.ForcePrizeAmount);
    command.set_avoid_prize_etid(args.AvoidPrizeEtid);
    command.set_avoid_qty(args.AvoidQty);
    command.set_keep_prize(args.KeepPrize);
    return InEnvelope(std::move(command));
}

game::PlayerCommand SettlePrizeWheelPrizeCommand::Create(const Args& args) {
    game::SettlePrizeWheelPrizeCommand command;
    command.set_pay(args.Pay);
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
    if (command.keep_prize()) {
        const game::PrizeWheelItem& won = layout.Items[static_cast<std::size_t>(winner)];
        game::PrizeWheelPrize& kept = *context.Player.Record().mutable_unclaimed_prize_wheel_prize();
        kept.set_prize_wheel_etid(command.prize_wheel_etid());
        *kept.mutable_grant() = won.grant();
        kept.set_chest_type(won.chest_type());
    }
    PrizeWheelRewardGrantedModelEvent::Raise(context.Player, winner, layout.Items);
    return Ok();
}
// A paid spin's prize is on the disk before the wheel starts to turn.
GLIMMER_COMMAND(SpinPrizeWheelCommand, CommandTraits{.Urgent = true});

static CommandResult Execute(const game::SettlePrizeWheelPrizeCommand& command, CommandContext& context) {
    Log.Info("Executing SettlePrizeWheelPrize command.");
    game::Player& record = context.Player.Record();
    if (!record.has_unclaimed_prize_wheel_prize()) {
        // Settled already, as by the next start while a flow of the last run still ran: it is paid once.
        return OkWithGrants(std::vector<game::Grant>());
    }
    const game::Grant grant = record.unclaimed_prize_wheel_prize().grant();
    const int wheelEtid = record.unclaimed_prize_wheel_prize().prize_wheel_etid();
    record.clear_unclaimed_prize_wheel_prize();
    if (!command.pay()) {
        return Ok();
    }
    // Paid at a start after a kill as by a claim: the won game's largest prizes are not forced again.
    if (wheelEtid == KnownETs::PrizeWheelGameWon) {
        (*record.mutable_flags())[GameWonPrizeClaimedFlag] = 1;
    }
    const GrantContextType grantContext = ContextOfWheel(wheelEtid);
    const GrantResult result = GrantManager::ProcessGrants({grant}, context.Player, context.CommandTime, grantContext);
    return OkWithGrants(GrantManager::GetFlattenedAndOtherGrants(result.AllGrants));
}
GLIMMER_COMMAND(SettlePrizeWheelPrizeCommand, CommandTraits{.Urgent = true});

} // namespace glimmer
