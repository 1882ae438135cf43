/*
 * Plays runs of a pick-a-prize game, in which a player wins one prize per stage and may lose the
 * run at a stage. A pick rolls for a loss first and otherwise stores a prize in the run without
 * paying it. The exit pays the stored prizes and starts the cool-down, a retry lifts a loss for
 * coins, and play again opens another run for tickets. The commands share the stored run, whose
 * lost and cool-down flags decide which of them may act. Anything that can reach the wallet may
 * disturb a reference to the run, so the run is looked up again afterwards.
 */
#include "commands/pickprize/PickPrizeCommands.h"

#include "base/GameTime.h"
#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "player/LootTableManager.h"
#include "player/RandomManager.h"

namespace glimmer {
namespace {

constexpr Logger PickLog{"PickPrizeCommand"};
constexpr Logger ExitLog{"PickPrizeExitCommand"};
constexpr Logger PlayAgainLog{"PickPrizePlayAgainCommand"};
constexpr Logger RetryLog{"PickPrizeRetryCommand"};

// Null both for an unknown template and for one without a pick-a-prize part, so callers need a
// single check.
const game::PickPrizeComponent* ComponentOf(const Player& player, int etid) {
    const game::EntityTemplate* const entityTemplate = player.GetEntityTemplateById(etid);
    return entityTemplate && entityTemplate->components().has_pick_prize() ? &entityTemplate->components().pick_prize()
                                                                           : nullptr;
}

game::Grant TileStyleGrant(int tileEtid) {
    game::Grant grant;
    grant.set_grant_type(game::TileStyleGrant);
    grant.set_grant_subject_id(tileEtid);
    grant.set_grant_amount(1);
    return grant;
}

/// The stage's cards as they are turned over, for the board to show.
void AddReveal(game::PickPrizeCommandResult& result, const PickPrizeReveal& reveal) {
    // A card is added even when it holds no grant, so the board gets one entry per card in the
    // order of the reveal; the entry without a grant stays blank.
    for (const std::optional<game::Grant>& card : reveal) {
        game::PickPrizeCard& shown = *result.add_reveal();
        if (card) {
            *shown.mutable_grant() = *card;
        }
    }
}

// The checks come before any roll, so a refused pick leaves the run and the player's random stream
// as they were.
CommandResult Execute(const game::PickPrizeCommand& command, CommandContext& context) {
    PickLog.Info("Executing PickPrize command.");
    Player& player = context.Player;
    const game::PickPrizeComponent* const component = ComponentOf(player, command.etid());
    if (!component) {
        return Fail("No pick-a-prize game in template {}", command.etid());
    }
    if (command.stage() < 0 || command.stage() >= component->stages_size()) {
        return Fail("Pick-a-prize has no stage {}", command.stage());
    }
    const game::PickPrizeStage& stage = component->stages(command.stage());
    game::PickPrizeState& state = PickPrizeManager::StoredState(command.etid(), player, false, context.CommandTime);
    // Only the retry, which charges for it, takes a lost run up again; a finished run takes no more picks.
    if (state.lost()) {
        return Fail("Pick-a-prize run {} was lost: it is retried before it is picked again", state.id());
    }
    if (state.cooldown()) {
        return Fail("Pick-a-prize run {} has ended", state.id());
    }

    game::PickPrizeCommandResult result;
    // The stage lost last is spared the loss roll, which is what makes a retry worth its price:
    // the same stage then goes straight to its prize.
    if (stage.max_lose_chance() > 0 && state.last_lost_stage() != command.stage()) {
        // Two rolls: the first picks the chance, the second tests it. With limits of 10 and 30 the
        // first may give 20, and the run is then lost on 0 to 19, which is 20 in 100. A chance of
        // 100 loses for certain.
        const int chance = player.Random().RollInclusive(stage.min_lose_chance(), stage.max_lose_chance());
        if (player.Random().RollInclusive(0, 99) < chance) {
            // A loss only marks the run. The stage and the prizes put aside stay, so that a retry
            // can go on from there.
            state.set_lost(true);
            state.set_last_lost_stage(command.stage());
            AddReveal(result, PickPrizeManager::RevealStage(player, state, stage, command.stage(), std::nullopt,
                                                            context.CommandTime));
            return Ok(result);
        }
    }

    const std::map<int, int> tiles = PickPrizeManager::StageTileEtids(player, state, false);
    // 0 stands for a stage without a tile, and such a stage goes to the loot table.
    const int tile = tiles.contains(command.stage()) ? tiles.at(command.stage()) : 0;
    std::optional<game::Grant> reward;
    // The roll is made only if the stage has both a chance and a tile. A chance of 25 wins the
    // tile on 0 to 24.
    if (stage.tile_chance() > 0 && tile != 0 && player.Random().RollInclusive(0, 99) < stage.tile_chance()) {
        reward = TileStyleGrant(tile);
    } else {
        const LootTableResult loot = player.Loot().Process(stage.loot());
        // A stage gives a single prize: the first resource grant, or the first other grant if
        // there is no resource. Further grants from the table are not put aside.
        if (!loot.ResourceGrants.empty()) {
            reward = loot.ResourceGrants.front();
        } else if (!loot.OtherGrants.empty()) {
            reward = loot.OtherGrants.front();
        }
    }
    // Rolling may have opened an album pack, which reaches the wallet, so the run is looked up again.
    game::PickPrizeState& won = PickPrizeManager::StoredState(command.etid(), player, false, context.CommandTime);
    // The prize goes into the run, for the exit to pay, and into the answer, for the board to
    // show.
    if (reward) {
        *won.add_rewards() = *reward;
        *result.mutable_reward() = *reward;
    } else {
        PickLog.Error("Stage {} of pick-a-prize gave nothing", command.stage());
    }
    // The run moves on even if the stage gave nothing, so an empty loot table does not hold the
    // player at that stage.
    won.set_stage(won.stage() + 1);
    AddReveal(result, PickPrizeManager::RevealStage(player, won, stage, command.stage(), reward, context.CommandTime));
    return Ok(result);
}

// Pays first and closes the run afterwards. A lost run pays nothing but is still closed and
// counted.
CommandResult Execute(const game::PickPrizeExitCommand& command, CommandContext& context) {
    ExitLog.Info("Executing PickPrizeExit command.");
    Player& player = context.Player;
    const game::PickPrizeComponent* const component = ComponentOf(player, command.etid());
    if (!component) {
        return Fail("No pick-a-prize game in template {}", command.etid());
    }
    const DateTime now = context.CommandTime;
    // A copy, so the list of prizes being paid cannot change while the grants are processed.
    const game::PickPrizeState run = PickPrizeManager::StoredState(command.etid(), player, false, context.CommandTime);
    // A run is left once: its prizes were paid when it was.
    if (run.cooldown()) {
        return Fail("Pick-a-prize run {} has been left already", run.id());
    }
    if (!run.lost()) {
        GrantManager::ProcessGrants(run.rewards(), player, now, GrantContext(GrantContextType::PickPrize));
    }
    game::PickPrizeState& state = PickPrizeManager::StoredState(command.etid(), player, false, context.CommandTime);
    state.set_cooldown(true);
    // Only the first exit of a cycle sets the end. With a cool-down of 3600 seconds, a first exit
    // at 12:00 sets 13:00, and a replay left at 12:30 does not move it.
    if (state.completed_count() == 0) {
        *state.mutable_cooldown_timestamp() = ToTimestamp(now + TimeSpan::FromSeconds(component->cooldown()));
    }
    // Raised after the test above, which needs the count from before this exit.
    state.set_completed_count(state.completed_count() + 1);
    return Ok();
}

CommandResult Execute(const game::PickPrizePlayAgainCommand& command, CommandContext& context) {
    PlayAgainLog.Info("Executing PickPrizePlayAgain command.");
    Player& player = context.Player;
    // The tickets decide, whatever the landing showed: a run that they no longer cover is neither started nor paid.
    if (command.coin_cost() > 0 &&
        player.GetResourceValue(KnownETs::ResourceEventTicket, context.CommandTime) < command.coin_cost()) {
        PlayAgainLog.Warn("Another pick-a-prize run for {} tickets was asked with fewer, and is not started",
                          command.coin_cost());
        // Answers with success although nothing was charged or started, so too few tickets do not
        // count as a failed command.
        return Ok();
    }
    if (command.coin_cost() > 0) {
        player.GrantResource(KnownETs::ResourceEventTicket, -command.coin_cost(), context.CommandTime,
                             GrantContext(GrantContextType::PickPrize, {{StatsProp::additional_source, "play_again"}}));
    }
    // The true asks for a new run even while the cool-down lasts; the other commands pass false.
    // The call itself makes the change, so its result is not used.
    PickPrizeManager::StoredState(command.etid(), player, true, context.CommandTime);
    return Ok();
}

CommandResult Execute(const game::PickPrizeRetryCommand& command, CommandContext& context) {
    RetryLog.Info("Executing PickPrizeRetry command.");
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    // The balance and the loss are both checked before the charge, so a refused retry costs
    // nothing.
    if (player.GetCoins(now) < command.coin_cost()) {
        return Fail("Player does not have enough coins");
    }
    // The reference lives only inside this condition, which keeps it from being used after the
    // charge below.
    if (const game::PickPrizeState& run =
            PickPrizeManager::StoredState(command.etid(), player, false, context.CommandTime);
        !run.lost()) {
        return Fail("Pick-a-prize run {} is not lost: there is nothing to retry", run.id());
    }
    player.GrantResource(KnownETs::Coins, -command.coin_cost(), now,
                         GrantContext(GrantContextType::PickPrize, {{StatsProp::additional_source, "retry"}}));
    game::PickPrizeState& state = PickPrizeManager::StoredState(command.etid(), player, false, context.CommandTime);
    // The last lost stage is left set on purpose of the rule in the pick: it spares that stage
    // another loss roll. Stage and prizes are unchanged, so play resumes where it stopped.
    state.set_lost(false);
    state.set_retry_count(state.retry_count() + 1);
    return Ok();
}

GLIMMER_COMMAND(PickPrizeCommand);
GLIMMER_COMMAND(PickPrizeExitCommand);
GLIMMER_COMMAND(PickPrizePlayAgainCommand);
GLIMMER_COMMAND(PickPrizeRetryCommand);

} // namespace

game::PlayerCommand PickPrizeCommand::Create(const Args& args) {
    game::PickPrizeCommand command;
    command.set_etid(args.Etid);
    command.set_stage(args.Stage);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PickPrizeExitCommand::Create(const Args& args) {
    game::PickPrizeExitCommand command;
    command.set_etid(args.Etid);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PickPrizePlayAgainCommand::Create(const Args& args) {
    game::PickPrizePlayAgainCommand command;
    command.set_etid(args.Etid);
    // The ticket price travels in the field named for coins, and the command reads it there as
    // tickets.
    command.set_coin_cost(args.TicketCost);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PickPrizeRetryCommand::Create(const Args& args) {
    game::PickPrizeRetryCommand command;
    command.set_etid(args.Etid);
    command.set_coin_cost(args.CoinCost);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
