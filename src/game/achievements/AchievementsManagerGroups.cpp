// The achievements manager's groups: the daily goals and daily tasks that it hands out on their time grid, and their
// reminders.

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "commands/achievements/AchievementCommands.h"
#include "commands/achievements/AchievementGroupCommands.h"
#include "common/ExactMath.h"
#include "common/ProtoContainers.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "content/EngagementMod.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "game/achievements/AchievementGroupSchedule.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AchievementsManager"};

namespace Schedule = AchievementGroupSchedule;

// Needs an active player. It is looked up on each call, so no reference to the player has to be
// kept across an await.
Player& ActivePlayer() {
    return *GameState::Player;
}

int64_t NowSeconds() {
    return WrapToInt(ToUnixSeconds(GameTime::Now()));
}

// The requirements are checked against the active player and the present moment, so the answer can
// change between two calls.
bool RunsNow(const AchievementGroup& group) {
    return RequirementManager::CheckRequirements(group.Component().requirements(), ActivePlayer(), GameTime::Now());
}

bool Contains(const auto& list, int etid) {
    return std::ranges::find(list, etid) != list.end();
}

} // namespace

// Decides which groups are due and leaves the work to RefreshGroup, which tests neither the
// requirements nor the stored refresh time itself. Groups are handled one after the other, each
// command finishing before the next group is read.
Task<> AchievementsManager::RefreshGroups() {
    // Each group is looked up again after every await: a command may have changed the player.
    for (std::size_t index = 0; index < _achievementGroups.size(); ++index) {
        const AchievementGroup& group = _achievementGroups[index];
        const int groupEtid = group.Etid();
        // Valid only until the next await of this pass; no branch below reads it after enqueuing a
        // command.
        const game::AchievementGroupState* state = group.State();
        if (!RunsNow(group)) {
            // Without a stored state there is nothing to remove, so a group that stays closed does
            // not enqueue a command on every pass.
            if (state) {
                co_await Enqueue(RemoveAchievementGroupStateCommand::Create({.AchievementGroupEtid = groupEtid}));
            }
            continue;
        }
        const game::AchievementGroupComponent& component = group.Component();
        if (component.group_duration() <= 0) {
            continue;
        }
        // The comparison is strict: a group is due at the very second of its refresh timestamp. A
        // group without a state skips this test and is refreshed at once.
        if (state && GameTime::Now() < ToDateTime(state->refresh_timestamp())) {
            continue;
        }
        // A finished set waits for its reward to be claimed. An empty set, as in the cooldown, has earned nothing,
        // so it never holds the group back.
        const std::vector<int> active = group.ActiveAchievementEtids();
        // All five conditions must hold to keep the old set. With three achievements of which two
        // are complete, the set is replaced; with all three complete and the reward unclaimed, it
        // stays. An id whose template is gone counts as incomplete, so it cannot hold the group
        // for good.
        if (state && component.skip_refresh_if_claimable() && !state->group_reward_claimed() && !active.empty() &&
            std::ranges::all_of(active, [this](int etid) {
                const game::EntityTemplate* et = ActivePlayer().GetEntityTemplateById(etid);
                return et && IsAchievementComplete(*et);
            })) {
            continue;
        }
        co_await RefreshGroup(groupEtid);
    }
}

// Refreshes the group for the current slot at once, even if its stored refresh time lies ahead.
// The schedule says whether this slot hands out a set; the change itself is left to one of two
// commands.
Task<> AchievementsManager::RefreshGroup(int achievementGroupEtid) {
    const AchievementGroup* group = GetAchievementGroup(achievementGroupEtid, false);
    if (!group) {
        co_return;
    }
    // Supplies both the schedule and the size of the set. A content value below 1 for that size is
    // raised to 1 when the activation is built.
    const game::AchievementGroupComponent& component = group->Component();
    const std::optional<AchievementGroupRefresh> refresh = Schedule::RefreshAt(component, NowSeconds());
    if (!refresh) {
        co_return; // a group whose cycle or slot has no length never runs
    }
    // In a slot that hands out nothing, the group is cleared and the command receives the time of
    // the next refresh. No candidates are gathered for it.
    if (!refresh->Activates) {
        co_await Enqueue(ClearAchievementGroupCommand::Create(
            {.AchievementGroupEtid = achievementGroupEtid, .RefreshTimestamp = refresh->RefreshTimestamp}));
        co_return;
    }
    std::vector<game::GroupAchievementCandidate> candidates = GroupCandidates(achievementGroupEtid);
    if (candidates.empty()) {
        co_return; // tried again at the next update
    }
    // The activation draws the set, so that the draw is saved with it and every copy of the player draws alike.
    co_await Enqueue(ActivateAchievementGroupCommand::Create({.AchievementGroupEtid = achievementGroupEtid,
                                                              .RefreshTimestamp = refresh->RefreshTimestamp,
                                                              .Candidates = std::move(candidates),
                                                              .PickCount = std::max(component.num_achievements(), 1)}));
}

