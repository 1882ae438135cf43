/*
 * Draws the daily goals and the daily tasks in the achievements list, the home tab's pill and the
 * lobby carousel. The task views keep no counts of their own: each takes a fresh snapshot from
 * DailyTasks::Read when it is set up or hears of a change, so they agree on what is done and what
 * can be claimed. The list cell and the carousel card share one claim of the group's chest, hold a
 * busy flag while it runs and set themselves up again afterwards. Countdowns store only a target
 * time and work out the rest from the clock.
 */
#include "ui/achievements/DailyTaskViews.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "commands/achievements/AchievementGroupCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/achievements/DailyTasksDialog.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr int CountdownParts = 2;
constexpr char GroupChest[] = "gold";

AchievementsManager& Achievements() {
    return *ServiceLocator::Achievements;
}

std::string Countdown(DateTime target) {
    return StringUtils::FormatTime(target - GameTime::Now(), CountdownParts);
}

/// When the pill's countdown ends: the set's refresh once the group has a state, else its next start.
DateTime PillTarget(const DailyTasksProgress& progress) {
    // A state without a refresh time falls through to NextStart as well, which is the current time
    // when there is no group.
    const game::AchievementGroupState* state = progress.Group ? progress.Group->State() : nullptr;
    return state && state->has_refresh_timestamp() ? ToDateTime(state->refresh_timestamp()) : progress.NextStart;
}

// A count of zero hides the whole badge.
void SetBadge(GameObject& container, TextLabel& label, int count) {
    container.SetActive(count > 0);
    label.SetText(FormatGrouped(count));
}

} // namespace

GLIMMER_SCRIPT(AchievementUIDailyContainer);
GLIMMER_SCRIPT(AchievementUIDailyTaskContainer);
GLIMMER_SCRIPT(DailyTasksPill);
GLIMMER_SCRIPT(DailyTasksCarouselView);

// The early returns leave the counts at zero and NextStart at the current time, so callers can
// draw the result without testing for a missing group. With three tasks, two of them claimed to
// the end and one complete but unclaimed, Done is 2 and Claimable is 1; claiming the last makes
// them 3 and 0.
DailyTasksProgress DailyTasks::Read() {
    DailyTasksProgress progress{.NextStart = GameTime::Now()};
    if (!ServiceLocator::Achievements) {
        return progress;
    }
    const AchievementsManager& achievements = Achievements();
    progress.Group = achievements.GetAchievementGroup(KnownETs::DailyTaskAchievementGroup, true);
    if (!progress.Group) {
        return progress;
    }
    progress.Tasks = progress.Group->ActiveAchievementEts();
    for (const game::EntityTemplate* task : progress.Tasks) {
        const bool isClaimable = achievements.IsAchievementTierClaimable(*task);
        progress.Claimable += isClaimable ? 1 : 0;
        // A complete task whose tier still waits counts as claimable and not as done, so the two
        // counts never overlap.
        progress.Done += achievements.IsAchievementComplete(*task) && !isClaimable ? 1 : 0;
    }
    const game::AchievementGroupState* state = progress.Group->State();
    // The test for an empty set matters, since 0 done of 0 tasks would otherwise earn the chest.
    progress.IsGroupRewardClaimable = state && !progress.Tasks.empty() &&
                                      progress.Done == static_cast<int>(progress.Tasks.size()) &&
                                      !state->group_reward_claimed();
    progress.NextStart = achievements.GetNextGroupAchievementStartTime(*progress.Group);
    return progress;
}

Task<bool> DailyTasks::ClaimGroupReward() {
    // Kept before its chest opens, as a tier's claim is: a crash a moment later neither offers the set's reward again
    // nor shows it for a claim that was lost.
    const game::PlayerCommandResult result = co_await EnqueueAndSave(
        ClaimAchievementGroupRewardCommand::Create({.EntityTemplateId = KnownETs::DailyTaskAchievementGroup}));
    // A refused command, or one that brought no grants, opens no chest. The callers here ignore
    // the answer and redraw from the model either way.
    if (!result.successful() || !result.has_generic_grants_command_result()) {
        co_return false;
    }
    const auto& grants = result.generic_grants_command_result().grants();
    // Awaited to its end, so a caller's busy flag also covers the time the chest is on screen.
    co_await ChestOverlayDialog::Display(GroupChest, {grants.begin(), grants.end()});
    co_return true;
}

