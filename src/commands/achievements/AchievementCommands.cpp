/*
 * Moves achievements through their life: activation, scoring, claiming tiers, and replacement
 * within a group. Each achievement has a state in the player's save, found by its template id,
 * with the score and the index of the tier to claim next. Scoring raises the score, and a claim
 * pays the current tier's goal and steps the index on. A group's state lists its active
 * achievements in display order, with a counter for each id that it has seen. Handlers that change
 * state raise their model events last, so that listeners find the finished state.
 */
#include "commands/achievements/AchievementCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "events/ModelEvents.h"
#include "game/achievements/AchievementTiers.h"
#include "player/Player.h"
#include "player/RandomManager.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"AchievementCommands"};

namespace Tiers = AchievementTiers;

// Finds the template or refuses the command. `Refuse` must not return, since the line after the
// check dereferences the pointer. Callers run this before they touch the achievement's state, so
// an unknown id doesn't leave one behind.
const game::EntityTemplate& RequireAchievement(const Player& player, int achievementEtid) {
    const game::EntityTemplate* et = player.GetEntityTemplateById(achievementEtid);
    if (!et || !et->components().has_achievement()) {
        Refuse("Unknown achievement {}", achievementEtid);
    }
    return *et;
}

std::string NameOf(const Player& player, int etid) {
    return player.Templates().GetEntityTemplateName(etid);
}

/// Local midnight of the UTC date of `scoredAt`, `dayOffset` + 1 days on.
DateTime NextEndOfDay(DateTime scoredAt, int dayOffset) {
    // `WithKind` takes the UTC calendar date as a local one, and only then is it converted back.
    // For a score at 10:00 UTC on the 5th with offset 0, on a machine at UTC+2, the result is the
    // start of the 6th local time, which is 22:00 UTC on the 5th.
    const DateTime localMidnight = scoredAt.ToUniversalTime().Date().WithKind(DateTimeKind::Local);
    return localMidnight.AddDays(dayOffset + 1).ToUniversalTime();
}

} // namespace

// The flag hangs on the template's name and not its id, so renaming a template leaves the old flag
// behind and starts a new one.
std::string AchievementSeenFlag(const Player& player, int achievementEtid) {
    return NameOf(player, achievementEtid) + "_seen";
}

// Puts each achievement back to its beginning, whether or not it had a state before, and marks it
// as not yet seen. An unknown id refuses at its turn in the loop, when those before it are already
// activated, so callers that want all or nothing check the whole list first.
void ActivateAchievements(Player& player, const std::vector<int>& achievementEtids, DateTime now) {
    for (const int etid : achievementEtids) {
        const game::EntityTemplate& et = RequireAchievement(player, etid);
        const game::AchievementComponent& achievement = Tiers::ComponentOf(et);
        game::AchievementState& state = Tiers::GetOrCreateState(player, etid, now);
        Tiers::ResetState(state);
        // Fixes the goal of tier 0 at activation. With no tiers there is no goal to lock.
        if (achievement.lock_tier_goals() && achievement.tiers_size() > 0) {
            (*state.mutable_locked_in_tier_goals())[0] = Tiers::GetValidTierGoalIndex(player, et, state, 0, now);
        }
        (*player.Record().mutable_flags())[AchievementSeenFlag(player, etid)] = 0;
        // Activation itself counts as the first day: a goal of 3 days needs two more. Set after
        // the reset, which would otherwise come on top of it.
        if (achievement.score_action().type() == game::OpenAppNewDay) {
            state.set_score(1);
        }
    }
}

