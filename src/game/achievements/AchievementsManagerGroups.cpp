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
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "game/achievements/AchievementGroupSchedule.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AchievementsManager"};

namespace Schedule = AchievementGroupSchedule;

Player& ActivePlayer() {
    return *GameState::Player;
}

int64_t NowSeconds() {
    return WrapToInt(ToUnixSeconds(GameTime::Now()));
}

bool RunsNow(const AchievementGroup& group) {
    return RequirementManager::CheckRequirements(group.Component().requirements(), ActivePlayer(), GameTime::Now());
}

bool Contains(const auto& list, int etid) {
    return std::ranges::find(list, etid) != list.end();
}

} // namespace

Task<> AchievementsManager::RefreshGroups() {
    // Each group is looked up again after every await: a command may have changed the player.
    for (std::size_t index = 0; index < _achievementGroups.size(); ++index) {
        const AchievementGroup& group = _achievementGroups[index];
        const int groupEtid = group.Etid();
        const game::AchievementGroupState* state = group.State();
        if (!RunsNow(group)) {
            if (state) {
                co_await Enqueue(RemoveAchievementGroupStateCommand::Create({.AchievementGroupEtid = groupEtid}));
            }
            continue;
        }
        const game::AchievementGroupComponent& component = group.Component();
        if (component.group_duration() <= 0) {
            continue;
        }
        if (state && GameTime::Now() < ToDateTime(state->refresh_timestamp())) {
            continue;
        }
        // A finished set waits for its reward to be claimed. An empty set, as in the cooldown, has earned nothing,
        // so it never holds the group back.
        const std::vector<int> active = group.ActiveAchievementEtids();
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

Task<> AchievementsManager::RefreshGroup(int achievementGroupEtid) {
    const AchievementGroup* group = GetAchievementGroup(achievementGroupEtid, false);
    if (!group) {
        co_return;
    }
    const game::AchievementGroupComponent& component = group->Component();
    const std::optional<AchievementGroupRefresh> refresh = Schedule::RefreshAt(component, NowSeconds());
    if (!refresh) {
        co_return; // a group whose cycle or slot has no length never runs
    }
    if (!refresh->Activates) {
        co_await Enqueue(ClearAchievementGroupCommand::Create(
            {.AchievementGroupEtid = achievementGroupEtid, .RefreshTimestamp = refresh->RefreshTimestamp}));
        co_return;
    }
    std::vector<int> picks = PickAchievementsForGroup(achievementGroupEtid, std::max(component.num_achievements(), 1));
    if (picks.empty()) {
        co_return; // tried again at the next update
    }
    co_await Enqueue(ActivateAchievementGroupCommand::Create({.AchievementGroupEtid = achievementGroupEtid,
                                                              .AchievementEtids = std::move(picks),
                                                              .RefreshTimestamp = refresh->RefreshTimestamp}));
}

std::vector<int> AchievementsManager::PickAchievementsForGroup(int achievementGroupEtid, int numAchievements) {
    std::vector<int> picked;
    for (int count = 0; count < numAchievements; ++count) {
        const int etid = PickGroupAchievement(achievementGroupEtid, picked);
        if (etid == 0) {
            break;
        }
        picked.push_back(etid);
    }
    return picked;
}

int AchievementsManager::PickGroupAchievement(int achievementGroupEtid, const std::vector<int>& excludeAchievements) {
    const AchievementGroup* group = GetAchievementGroup(achievementGroupEtid, false);
    if (!group) {
        return 0;
    }
    const game::AchievementGroupComponent& component = group->Component();
    const game::AchievementGroupState* state = group->State();
    // An older save holds its set in the single field, which counts as active too.
    const std::vector<int> active = group->ActiveAchievementEtids();
    std::vector<const game::EntityTemplate*> all;
    std::vector<const game::EntityTemplate*> fresh;
    const game::EntityTemplate* required = nullptr;
    for (const game::EntityTemplate* member : group->AchievementEts()) {
        const int etid = member->entity_template_id();
        if (!IsAchievementActive(*member) || Contains(excludeAchievements, etid)) {
            continue;
        }
        if (!component.allow_repeats() && Contains(active, etid)) {
            continue;
        }
        if (member->components().achievement().required_in_group()) {
            required = member;
            break;
        }
        all.push_back(member);
        const int* seen = state ? FindOrNull(state->last_seen_counter(), etid) : nullptr;
        if (!seen || *seen >= component.min_repeat_count()) {
            fresh.push_back(member);
        }
    }
    const game::EntityTemplate* pick = required;
    if (!pick) {
        const std::vector<const game::EntityTemplate*>& candidates = fresh.empty() ? all : fresh;
        if (candidates.empty()) {
            Log.Error("No valid achievements to pick from");
            return 0;
        }
        const int count = static_cast<int>(candidates.size());
        pick = candidates[static_cast<std::size_t>(ActivePlayer().Random().RollExclusive(0, count))];
    }
    // A daily achievement's goals are scaled by a fresh reading of the player's engagement.
    if (pick->components().has_engagement_mod()) {
        ActivePlayer().ForceRefreshEngagementModValue(pick->entity_template_id(),
                                                      pick->components().engagement_mod().key());
    }
    return pick->entity_template_id();
}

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
    if (completed.empty()) {
        co_return std::vector<int>();
    }
    std::vector<int> added = PickAchievementsForGroup(achievementGroupEtid, static_cast<int>(completed.size()));
    co_await Enqueue(ReplaceAchievementsInGroupCommand::Create({.AchievementGroupEtid = achievementGroupEtid,
                                                                .RemoveAchievementEtids = completed,
                                                                .AddAchievementEtids = added}));
    co_return added;
}

Task<int> AchievementsManager::ReplaceAchievement(int achievementGroupEtid, int achievementToReplace) {
    const int pick = PickGroupAchievement(achievementGroupEtid, {});
    // With nothing to pick the achievement still leaves the set, and 0 says that nothing took its place.
    std::vector<int> added;
    if (pick != 0) {
        added.push_back(pick);
    }
    co_await Enqueue(ReplaceAchievementsInGroupCommand::Create({.AchievementGroupEtid = achievementGroupEtid,
                                                                .RemoveAchievementEtids = {achievementToReplace},
                                                                .AddAchievementEtids = std::move(added)}));
    co_return pick;
}

DateTime AchievementsManager::GetNextGroupAchievementStartTime(const AchievementGroup& group) const {
    const game::AchievementGroupState* state = group.State();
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
        const DateTime midnight =
            component.notif_local_time() ? today.WithKind(DateTimeKind::Local).ToUniversalTime() : today;
        const int spread = component.notif_random_time();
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