std::string DailyTasks::ProgressText(const DailyTasksProgress& progress) {
    return fmt::format("{}/{}", FormatGrouped(progress.Done),
                       FormatGrouped(static_cast<int64_t>(progress.Tasks.size())));
}

// 2 of 3 gives about 0.67. An empty set gives 0 instead of dividing by zero.
float DailyTasks::ProgressFraction(int done, int total) {
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0;
}

// The daily goals

void AchievementUIDailyContainer::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (!ServiceLocator::Achievements || !Data) {
        return;
    }
    const AchievementsManager& achievements = Achievements();
    const std::array groups{achievements.GetAchievementGroup(KnownETs::AchievementGroupDaily, true),
                            achievements.GetAchievementGroup(KnownETs::AchievementGroupDaily2, true)};
    // Stops at the shorter of the two, so a layout with a single view shows the first group only.
    for (std::size_t slot = 0; slot < groups.size() && slot < DailyUis.size(); ++slot) {
        // A group that does not run now looks as in its cooldown.
        const game::EntityTemplate* goal = groups[slot] ? groups[slot]->ActiveAchievementEt() : nullptr;
        if (!goal) {
            DailyUis[slot]->SetCooldown();
            continue;
        }
        // Each goal gets a record of its own with the container's callbacks copied in, so its taps
        // reach the same handlers as those of a plain achievement while the container's record
        // stays unchanged.
        auto goalData = std::make_shared<AchievementUICellData>();
        goalData->EntityTemplate = goal;
        goalData->OnClaim = Data->OnClaim;
        goalData->OnClickAction = Data->OnClickAction;
        DailyUis[slot]->SetAchievement(std::move(goalData));
        _hasActiveAchievement = true;
    }
    const AchievementGroup* first = groups[0];
    const game::AchievementGroupState* state = first ? first->State() : nullptr;
    // The first group alone sets the countdown, even when only the second has a goal. It runs to
    // that group's refresh while a goal is active and the group has a state, otherwise to its next
    // start; with no first group it is due at once.
    _timer = _hasActiveAchievement && state ? ToDateTime(state->refresh_timestamp())
             : first                        ? achievements.GetNextGroupAchievementStartTime(*first)
                                            : GameTime::Now();
    // Until here Update leaves the labels alone, as _timer holds no real target before the first
    // full setup.
    _timerSet = true;
    RefreshCountdown();
}

void AchievementUIDailyContainer::Update() {
    if (_timerSet) {
        RefreshCountdown();
    }
}

void AchievementUIDailyContainer::RefreshCountdown() {
    // Formatted once for both labels; the second is optional in the layout.
    const std::string text = Countdown(_timer);
    TimeLeftText->SetText(text);
    SafeSetText(TimeTillNextText, text);
}

// The daily tasks

void AchievementUIDailyTaskContainer::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    _isBusy = false;
    const DailyTasksProgress progress = DailyTasks::Read();
    TaskProgressText->SetText(DailyTasks::ProgressText(progress));
    if (TaskProgressBar) {
        TaskProgressBar->SetValue(DailyTasks::ProgressFraction(progress.Done, static_cast<int>(progress.Tasks.size())));
    }
    ButtonSwitch.Set(progress.IsGroupRewardClaimable ? Button::Claim : Button::View);
    // Counts to the group's next start, whereas the pill prefers the refresh time of the group's
    // state.
    _timer = progress.NextStart;
    // Counts the tiers only. A waiting chest shows through the button's claim state instead.
    SetBadge(*BadgeContainer, *BadgeLabel, progress.Claimable);
    _timerSet = true;
    RefreshCountdown();
}

void AchievementUIDailyTaskContainer::Update() {
    if (_timerSet) {
        RefreshCountdown();
    }
}

void AchievementUIDailyTaskContainer::RefreshCountdown() {
    const std::string text = Countdown(_timer);
    TimeLeftText->SetText(text);
    SafeSetText(TimeTillNextText, text);
}

void AchievementUIDailyTaskContainer::OnOpenTasksDialog() {
    WrapErrors(OpenTasksDialogAsync());
}

// Tasks may have been claimed in the dialog, so the cell reads them again once it closes, unless
// the list has destroyed the cell meanwhile.
Task<> AchievementUIDailyTaskContainer::OpenTasksDialogAsync() {
    co_await DailyTasksDialog::Display();
    if (!IsDestroyed()) {
        Setup(Data);
    }
}