game::PlayerCommand CreateAchievementStateCommand::Create(const Args& args) {
    game::CreateAchievementStateCommand command;
    command.set_achievement_etid(args.AchievementEtid);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::CreateAchievementStateCommand& command, CommandContext& context) {
    Log.Info("Executing CreateAchievementState command.");
    Tiers::GetOrCreateState(context.Player, command.achievement_etid(), context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(CreateAchievementStateCommand);

game::PlayerCommand AchievementNotificationSeenCommand::Create(const Args& args) {
    game::AchievementNotificationSeenCommand command;
    command.set_achievement_etid(args.AchievementEtid);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::AchievementNotificationSeenCommand& command, CommandContext& context) {
    Log.Info("Executing AchievementNotificationSeen command.");
    Player& player = context.Player;
    const game::EntityTemplate& et = RequireAchievement(player, command.achievement_etid());
    auto& states = *player.Record().mutable_achievement_states();
    // Looked up with `find`, so that seeing a notification doesn't create a state for an
    // achievement that has none.
    if (const auto state = states.find(command.achievement_etid()); state != states.end()) {
        state->second.set_notif_tier_index(
            Tiers::GetMaxClaimableTierIndex(player, et, state->second, context.CommandTime));
    }
    return Ok();
}
GLIMMER_COMMAND(AchievementNotificationSeenCommand);

game::PlayerCommand ClaimAchievementTierRewardsCommand::Create(const Args& args) {
    game::ClaimAchievementTierRewardsCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    return InEnvelope(std::move(command));
}

// Claims the tier at the state's index, and only that one; a player who has reached several tiers
// needs a command for each. Both failures come before the payout, so a failed claim pays nothing.
static CommandResult Execute(const game::ClaimAchievementTierRewardsCommand& command, CommandContext& context) {
    Log.Info("Executing ClaimAchievementTierRewards command.");
    Player& player = context.Player;
    const int etid = command.entity_template_id();
    const game::EntityTemplate& et = RequireAchievement(player, etid);
    const game::AchievementComponent& achievement = Tiers::ComponentOf(et);
    const int tierCount = achievement.tiers_size();
    const int claimedTier = Tiers::GetOrCreateState(player, etid, context.CommandTime).tier_index();
    // With 3 tiers the valid indexes are 0 to 2. An index of 3 means that the last tier was
    // claimed and the tiers aren't recycled, so a further claim ends here.
    if (claimedTier < 0 || claimedTier >= tierCount) {
        return Fail("Achievement tier index out of bounds, et:{}, index:{}, count:{}", NameOf(player, etid),
                    claimedTier, tierCount);
    }
    const game::AchievementTierGoal* goal =
        Tiers::GetValidTierGoal(player, et, Tiers::StateOrDefault(player, etid), claimedTier, context.CommandTime);
    if (!goal) {
        return Fail("Could not find a goal, et:{}, index:{}", NameOf(player, etid), claimedTier);
    }
    // Worked out before the payout, so that the grants can't alter the price that is taken from
    // the score below.
    const int goalScore = Tiers::GetGoalScore(player, et, *goal);

    GrantResult granted =
        GrantManager::ProcessGrants(goal->rewards(), player, context.CommandTime, GrantContextType::Achievements);

    // Paying may have changed the record, so the state is looked up again.
    game::AchievementState& state = Tiers::GetOrCreateState(player, etid, context.CommandTime);
    state.set_last_claimed_tier_index(claimedTier);
    state.set_tier_index(claimedTier + 1);
    // Here a tier uses up its score: 12 points against a goal of 10 leave 2 for the next tier.
    // Without `tier_reset` the score keeps growing, and the goals are measured against the running
    // total.
    if (achievement.tier_reset()) {
        state.set_score(std::max(state.score() - goalScore, 0));
    }
    // The last tier is done. The group's counter rises under a key made of its id, so group 500
    // counts in "500_completed"; an id of 0 means no group.
    if (state.tier_index() >= tierCount) {
        if (achievement.achievement_group_etid() != 0) {
            player.IncrementCounter(std::to_string(achievement.achievement_group_etid()) + "_completed");
        }
        // Begins the tiers again from 0, with -1 for no tier claimed or claimable. The score isn't
        // touched, so what is left of it counts toward the new round.
        if (achievement.recycle_tiers()) {
            state.set_tier_index(0);
            state.set_last_claimed_tier_index(-1);
            state.set_next_claimable_tier_index(-1);
        }
    }
    (*player.Record().mutable_flags())[std::to_string(etid) + "_trophyroom"] = 1;

    game::ClaimAchievementTierRewardsResult result;
    // The result and the event carry the grants as they were paid, which `ProcessGrants` reports,
    // and not the goal's list of rewards.
    result.mutable_grants()->Add(granted.AllGrants.begin(), granted.AllGrants.end());
    AchievementTierClaimedModelEvent::Raise(player, etid, granted.AllGrants);
    return Ok(result);
}
GLIMMER_COMMAND(ClaimAchievementTierRewardsCommand);

game::PlayerCommand ScoreAchievementCommand::Create(const Args& args) {
    game::ScoreAchievementCommand command;
    command.set_entity_template_id(args.EntityTemplateId);
    command.set_score(args.Score);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::ScoreAchievementCommand& command, CommandContext& context) {
    Log.Info("Executing ScoreAchievement command.");
    Player& player = context.Player;
    const int etid = command.entity_template_id();
    const game::AchievementComponent& achievement = Tiers::ComponentOf(RequireAchievement(player, etid));
    game::AchievementState& state = Tiers::GetOrCreateState(player, etid, context.CommandTime);
    state.set_score(state.score() + command.score());
    // Each scoring sets the reset time anew from its own time, so the latest score decides when it
    // falls due.
    if (achievement.has_end_of_day()) {
        *state.mutable_reset_at() =
            ToTimestamp(NextEndOfDay(context.CommandTime, achievement.end_of_day().day_offset()));
    }
    AchievementScoredModelEvent::Raise(player, etid);
    return Ok();
}
GLIMMER_COMMAND(ScoreAchievementCommand);

game::PlayerCommand ResetAchievementScoreCommand::Create(const Args& args) {
    game::ResetAchievementScoreCommand command;
    command.set_achievement_etid(args.AchievementEtid);
    return InEnvelope(std::move(command));
}

// Drops the score to the highest goal that it has reached, so tiers already earned stay claimable.
// With goals of 5, 10 and 20, a score of 14 falls to 10, and a score of 3 falls to 0.
static CommandResult Execute(const game::ResetAchievementScoreCommand& command, CommandContext& context) {
    Log.Info("Executing ResetAchievementScore command.");
    Player& player = context.Player;
    const int etid = command.achievement_etid();
    const game::EntityTemplate& et = RequireAchievement(player, etid);
    game::AchievementState& state = Tiers::GetOrCreateState(player, etid, context.CommandTime);
    int kept = 0;
    // Runs from the top tier down, so the first goal that is met is the highest. Tiers without a
    // valid goal are passed over.
    for (int tier = Tiers::ComponentOf(et).tiers_size() - 1; tier >= 0; --tier) {
        const game::AchievementTierGoal* goal = Tiers::GetValidTierGoal(player, et, state, tier, context.CommandTime);
        if (goal && state.score() >= Tiers::GetGoalScore(player, et, *goal)) {
            kept = Tiers::GetGoalScore(player, et, *goal);
            break;
        }
    }
    state.set_score(kept);
    AchievementScoreResetModelEvent::Raise(player, etid);
    return Ok();
}
GLIMMER_COMMAND(ResetAchievementScoreCommand);

game::PlayerCommand RemoveAchievementGroupStateCommand::Create(const Args& args) {
    game::RemoveAchievementGroupStateCommand command;
    command.set_achievement_group_etid(args.AchievementGroupEtid);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::RemoveAchievementGroupStateCommand& command, CommandContext& context) {
    Log.Info("Executing RemoveAchievementGroupState command.");
    // Erasing a group that has no state does nothing, so the command may be repeated.
    context.Player.Record().mutable_achievement_group_states()->erase(command.achievement_group_etid());
    return Ok();
}
GLIMMER_COMMAND(RemoveAchievementGroupStateCommand);

game::PlayerCommand ReplaceAchievementsInGroupCommand::Create(const Args& args) {
    game::ReplaceAchievementsInGroupCommand command;
    command.set_achievement_group_etid(args.AchievementGroupEtid);
    command.mutable_remove_achievement_etids()->Add(args.RemoveAchievementEtids.begin(),
                                                    args.RemoveAchievementEtids.end());
    command.mutable_add_achievement_etids()->Add(args.AddAchievementEtids.begin(), args.AddAchievementEtids.end());
    command.mutable_candidates()->Add(args.Candidates.begin(), args.Candidates.end());
    // The pick count chooses between the two ways of adding: above 0 the handler draws from the
    // candidates, otherwise it takes the added ids as given.
    command.set_pick_count(args.PickCount);
    return InEnvelope(std::move(command));
}

// Draws up to `count` different ids. Each round rebuilds its pools from the candidates not yet
// picked: a required one wins at once, then the fresh ones are drawn from, and the rest only when
// no fresh one is left. With A required, B fresh and C neither, a count of 3 gives A, B, C. When
// the candidates run out, the result is shorter than `count`.
std::vector<int> DrawGroupAchievements(
    Player& player, const google::protobuf::RepeatedPtrField<game::GroupAchievementCandidate>& candidates, int count) {
    std::vector<int> picked;
    for (int pick = 0; pick < count; ++pick) {
        std::vector<int> all;
        std::vector<int> fresh;
        std::optional<int> required;
        for (const game::GroupAchievementCandidate& candidate : candidates) {
            if (Contains(picked, candidate.etid())) {
                continue;
            }
            // The first required candidate in list order ends the search. It is taken without a
            // roll, so the player's random sequence doesn't advance for it.
            if (candidate.required()) {
                required = candidate.etid();
                break;
            }
            all.push_back(candidate.etid());
            if (candidate.fresh()) {
                fresh.push_back(candidate.etid());
            }
        }
        const std::vector<int>& pool = fresh.empty() ? all : fresh;
        if (!required && pool.empty()) {
            Log.Error("No valid achievements to pick from");
            break;
        }
        picked.push_back(required ? *required
                                  : At(pool, player.Random().RollExclusive(0, static_cast<int>(pool.size()))));
    }
    // Done once the draw is complete, so that candidates that weren't picked leave no value
    // behind. If two picked ones share a key, the later in the candidate list sets it.
    for (const game::GroupAchievementCandidate& candidate : candidates) {
        if (candidate.has_engagement_value() && Contains(picked, candidate.etid())) {
            const std::string& key = RequireAchievement(player, candidate.etid()).components().engagement_mod().key();
            (*player.Record().mutable_engagement_mod_values())[key] = candidate.engagement_value();
        }
    }
    return picked;
}

static CommandResult Execute(const game::ReplaceAchievementsInGroupCommand& command, CommandContext& context) {
    Log.Info("Executing ReplaceAchievementsInGroup command.");
    Player& player = context.Player;
    const std::vector<int> added =
        command.pick_count() <= 0
            ? std::vector<int>(command.add_achievement_etids().begin(), command.add_achievement_etids().end())
            : DrawGroupAchievements(player, command.candidates(), command.pick_count());
    const auto& removed = command.remove_achievement_etids();
    // The whole list is checked before the first is activated, so one unknown id can't leave the
    // group half replaced.
    for (const int etid : added) {
        RequireAchievement(player, etid);
    }
    ActivateAchievements(player, added, context.CommandTime);

    game::AchievementGroupState& group =
        (*player.Record().mutable_achievement_group_states())[command.achievement_group_etid()];
    auto& active = *group.mutable_active_achievement_etids();
    auto& counters = *group.mutable_last_seen_counter();
    // Added and removed ids are paired by position, so that a newcomer takes the place of the one
    // it replaces. Newcomers without a partner, or whose partner isn't active, go to the end.
    for (int position = 0; position < static_cast<int>(added.size()); ++position) {
        const auto place = position < removed.size() ? std::ranges::find(active, removed[position]) : active.end();
        if (place != active.end()) {
            // The new id goes just before the removed one.
            const auto index = place - active.begin();
            // `Add` may move the list's storage, which is why the place was turned into an index
            // first. With 5, 7, 9 active and 8 replacing 7, adding gives 5, 7, 9, 8 and the
            // rotation makes it 5, 8, 7, 9.
            active.Add(added[position]);
            std::rotate(active.begin() + index, active.end() - 1, active.end());
        } else {
            active.Add(added[position]);
        }
        // The loop at the end raises every counter by one, so this -1 comes out as 0 for a
        // newcomer.
        counters[added[position]] = -1;
    }
    // Removed only now, since the loop above needs the old ids to find their places. Their
    // counters come out as 1.
    for (const int etid : removed) {
        if (const auto place = std::ranges::find(active, etid); place != active.end()) {
            active.erase(place);
        }
        counters[etid] = 0;
    }
    // Counts the replacements since an id was last active or added: one that was removed at 1
    // stands at 2 after the next replacement in the group.
    for (auto& [etid, counter] : counters) {
        ++counter;
    }
    game::GroupAchievementPicksResult result;
    result.mutable_achievement_etids()->Add(added.begin(), added.end());
    return Ok(result);
}
GLIMMER_COMMAND(ReplaceAchievementsInGroupCommand);

} // namespace glimmer
