/*
 * Applies three player commands to an achievement group's state: handing out a set, emptying the
 * group, and paying for a completed set. For each command, Create packs the arguments into a
 * protobuf message inside a PlayerCommand, and Execute later applies that message to the player.
 * Activation and clearing write through GroupState, which makes a group's entry on first use,
 * while the claim demands an existing one. The claimed flag links the commands: activation lowers
 * it, clearing leaves it alone, and a claim raises it, so a set is paid at most once. An event is
 * raised after the state has been changed.
 */
#include "commands/achievements/AchievementGroupCommands.h"

#include "commands/Command.h"
#include "commands/achievements/AchievementCommands.h"
#include "commands/economy/GrantManager.h"
#include "common/ProtoContainers.h"
#include "common/Timestamps.h"
#include "events/ModelEvents.h"
#include "game/achievements/AchievementTiers.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AchievementGroupCommands"};

// The map's operator[] inserts an empty state when the group has none, so a mere lookup changes
// the player's record. Code that must tell a missing group from an empty one uses FindOrNull, as
// the claim does.
game::AchievementGroupState& GroupState(Player& player, int groupEtid) {
    return (*player.Record().mutable_achievement_group_states())[groupEtid];
}

/// Set to -1 before the increment that follows, so that the ids just handed out read 0 and every other one counts
/// one more activation away.
void CountActivation(game::AchievementGroupState& group, const std::vector<int>& handedOut) {
    // With stored counts A=0 and B=3, handing out B and C first sets both to -1, and the loop
    // below then leaves A=1, B=0 and C=0. An achievement that was never handed out gets no entry
    // here.
    for (const int etid : handedOut) {
        (*group.mutable_last_seen_counter())[etid] = -1;
    }
    for (auto& [etid, count] : *group.mutable_last_seen_counter()) {
        ++count;
    }
}

} // namespace

// Both the fixed list and the candidates travel in the message. The choice between them falls in
// Execute, where the pick count is read.
game::PlayerCommand ActivateAchievementGroupCommand::Create(const Args& args) {
    game::ActivateAchievementGroupCommand command;
    command.set_achievement_group_etid(args.AchievementGroupEtid);
    command.mutable_achievement_etids()->Add(args.AchievementEtids.begin(), args.AchievementEtids.end());
    command.set_refresh_timestamp(args.RefreshTimestamp);
    command.mutable_candidates()->Add(args.Candidates.begin(), args.Candidates.end());
    command.set_pick_count(args.PickCount);
    return InEnvelope(std::move(command));
}

// The steps share one list of picks: it becomes the group's set, its achievements are started
// afresh, the counters are moved, and the same list is answered. The caller therefore learns what
// was drawn.
static CommandResult Execute(const game::ActivateAchievementGroupCommand& command, CommandContext& context) {
    Log.Info("Executing ActivateAchievementGroup command.");
    Player& player = context.Player;
    const int groupEtid = command.achievement_group_etid();
    // A pick count of 0 or less takes the list as sent, in its order. Otherwise the draw is made
    // here once and kept, because a second draw would move the player's random stream on and could
    // give other picks.
    const std::vector<int> etids =
        command.pick_count() <= 0
            ? std::vector<int>(command.achievement_etids().begin(), command.achievement_etids().end())
            : DrawGroupAchievements(player, command.candidates(), command.pick_count());
    {
        game::AchievementGroupState& group = GroupState(player, groupEtid);
        // The set lives in the repeated field, which is the one that the claim reads. The single
        // id is zeroed so that it does not go on naming an achievement of an earlier set.
        group.set_active_achievement_etid(0);
        // Assign replaces the whole former set. Appending would leave old achievements in it, and
        // the claim would then require those to be complete too.
        group.mutable_active_achievement_etids()->Assign(etids.begin(), etids.end());
        *group.mutable_refresh_timestamp() = ToTimestamp(FromUnixTime(command.refresh_timestamp()));
        group.set_group_reward_claimed(false);
    }
    ActivateAchievements(player, etids, context.CommandTime);
    // Activating writes into the record's maps, so the group is looked up again.
    CountActivation(GroupState(player, groupEtid), etids);
    // Raised last, once the set, the achievement states and the counters all describe the new
    // activation.
    GroupAchievementActivatedModelEvent::Raise(player);
    game::GroupAchievementPicksResult result;
    result.mutable_achievement_etids()->Add(etids.begin(), etids.end());
    return Ok(result);
}
GLIMMER_COMMAND(ActivateAchievementGroupCommand);