void AchievementUIDailyTaskContainer::OnClaimGroupClicked() {
    if (!_isBusy) {
        WrapErrors(ClaimGroupReward());
    }
}

// The inner block lets go of the busy flag as soon as the chest is shut, before the groups are
// refreshed and the cell is drawn again.
Task<> AchievementUIDailyTaskContainer::ClaimGroupReward() {
    {
        const ScopeGuard busy = HoldFlag(_isBusy);
        co_await DailyTasks::ClaimGroupReward();
    }
    // The groups are refreshed only when the countdown has run out: with a target of 12:00, a
    // chest shut at 12:01 asks for the new set, one shut at 11:59 does not.
    if (_timer <= GameTime::Now()) {
        co_await Achievements().RefreshGroups();
    }
    if (!IsDestroyed()) {
        Setup(Data);
    }
}

// The pill

void DailyTasksPill::OnEnable() {
    // A locked feature hides the pill before it subscribes to anything.
    if (Feature::IsUnlocked(KnownETs::FeatureDailyTasks)) {
        Setup();
    } else {
        SetActive(false);
    }
}

void DailyTasksPill::OnDisable() {
    Unsubscribe();
}

void DailyTasksPill::Subscribe() {
    // Setup runs again on every event that concerns the pill, so the old subscriptions go first;
    // otherwise each redraw would add another set.
    Unsubscribe();
    GameState::Player->Events().Subscribe<game::AchievementTierClaimedModelEvent>(
        this, &DailyTasksPill::OnAchievementClaimed);
    GameState::Player->Events().Subscribe<game::AchievementGroupRewardClaimedModelEvent>(
        this, &DailyTasksPill::OnAchievementGroupClaimed);
    // The day's set changes while the pill shows: its badge and its countdown are the new set's.
    GameState::Player->Events().Subscribe<game::GroupAchievementActivatedModelEvent>(this,
                                                                                     &DailyTasksPill::OnTasksChanged);
    GameState::Player->Events().Subscribe<game::GroupAchievementClearedModelEvent>(this,
                                                                                   &DailyTasksPill::OnTasksChanged);
    // A task reaches its goal while the pill shows, by a dialog over it: its badge counts it at once.
    GameState::Player->Events().Subscribe<game::AchievementScoredModelEvent>(this, &DailyTasksPill::OnTasksChanged);
    GameState::Player->Events().Subscribe<game::AchievementScoreResetModelEvent>(this, &DailyTasksPill::OnTasksChanged);
}

// Names each event type that Subscribe adds, so a new one has to be entered in both. The player is
// tested here because the pill can be disabled when there is none.
void DailyTasksPill::Unsubscribe() {
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::AchievementTierClaimedModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::AchievementGroupRewardClaimedModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::GroupAchievementActivatedModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::GroupAchievementClearedModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::AchievementScoredModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::AchievementScoreResetModelEvent>(this);
    }
}

void DailyTasksPill::Setup() {
    Subscribe();
    // While this is true, Update watches for the service and calls Setup again once it is enabled,
    // which clears the flag.
    _isWaitingForAchievements = !ServiceLocator::Achievements || !ServiceLocator::Achievements->IsEnabled();
    _updateTimer = true;
    const DailyTasksProgress progress = DailyTasks::Read();
    _timer = PillTarget(progress);
    // The waiting chest counts as one.
    SetBadge(*BadgeContainer, *BadgeLabel, progress.IsGroupRewardClaimable ? 1 : progress.Claimable);
    _ticker = Ticker{0.5s};
}

// Every achievement raises this event, so only a claim of one of the day's active tasks redraws
// the pill. Without a group the list is empty and nothing matches.
void DailyTasksPill::OnAchievementClaimed(const game::AchievementTierClaimedModelEvent& event) {
    const AchievementGroup* group =
        ServiceLocator::Achievements
            ? ServiceLocator::Achievements->GetAchievementGroup(KnownETs::DailyTaskAchievementGroup, false)
            : nullptr;
    const std::vector<int> active = group ? group->ActiveAchievementEtids() : std::vector<int>();
    if (std::ranges::find(active, event.entity_template_id()) != active.end()) {
        Setup();
    }
}

