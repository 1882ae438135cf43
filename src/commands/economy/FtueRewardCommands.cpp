#include "commands/economy/FtueRewardCommands.h"

#include "commands/Command.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "player/GrantContext.h"

#include <array>

namespace glimmer {
namespace {

constexpr Logger Log{"FtueRewardCommands"};

CommandResult Execute(const game::ClaimFtueWordRewardCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int turn = command.turn();
    if (turn < 0 || turn >= ClaimFtueWordRewardCommand::MaxTurns) {
        return Fail("No turn {} to reward", turn);
    }
    if (ClaimFtueWordRewardCommand::IsPaid(player, turn)) {
        Log.Info("The first match's word of turn {} has had its gem", turn);
        return Ok();
    }
    player.GrantResource(KnownETs::Coins, ClaimFtueWordRewardCommand::Gems, context.CommandTime,
                         {GrantContextType::GrantResourceCommand, {{StatsProp::additional_source, "ftue_rewards"}}});
    // Each turn has its own mark: a claim that comes before an earlier turn's marks that one as nothing.
    player.SetCounter(ClaimFtueWordRewardCommand::PaidTurnsCounter,
                      player.GetCounterValue(ClaimFtueWordRewardCommand::PaidTurnsCounter) | (1 << turn));
    return OkWithGrants(std::array{MakeResourceGrant(KnownETs::Coins, ClaimFtueWordRewardCommand::Gems)});
}
// Urgent: a kill after the gem has landed must not leave the word to pay again at the next start.
GLIMMER_COMMAND(ClaimFtueWordRewardCommand, CommandTraits{.Urgent = true});

} // namespace

game::PlayerCommand ClaimFtueWordRewardCommand::Create(int turn) {
    game::ClaimFtueWordRewardCommand command;
    command.set_turn(turn);
    return InEnvelope(std::move(command));
}

bool ClaimFtueWordRewardCommand::IsPaid(const Player& player, int turn) {
    if (turn < 0 || turn >= MaxTurns) {
        return false;
    }
    return turn < player.GetCounterValue(PaidCounter) || (player.GetCounterValue(PaidTurnsCounter) & (1 << turn)) != 0;
}

} // namespace glimmer