game::PlayerCommand ClearAchievementGroupCommand::Create(const Args& args) {
    game::ClearAchievementGroupCommand command;
    command.set_achievement_group_etid(args.AchievementGroupEtid);
    command.set_refresh_timestamp(args.RefreshTimestamp);
    return InEnvelope(std::move(command));
}

// The last-seen counters stay as they are, since only an activation moves them. A group that has
// no state yet gets an empty one that carries the refresh time.
static CommandResult Execute(const game::ClearAchievementGroupCommand& command, CommandContext& context) {
    Log.Info("Executing ClearAchievementGroup command.");
    game::AchievementGroupState& group = GroupState(context.Player, command.achievement_group_etid());
    group.set_active_achievement_etid(0);
    group.clear_active_achievement_etids();
    *group.mutable_refresh_timestamp() = ToTimestamp(FromUnixTime(command.refresh_timestamp()));
    GroupAchievementClearedModelEvent::Raise(context.Player);
    return Ok();
}
GLIMMER_COMMAND(ClearAchievementGroupCommand);

// The template id here is the group's own, not that of one of its achievements.
game::PlayerCommand ClaimAchievementGroupRewardCommand::Create(const Args& args) {
    game::ClaimAchievementGroupRewardCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    return InEnvelope(std::move(command));
}

// All the checks come before the claim is marked, and the first that fails decides the message.
// The order matters: the template is required only after the group's state has been found, and the
// empty set is refused before the loop, which would otherwise pass with nothing to check.
static CommandResult Execute(const game::ClaimAchievementGroupRewardCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int groupEtid = command.entity_template_id();
    // The lookup does not insert, so a claim for a group without a state fails and leaves no empty
    // entry behind.
    const game::AchievementGroupState* group = FindOrNull(player.Record().achievement_group_states(), groupEtid);
    if (!group) {
        return Fail("missing achievement group state");
    }
    if (group->group_reward_claimed()) {
        return Fail("achievement group state reward already claimed");
    }
    const game::EntityTemplate& groupEt = player.RequireEntityTemplate(groupEtid);
    if (!groupEt.components().has_achievement_group()) {
        return Fail("null achievement group component");
    }
    // A set emptied for its cooldown has no achievement left to complete, and has earned nothing.
    if (group->active_achievement_etids().empty()) {
        return Fail("achievement group has no active achievements");
    }
    // The loop works on a copy because GetOrCreateState may write achievement states into the same
    // player record while the ids are being walked.
    const std::vector<int> active(group->active_achievement_etids().begin(), group->active_achievement_etids().end());
    // One incomplete achievement refuses the whole claim; no part of the reward is paid for a
    // partly finished set.
    for (const int etid : active) {
        const game::AchievementState& state = AchievementTiers::GetOrCreateState(player, etid, context.CommandTime);
        if (!AchievementTiers::IsComplete(player.RequireEntityTemplate(etid), state)) {
            return Fail("achievement in group not complete");
        }
    }
    // A repeated claim for the same set stops at the claimed check above. The flag stays up until
    // the next activation lowers it.
    GroupState(player, groupEtid).set_group_reward_claimed(true);
    const GrantResult granted =
        GrantManager::ProcessGrants(groupEt.components().achievement_group().group_complete_rewards(), player,
                                    context.CommandTime, GrantContextType::AchievementGroup);
    AchievementGroupRewardClaimedModelEvent::Raise(player, groupEtid, granted.AllGrants);
    return OkWithGrants(granted.AllGrants);
}
GLIMMER_COMMAND(ClaimAchievementGroupRewardCommand);

} // namespace glimmer