void DailyTasksPill::OnAchievementGroupClaimed(const game::AchievementGroupRewardClaimedModelEvent& event) {
    if (event.entity_template_id() == KnownETs::DailyTaskAchievementGroup) {
        Setup();
    }
}

// Not filtered by group: a change elsewhere costs one more read and leaves the pill showing the
// same.
void DailyTasksPill::OnTasksChanged() {
    Setup();
}

void DailyTasksPill::OnClicked() {
    WrapErrors(DailyTasksDialog::Display());
}

void DailyTasksPill::Update() {
    // Checked ahead of the ticker, so the pill fills in the frame the service is ready and not at
    // the next tick.
    if (_isWaitingForAchievements && ServiceLocator::Achievements && ServiceLocator::Achievements->IsEnabled()) {
        Setup();
    }
    if (!_updateTimer || !_ticker.Tick()) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (now > _timer) {
        // Past its target the pill asks the tasks again: it counts down to the next set once the group has one, and
        // says that no time is left while a finished set waits for its chest, never keeping the last second it
        // counted.
        const DateTime next = PillTarget(DailyTasks::Read());
        // The old target is kept here, so the next tick asks again until a later one turns up.
        if (next <= now) {
            TimerLabel->SetText(StringUtils::FormatTimeShort(TimeSpan::Zero(), true));
            return;
        }
        _timer = next;
    }
    // Cannot be negative: either the target was not yet past, or it has just been replaced by one
    // later than the same `now`.
    TimerLabel->SetText(StringUtils::FormatTimeShort(_timer - now, true));
}

// The carousel's item

void DailyTasksCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> item) {
    CarouselScrollerItem::Setup(std::move(item));
    _isBusy = false;
    Render();
}

// Leaves the busy flag alone, unlike Setup, so that a redraw by an event does not touch the state
// of a claim.
void DailyTasksCarouselView::Render() {
    const DailyTasksProgress progress = DailyTasks::Read();
    StateSwitch.Set(progress.IsGroupRewardClaimable ? Look::Claim : Look::View);
    TaskProgressText->SetText(DailyTasks::ProgressText(progress));
    if (TaskProgressBar) {
        TaskProgressBar->SetValue(DailyTasks::ProgressFraction(progress.Done, static_cast<int>(progress.Tasks.size())));
    }
}

// The card follows the tasks while it shows: a task done or claimed, or the chest collected, in a dialog over the
// lobby, or the day's next set, is drawn at once, so that the card never offers a chest that is gone.
void DailyTasksCarouselView::OnEnable() {
    if (GameState::Player) {
        // One handler serves both kinds of event, since Render reads everything afresh.
        DailyTasks::Follow(GameState::Player->Events(), this, &DailyTasksCarouselView::OnTasksChanged,
                           &DailyTasksCarouselView::OnTasksChanged);
    }
}

void DailyTasksCarouselView::OnDisable() {
    if (GameState::Player) {
        // Drops all that Follow subscribed in one call, so this needs no change when Follow gains
        // an event.
        GameState::Player->Events().UnsubscribeAll(this);
    }
}

void DailyTasksCarouselView::OnTasksChanged() {
    // The card's own claim draws it once its chest is shut.
    if (!_isBusy && Data) {
        Render();
    }
}

void DailyTasksCarouselView::OnClicked() {
    WrapErrors(DailyTasksDialog::Display());
}

void DailyTasksCarouselView::OnClaimGroupClicked() {
    // Asked of the model at the tap: a chest already collected is not asked for again.
    if (!_isBusy && DailyTasks::Read().IsGroupRewardClaimable) {
        WrapErrors(ClaimGroupReward());
    }
}

Task<> DailyTasksCarouselView::ClaimGroupReward() {
    {
        // The claim raises events that this card follows. With the flag up OnTasksChanged ignores
        // them, so the card does not change behind the open chest.
        const ScopeGuard busy = HoldFlag(_isBusy);
        co_await DailyTasks::ClaimGroupReward();
    }
    // Refreshed after every claim, as the card keeps no countdown to tell whether a new set is
    // due. The flag is down by now, so events from the refresh may draw the card already.
    co_await Achievements().RefreshGroups();
    // The card may have been destroyed while the chest was open or the groups were refreshing.
    if (!IsDestroyed()) {
        Setup(Data);
    }
}

} // namespace glimmer
