#include "meta/decoration/DecorationCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "meta/decoration/TaskManager.h"

namespace glimmer {
namespace {

constexpr Logger CompleteTaskLog{"CompleteTaskCommand"};
constexpr Logger WorldCompletedLog{"DecorationWorldCompletedCommand"};

} // namespace

game::PlayerCommand CompleteTaskCommand::Create(const Args& args) {
    game::CompleteTaskCommand command;
    command.set_task_etid(args.TaskEtid);
    command.set_force(args.Force);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::CompleteTaskCommand& command, CommandContext& context) {
    CompleteTaskLog.Info("Executing CompleteTask command.");
    Player& player = context.Player;
    const game::EntityTemplate& taskTemplate = player.RequireEntityTemplate(command.task_etid());
    if (!taskTemplate.components().has_task()) {
        throw std::invalid_argument(fmt::format("Template {} is no task", command.task_etid()));
    }
    // The template outlives the payments, which may re-enter the wallet but never the content.
    const game::TaskComponent& task = taskTemplate.components().task();
    if (!command.force()) {
        if (task.required_level() >= 1 && player.PlayerLevel(context.CommandTime) < task.required_level()) {
            return Fail("Player does not have the required level to complete the task");
        }
        for (const auto& [item, amount] : TaskManager::Price(player, task)) {
            player.GrantResource(item, -amount, context.CommandTime, GrantContext(GrantContextType::Task));
        }
    }
    GrantManager::ProcessGrants(task.completion_rewards(), player, context.CommandTime,
                                GrantContext(GrantContextType::Task));
    if (!Contains(player.Record().completed_tasks(), command.task_etid())) {
        player.Record().add_completed_tasks(command.task_etid());
    }
    return Ok();
}
GLIMMER_COMMAND(CompleteTaskCommand);

game::PlayerCommand DecorationWorldCompletedCommand::Create(const Args& args) {
    game::DecorationWorldCompletedCommand command;
    command.set_task_world_etid(args.TaskWorldEtid);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::DecorationWorldCompletedCommand& command, CommandContext& context) {
    WorldCompletedLog.Info("Executing DecorationWorldCompleted command.");
    Player& player = context.Player;
    // A world is completed and paid once: the list's length is the index of the current world, so a second report of
    // one would also skip the next world unplayed.
    if (Contains(player.Record().completed_decoration_worlds(), command.task_world_etid())) {
        return Ok();
    }
    player.Record().add_completed_decoration_worlds(command.task_world_etid());
    CommandResult answer = Ok();
    for (const game::DecorationWorldTuning& world : player.Tuning().decoration_world_sequence()) {
        if (world.task_world_etid() == command.task_world_etid()) {
            const GrantResult granted = GrantManager::ProcessGrants(
                world.completion_rewards(), player, context.CommandTime, GrantContext(GrantContextType::Decoration));
            answer = OkWithGrants(granted.AllGrants);
        }
    }
    return answer;
}
GLIMMER_COMMAND(DecorationWorldCompletedCommand);

} // namespace glimmer
