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
    // A task is bought once: a second tap before the first one's answer, or a second view of the world, finds it done
    // or no longer affordable, and then neither pays for it nor is paid again. The task manager follows the record.
    if (Contains(player.Record().completed_tasks(), command.task_etid())) {
        CompleteTaskLog.Error("Task {} is already completed", command.task_etid());
        return Ok();
    }
    if (!command.force()) {
        if (task.required_level() >= 1 && player.PlayerLevel(context.CommandTime) < task.required_level()) {
            return Fail("Player does not have the required level to complete the task");
        }
        const std::vector<std::pair<int, int>> price = TaskManager::Price(player, task);
        const auto lacking = std::ranges::find_if(price, [&](const std::pair<int, int>& item) {
            return player.GetResourceValue(item.first, context.CommandTime) < item.second;
        });
        if (lacking != price.end()) {
            CompleteTaskLog.Error("Task {} costs {} of {}, more than the player holds", command.task_etid(),
                                  lacking->second, lacking->first);
            return Ok();
        }
        for (const auto& [item, amount] : price) {
            player.GrantResource(item, -amount, context.CommandTime, GrantContext(GrantContextType::Task));
        }
    }
    GrantManager::ProcessGrants(task.completion_rewards(), player, context.CommandTime,
                                GrantContext(GrantContextType::Task));
    player.Record().add_completed_tasks(command.task_etid());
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
