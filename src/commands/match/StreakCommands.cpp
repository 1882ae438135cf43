/*
 * Sells back broken win streaks, pays and records ladder rewards, and sets the two plain streak
 * counters. Both buy-back commands describe a purchase and hand it to BuyBack, which takes the
 * payment and then writes the streak to the player's statistics. Ladder claims go through the
 * grant manager, while the ladder's progress is stored by a separate command. The Create functions
 * pack arguments into the commands that the Execute overloads run.
 */
#include "commands/match/StreakCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "commands/match/Payment.h"

namespace glimmer {
namespace {

constexpr Logger Log{"StreakCommands"};

// What sets one buy-back apart from another: the price, the reason given for the payment, and the
// two streak values to write.
struct StreakPurchase {
    Price Cost;
    GrantContextType Reason;
    int Streak = 0;
    int PreviousStreak = 0;
};

CommandResult BuyBack(Player& player, DateTime now, const StreakPurchase& purchase) {
    // Tested before paying, so a player without statistics is not charged. It also keeps
    // mutable_player_stats below from making an empty record.
    if (!player.Record().has_player_stats()) {
        return Fail("no streak data");
    }
    // A failed payment leaves here with the streak untouched.
    if (!TryPay(player, purchase.Cost, now, purchase.Reason)) {
        return FailToPay(player, purchase.Cost, now);
    }
    game::PlayerStatistics& stats = *player.Record().mutable_player_stats();
    stats.set_current_win_streak(purchase.Streak);
    stats.set_prev_win_streak(purchase.PreviousStreak);
    return Ok();
}

// Restoring a streak of 5 writes 5 as the current streak and 0 as the previous one.
CommandResult Execute(const game::KeepStreakCommand& command, CommandContext& context) {
    return BuyBack(context.Player, context.CommandTime,
                   {.Cost = {command.coin_cost()},
                    .Reason = GrantContextType::KeepStreakPayment,
                    .Streak = command.streak(),
                    .PreviousStreak = 0});
}

// Keeping a streak of 5 writes 5 as the current streak and 4 as the previous one, which gives the
// ladder its step from 4 to 5.
CommandResult Execute(const game::KeepLadderWinStreakCommand& command, CommandContext& context) {
    return BuyBack(context.Player, context.CommandTime,
                   {.Cost = {command.gem_cost()},
                    .Reason = GrantContextType::KeepLadderWinStreak,
                    .Streak = command.keep_streak(),
                    .PreviousStreak = command.keep_streak() - 1});
}

CommandResult Execute(const game::WinStreakLadderClaimRewardsCommand& command, CommandContext& context) {
    const GrantResult given = GrantManager::ProcessGrants(command.rewards(), context.Player, context.CommandTime,
                                                          GrantContextType::WinStreakLadderReward);
    // Reports the grants that processing gave back, not the list in the command.
    return OkWithGrants(given.AllGrants);
}

CommandResult Execute(const game::WinStreakLadderPaidCommand& command, CommandContext& context) {
    game::WinStreakLadderState& paid = *context.Player.Record().mutable_win_streak_ladder();
    // Both values are overwritten rather than added to, so running the command again with the same
    // values changes nothing.
    paid.set_streak_start(command.streak_start());
    paid.set_paid_through(command.paid_through());
    return Ok();
}

CommandResult Execute(const game::SetStreakCommand& command, CommandContext& context) {
    Log.Info("Processing set streak command Lose: {}, New Val:  {}", command.is_lose_streak() ? "True" : "False",
             command.new_streak_value());
    game::Player& record = context.Player.Record();
    // One counter changes and the other keeps its value, so setting both takes two commands.
    if (command.is_lose_streak()) {
        record.set_lose_streak_count(command.new_streak_value());
    } else {
        record.set_streak_count(command.new_streak_value());
    }
    return Ok();
}

GLIMMER_COMMAND(KeepStreakCommand);
GLIMMER_COMMAND(KeepLadderWinStreakCommand);
GLIMMER_COMMAND(WinStreakLadderClaimRewardsCommand);
GLIMMER_COMMAND(WinStreakLadderPaidCommand, CommandTraits{.Urgent = true});
GLIMMER_COMMAND(SetStreakCommand);

} // namespace

game::PlayerCommand KeepStreakCommand::Create(const Args& args) {
    game::KeepStreakCommand command;
    command.set_coin_cost(args.CoinCost);
    command.set_streak(args.Streak);
    return InEnvelope(std::move(command));
}

game::PlayerCommand KeepLadderWinStreakCommand::Create(const Args& args) {
    game::KeepLadderWinStreakCommand command;
    command.set_gem_cost(args.GemCost);
    command.set_keep_streak(args.KeepStreak);
    return InEnvelope(std::move(command));
}

game::PlayerCommand WinStreakLadderClaimRewardsCommand::Create(const std::vector<game::Grant>& rewards) {
    game::WinStreakLadderClaimRewardsCommand command;
    // Copies the rewards in their order, so the caller's list need not outlive the command.
    command.mutable_rewards()->Add(rewards.begin(), rewards.end());
    return InEnvelope(std::move(command));
}

game::PlayerCommand WinStreakLadderPaidCommand::Create(const game::WinStreakLadderState& paid) {
    game::WinStreakLadderPaidCommand command;
    command.set_streak_start(paid.streak_start());
    command.set_paid_through(paid.paid_through());
    return InEnvelope(std::move(command));
}

game::PlayerCommand SetStreakCommand::Create(const Args& args) {
    game::SetStreakCommand command;
    command.set_is_lose_streak(args.IsLoseStreak);
    command.set_new_streak_value(args.NewStreakValue);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
