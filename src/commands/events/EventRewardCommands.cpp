/*
 * Marks an event reward as claimed and then pays its grants, so a repeated command pays nothing
 * more. Score tiers and end rewards are tracked in separate records, and the threshold id decides
 * which one applies.
 */
#include "commands/events/EventRewardCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LogEventRewardClaimedCommand"};

} // namespace

game::PlayerCommand LogEventRewardClaimedCommand::Create(const Args& args) {
    game::LogEventRewardClaimedCommand command;
    command.set_event_id(args.EventId);
    command.mutable_grants()->Add(args.Grants.begin(), args.Grants.end());
    command.set_threshold_id(args.Threshold);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::LogEventRewardClaimedCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    if (command.threshold_id() >= 1) {
        auto& thresholds = *record.mutable_claimed_event_reward_thresholds();
        // One number per event holds the highest tier claimed, so tiers must be claimed in rising
        // order: after tier 3, a claim of tier 2 counts as a duplicate too.
        if (ValueOr(thresholds, command.event_id(), 0) >= command.threshold_id()) {
            Log.Error("Duplicate threshold claimed");
            // A duplicate is answered as a success that pays nothing.
            return Ok();
        }
        thresholds[command.event_id()] = command.threshold_id();
    } else {
        // Collecting a score event or a daily or weekly board adds to this same list, so a place
        // paid there is refused here.
        if (Contains(record.claimed_event_rewards(), command.event_id())) {
            Log.Error("Duplicate event claimed");
            return Ok();
        }
        record.add_claimed_event_rewards(command.event_id());
        // A place is paid once: a score event's own claim of the place that this pays goes with it.
        if (!command.grants().empty()) {
            record.mutable_event_high_score_states()->erase(command.event_id());
            record.mutable_event_total_score_states()->erase(command.event_id());
        }
    }
    GrantManager::ProcessGrants(command.grants(), context.Player, context.CommandTime, GrantContextType::Event);
    return Ok();
}
GLIMMER_COMMAND(LogEventRewardClaimedCommand, Booked);

} // namespace glimmer