// Filters the members and describes each one that remains, without choosing between them: the draw
// belongs to the command that receives the list. The result reflects the player's state at the
// moment of the call.
std::vector<game::GroupAchievementCandidate> AchievementsManager::GroupCandidates(int achievementGroupEtid) {
    const AchievementGroup* group = GetAchievementGroup(achievementGroupEtid, false);
    if (!group) {
        return {};
    }
    const game::AchievementGroupComponent& component = group->Component();
    const game::AchievementGroupState* state = group->State();
    // An older save holds its set in the single field, which counts as active too.
    const std::vector<int> active = group->ActiveAchievementEtids();
    std::vector<game::GroupAchievementCandidate> candidates;
    for (const game::EntityTemplate* member : group->AchievementEts()) {
        const int etid = member->entity_template_id();
        if (!IsAchievementActive(*member)) {
            continue;
        }
        // The set still in the state is what counts here. When a replacement is being prepared,
        // the achievement about to leave is still in it, so without repeats it cannot come back as
        // its own successor.
        if (!component.allow_repeats() && Contains(active, etid)) {
            continue;
        }
        game::GroupAchievementCandidate& candidate = candidates.emplace_back();
        candidate.set_etid(etid);
        candidate.set_required(member->components().achievement().required_in_group());
        // Without a state, or without a counter for this member, the pointer is null and the
        // member counts as fresh.
        const int* seen = state ? FindOrNull(state->last_seen_counter(), etid) : nullptr;
        // With a minimum of 3, a counter of 2 is not fresh and one of 3 is. A member that is not
        // fresh stays in the list and only carries the flag.
        candidate.set_fresh(!seen || *seen >= component.min_repeat_count());
        // A daily achievement's goals are scaled by a fresh reading of the player's engagement.
        if (member->components().has_engagement_mod()) {
            // When no reading can be made the field stays unset, and the candidate is still
            // offered.
            if (const std::optional<float> value = TryGetValue(member->components().engagement_mod())) {
                candidate.set_engagement_value(*value);
            }
        }
    }
    // The empty list is returned all the same: RefreshGroup then enqueues nothing, while the
    // replacing methods still send their command.
    if (candidates.empty()) {
        Log.Error("No valid achievements to pick from");
    }
    return candidates;
}

// Swaps every completed achievement of the set for a new pick in a single command, and answers the
// ids that came in. These can be fewer than those that left.
Task<std::vector<int>> AchievementsManager::ReplaceCompletedAchievements(int achievementGroupEtid) {
    const AchievementGroup* group = GetAchievementGroup(achievementGroupEtid, false);
    std::vector<int> completed;
    if (group) {
        for (const game::EntityTemplate* et : group->ActiveAchievementEts()) {
            if (IsAchievementComplete(*et)) {
                completed.push_back(et->entity_template_id());
            }
        }
    }
    // With nothing completed no command is enqueued, and the empty answer looks the same as one
    // where nothing could be picked.
    if (completed.empty()) {
        co_return std::vector<int>();
    }
    // Taken before the command is built, because the list is moved into it there and its size
    // could no longer be relied on.
    const int count = static_cast<int>(completed.size());
    const game::PlayerCommandResult replaced =
        co_await Enqueue(ReplaceAchievementsInGroupCommand::Create({.AchievementGroupEtid = achievementGroupEtid,
                                                                    .RemoveAchievementEtids = std::move(completed),
                                                                    .Candidates = GroupCandidates(achievementGroupEtid),
                                                                    .PickCount = count}));
    const auto& added = replaced.group_achievement_picks_result().achievement_etids();
    co_return std::vector<int>(added.begin(), added.end());
}

// Replaces the given achievement whether or not it is complete; that is for the caller to decide.
Task<int> AchievementsManager::ReplaceAchievement(int achievementGroupEtid, int achievementToReplace) {
    // With nothing to pick the achievement still leaves the set, and 0 says that nothing took its place.
    const game::PlayerCommandResult replaced =
        co_await Enqueue(ReplaceAchievementsInGroupCommand::Create({.AchievementGroupEtid = achievementGroupEtid,
                                                                    .RemoveAchievementEtids = {achievementToReplace},
                                                                    .Candidates = GroupCandidates(achievementGroupEtid),
                                                                    .PickCount = 1}));
    const auto& added = replaced.group_achievement_picks_result().achievement_etids();
    co_return added.empty() ? 0 : added[0];
}

DateTime AchievementsManager::GetNextGroupAchievementStartTime(const AchievementGroup& group) const {
    const game::AchievementGroupState* state = group.State();
    // While a set is active, the next one starts when this one is refreshed. A state with an empty
    // set, as in the cooldown, is passed over and the schedule is asked instead.
    if (state && !group.ActiveAchievementEtids().empty()) {
        return ToDateTime(state->refresh_timestamp());
    }
    const std::optional<int64_t> next = Schedule::NextStartWithoutActive(group.Component(), NowSeconds());
    // A group that never runs has no next start: the views count down to now.
    return next ? FromUnixTime(*next) : GameTime::Now();
}

void AchievementsManager::ScheduleLocalNotifications() {
    if (!IsEnabled()) {
        return;
    }
    const DateTime today = GameTime::Now().Date();
    for (const AchievementGroup& group : _achievementGroups) {
        const game::AchievementGroupComponent& component = group.Component();
        if (!RunsNow(group) || component.daily_notif_trigger_offset() < 1) {
            break; // the groups after it get none either
        }
        // For local time the same calendar date is read as midnight on the device and then
        // converted. Two hours ahead of UTC, that midnight is 22:00 UTC on the evening before.
        const DateTime midnight =
            component.notif_local_time() ? today.WithKind(DateTimeKind::Local).ToUniversalTime() : today;
        const int spread = component.notif_random_time();
        // The upper bound is exclusive, hence the + 1: a spread of 30 gives -30 to 30. The draw is
        // made once for each group, so all its reminders shift by the same amount. A spread of 0
        // or less shifts nothing.
        const int offset = spread > 0 ? Random::Shared().Next(-spread, spread + 1) : 0;
        const std::string body = Loc::alize(component.daily_notif());
        for (const DateTime time : Schedule::NotificationTimes(component, midnight, offset)) {
            ServiceLocator::LocalNotifs->ScheduleLocalNotification(
                time, {.Body = body,
                       .StatsId = LocalNotifManager::StatsDailyAchievements,
                       .StatsAdditional = LocalNotifManager::StatsNew});
        }
    }
}

} // namespace glimmer
