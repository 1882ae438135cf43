/*
 * Keeps the player's entries for daily, weekly and seasonal boards and pays the places reached on
 * them. A daily or weekly entry is stored when its board is set, and leaves the record when it is
 * collected, which pays, or cleaned up, which does not. A seasonal entry stays and carries a flag
 * once its reward is given. In both paying commands the record is marked before the grants run, so
 * a repeat finds the reward already taken. Weekly wins are a separate counter that starts over
 * with each weekly board set.
 */
#include "commands/leaderboards/DailyLeaderboardCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "player/Player.h"

namespace glimmer {

// Returns a pointer into `tiers`, so the list must outlive its use, or null when no tier covers
// the rank. If ranges overlap, the earlier tier wins.
const game::BaseEventReward* FindRewardTier(const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers,
                                            int rank) {
    for (const game::BaseEventReward& tier : tiers) {
        // A `max_rank` of -1 means no upper limit. With tiers 1 to 1, 2 to 10 and 11 to -1, rank
        // 10 gets the second and rank 57 the third.
        if (rank >= tier.min_rank() && (tier.max_rank() == -1 || rank <= tier.max_rank())) {
            return &tier;
        }
    }
    return nullptr;
}

game::PlayerCommand SetDailyLeaderboardCommand::Create(const Args& args) {
    game::SetDailyLeaderboardCommand command;
    command.set_event_id(args.EventId);
    command.set_is_weekly(args.IsWeekly);
    *command.mutable_event_end_time() = ToTimestamp(args.EndTime);
    command.set_index(args.CycleIndex);
    command.set_estimated_player_score(args.EstimatedPlayerScore);
    command.mutable_bot_id_to_target_max_score()->insert(args.BotIdsToMaxScores.begin(), args.BotIdsToMaxScores.end());
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::SetDailyLeaderboardCommand& command, CommandContext& context) {
    game::DailyLeaderboardState& state = *context.Player.Record().mutable_daily_leaderboard_state();
    // Built in full first and then moved into one of the two maps, so an existing entry for the
    // same event is replaced as a whole and entries of other events stay.
    game::DailyLeaderboardEventState eventState;
    eventState.set_event_id(command.event_id());
    eventState.set_estimated_player_score(command.estimated_player_score());
    *eventState.mutable_bot_id_to_target_max_score() = command.bot_id_to_target_max_score();
    if (command.is_weekly()) {
        *state.mutable_weekly_leaderboard_end_time() = command.event_end_time();
        state.set_weekly_leaderboard_cycle_index(command.index());
        // Wins belong to one weekly board, so setting a board starts the count again, even if the
        // same event is set twice. The daily branch leaves the count alone.
        state.set_num_weekly_wins(0);
        (*state.mutable_weekly_leaderboard_event_states())[command.event_id()] = std::move(eventState);
    } else {
        *state.mutable_daily_leaderboard_end_time() = command.event_end_time();
        state.set_daily_leaderboard_cycle_index(command.index());
        (*state.mutable_daily_leaderboard_event_states())[command.event_id()] = std::move(eventState);
    }
    return Ok();
}
GLIMMER_COMMAND(SetDailyLeaderboardCommand);

game::PlayerCommand DailyLeaderboardCollectCommand::Create(const Args& args) {
    game::DailyLeaderboardCollectCommand command;
    command.set_event_id(args.EventId);
    command.set_rank(args.Rank);
    command.set_is_daily(args.IsDaily);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::DailyLeaderboardCollectCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // Tested before `mutable_daily_leaderboard_state`, which would create an empty state where
    // none exists.
    if (!record.has_daily_leaderboard_state()) {
        return Fail("missing state data");
    }
    game::DailyLeaderboardState& state = *record.mutable_daily_leaderboard_state();
    // The flag here is `is_daily`, the opposite sense of `is_weekly` in the command that stores
    // the entry. The wrong one would search the other map.
    auto& boards = command.is_daily() ? *state.mutable_daily_leaderboard_event_states()
                                      : *state.mutable_weekly_leaderboard_event_states();
    // A second collect of the same board fails here, unlike a score event's, which succeeds
    // without paying.
    if (!boards.contains(command.event_id())) {
        return Fail("missing event state");
    }
    const game::DailyLeaderboardComponent& tuning =
        context.Player.RequireEntityTemplate(KnownETs::FeatureDailyLeaderboards).components().daily_leaderboard();
    // The tier points into the content and not into the entry, so it stays valid after the entry
    // is erased.
    const game::BaseEventReward* tier =
        FindRewardTier(command.is_daily() ? tuning.daily_rewards() : tuning.weekly_rewards(), command.rank());
    // Forgotten first, so that it counts as collected whatever the grants do; the map is not touched again.
    boards.erase(command.event_id());
    // A place outside the tiers is still a finished collect: the entry is gone, and the answer
    // carries no grants.
    if (!tier) {
        return Ok();
    }
    // A place is paid once: the end reward that the event service would also hand out for it is then claimed.
    if (!tier->grants().empty() && !Contains(record.claimed_event_rewards(), command.event_id())) {
        // Added before the grants run, and only if absent, so the list holds the event once. A
        // tier without grants leaves the event unclaimed.
        record.add_claimed_event_rewards(command.event_id());
    }
    const GrantResult granted = GrantManager::ProcessGrants(tier->grants(), context.Player, context.CommandTime,
                                                            command.is_daily() ? GrantContextType::DailyLeaderboard
                                                                               : GrantContextType::WeeklyLeaderboard);
    return OkWithGrants(GrantManager::GetFlattenedAndOtherGrants(granted.AllGrants));
}
GLIMMER_COMMAND(DailyLeaderboardCollectCommand, Booked);

game::PlayerCommand DailyLeaderboardCleanupCommand::Create(const Args& args) {
    game::DailyLeaderboardCleanupCommand command;
    command.mutable_daily_event_ids()->Add(args.DailyEventIds.begin(), args.DailyEventIds.end());
    command.mutable_weekly_event_ids()->Add(args.WeeklyEventIds.begin(), args.WeeklyEventIds.end());
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::DailyLeaderboardCleanupCommand& command, CommandContext& context) {
    // Creates the state if the player has none. Ids without an entry are passed over, and removed
    // entries are not paid.
    game::DailyLeaderboardState& state = *context.Player.Record().mutable_daily_leaderboard_state();
    for (const int64_t id : command.daily_event_ids()) {
        state.mutable_daily_leaderboard_event_states()->erase(id);
    }
    for (const int64_t id : command.weekly_event_ids()) {
        state.mutable_weekly_leaderboard_event_states()->erase(id);
    }
    return Ok();
}
GLIMMER_COMMAND(DailyLeaderboardCleanupCommand);

game::PlayerCommand IncrementWeeklyWinsCommand::Create() {
    return InEnvelope(game::IncrementWeeklyWinsCommand());
}

static CommandResult Execute(const game::IncrementWeeklyWinsCommand&, CommandContext& context) {
    game::DailyLeaderboardState& state = *context.Player.Record().mutable_daily_leaderboard_state();
    // The end time itself already counts as past the week: a win at that moment turns a count of 6
    // into 0 and then 1. Without an end time the count simply grows.
    if (state.has_weekly_leaderboard_end_time() &&
        context.CommandTime >= ToDateTime(state.weekly_leaderboard_end_time())) {
        state.set_num_weekly_wins(0);
    }
    state.set_num_weekly_wins(state.num_weekly_wins() + 1);
    return Ok();
}
GLIMMER_COMMAND(IncrementWeeklyWinsCommand);

game::PlayerCommand SeasonalLeaderboardCommand::Create(const Args& args) {
    game::SeasonalLeaderboardCommand command;
    command.set_type(args.Type);
    command.set_seasonal_etid(args.SeasonalEtid);
    command.mutable_rewards()->Add(args.Rewards.begin(), args.Rewards.end());
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::SeasonalLeaderboardCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // Asking `has_` first keeps a failed command from creating an empty seasonal state; null then
    // stands for no state at all.
    auto* entries = record.has_seasonal_achievement_state()
                        ? record.mutable_seasonal_achievement_state()->mutable_leaderboards()
                        : nullptr;
    if (!entries || !entries->contains(command.seasonal_etid())) {
        return Fail("seasonal achievemtn leaderboard state missing etid {}", command.seasonal_etid());
    }
    // `at` relies on the `contains` check above, since it must not be called for a missing key.
    game::SeasonalLeaderboardState& entry = entries->at(command.seasonal_etid());
    switch (command.type()) {
    case game::SeasonalLeaderboardCommandType_Unset:
        // Fails only after the lookup, so an unknown board is reported ahead of an unset type.
        return Fail("unset command type");
    case game::SeasonalLeaderboardCommandType_AutoPop:
        *entry.mutable_last_autopopped() = ToTimestamp(context.CommandTime);
        break;
    case game::SeasonalLeaderboardCommandType_Rewarded:
        // A board's reward is paid once: a second report of it, a retry or a late copy, changes nothing.
        if (entry.is_rewarded()) {
            break;
        }
        // Set ahead of the grants, and also when the reward list is empty, so a board reported
        // without rewards cannot be paid by a later report. The entry is not touched once the
        // grants run.
        entry.set_is_rewarded(true);
        if (!command.rewards().empty()) {
            GrantManager::ProcessGrants(command.rewards(), context.Player, context.CommandTime,
                                        GrantContextType::SeasonalLeaderboardReward);
        }
        break;
    default:
        // A type not handled above changes nothing and still succeeds.
        break;
    }
    return Ok();
}
GLIMMER_COMMAND(SeasonalLeaderboardCommand);

} // namespace glimmer
