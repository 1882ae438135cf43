/*
 * Draws the day's tasks into a fixed set of cells and keeps the headers, bar, chest and countdown
 * in step with the player's record. Show subscribes to task changes and renders, and Render
 * rebuilds the whole view from a fresh DailyTasks::Read. Claims run as coroutines that hold
 * _isBusy, so change events arriving meanwhile are passed over and the claim renders for them at
 * its end. Update drives Tick, which stays idle until the first Render has set the timer.
 */
#include "ui/achievements/DailyTasksDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "game/achievements/AchievementsManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "ui/achievements/AchievementActions.h"
#include "ui/achievements/DailyTaskViews.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr int CountdownParts = 2;
// Shared by the bar's tween and the wait after it, so the progress text changes when the bar
// arrives.
constexpr float BarDuration = 0.5f;

const AchievementsManager& Achievements() {
    return *ServiceLocator::Achievements;
}

std::string Fraction(int done, int total) {
    return fmt::format("{}/{}", FormatGrouped(done), FormatGrouped(total));
}

} // namespace

GLIMMER_SCRIPT(DailyTasksDialog);

void DailyTasksDialog::Show() {
    _bannerSuppressed = MainAdBanner::Suppressed();
    // Both callbacks are the same method, since either kind of change calls for the same full
    // render. They are registered under this, which is the key Close unsubscribes by.
    DailyTasks::Follow(GameState::Player->Events(), this, &DailyTasksDialog::OnTasksChanged,
                       &DailyTasksDialog::OnTasksChanged);
    Render();
}

void DailyTasksDialog::OnTasksChanged() {
    // A claim of the dialog's own renders once its animation is done.
    if (!_isBusy && !IsClosed()) {
        Render();
    }
}

void DailyTasksDialog::Close() {
    // A repeated Close leaves the result and the subscriptions alone and goes straight to the base
    // class and the banner.
    if (!IsClosed()) {
        Result() = true;
        GameState::Player->Events().UnsubscribeAll(this);
    }
    Dialog::Close();
    // Back to whatever held the banner before, rather than simply showing it.
    _bannerSuppressed.Release();
}

bool DailyTasksDialog::SortAchievements(const game::EntityTemplate* a, const game::EntityTemplate* b) {
    const AchievementsManager& achievements = Achievements();
    const bool aClaimable = achievements.IsAchievementTierClaimable(*a);
    const bool bClaimable = achievements.IsAchievementTierClaimable(*b);
    // Claimable is tested before complete, so a finished task with a tier still to claim goes to
    // the top, not the bottom. Two claimable tasks give false both ways round, which makes them
    // equal, as a sort's comparison requires.
    if (aClaimable || bClaimable) {
        return aClaimable && !bClaimable;
    }
    const bool aComplete = achievements.IsAchievementComplete(*a);
    const bool bComplete = achievements.IsAchievementComplete(*b);
    if (aComplete || bComplete) {
        return !aComplete && bComplete;
    }
    // Only tasks in progress get this far. Equal scores compare as equal, and the sort is not
    // stable, so their order among themselves is not fixed.
    return AchievementsManager::GetAchievementState(a->entity_template_id()).score() >
           AchievementsManager::GetAchievementState(b->entity_template_id()).score();
}

// Sorts a copy and leaves the progress as it was read. Render and ClaimDailyTask both list through
// here, so CountDone looks at the same leading tasks in either case.
std::vector<const game::EntityTemplate*> DailyTasksDialog::ListedTasks(const DailyTasksProgress& progress) {
    std::vector<const game::EntityTemplate*> tasks = progress.Tasks;
    std::ranges::sort(tasks, &DailyTasksDialog::SortAchievements);
    return tasks;
}

int DailyTasksDialog::CountDone(const std::vector<const game::EntityTemplate*>& tasks) const {
    // The tasks that get a cell are those counted: one beyond the cells is never done here.
    const std::size_t shown = std::min(tasks.size(), DailyUis.size());
    return static_cast<int>(std::count_if(
        tasks.begin(), tasks.begin() + static_cast<std::ptrdiff_t>(shown), [](const game::EntityTemplate* task) {
            // Complete alone is not enough: a task whose last tier still waits to be claimed does
            // not count until it is collected.
            return Achievements().IsAchievementComplete(*task) && !Achievements().IsAchievementTierClaimable(*task);
        }));
}

void DailyTasksDialog::Render() {
    _isBusy = false;
    const DailyTasksProgress progress = DailyTasks::Read();
    const std::vector<const game::EntityTemplate*> tasks = ListedTasks(progress);
    // The loop runs over the cells rather than the tasks, so that cells without a task are
    // switched off. With 4 cells and 3 tasks, cell 3 is hidden and keeps its former data.
    for (std::size_t index = 0; index < DailyUis.size(); ++index) {
        AchievementUIDaily& cell = *DailyUis[index];
        cell.SetActive(index < tasks.size());
        if (index >= tasks.size()) {
            continue;
        }
        auto data = std::make_shared<AchievementUICellData>();
        data->EntityTemplate = tasks[index];
        data->OnClaim = Guarded(this, &DailyTasksDialog::OnClaimDailyTask);
        data->OnClickAction = Guarded(this, &DailyTasksDialog::OnTaskAction);
        cell.SetAchievement(std::move(data));
        // Cells are visited in sorted order, so done ones sent to the end one after another keep
        // that order: if cells 2 and 3 are done, 2 moves last and then 3 moves behind it.
        if (Achievements().IsAchievementComplete(*tasks[index]) &&
            !Achievements().IsAchievementTierClaimable(*tasks[index])) {
            cell.SetAsLastSibling();
        }
    }
    const int done = CountDone(tasks);
    const int total = static_cast<int>(tasks.size());
    const game::AchievementGroupState* state = progress.Group ? progress.Group->State() : nullptr;
    // Without the total > 0 test an empty list would pass as 0 of 0 done. A missing group or a
    // group without state never offers the chest.
    const bool isChestWaiting = state && total > 0 && done == total && !state->group_reward_claimed();
    TaskClaimState.Set(isChestWaiting ? ClaimState::Claim : ClaimState::NotClaim);
    // With 3 tasks, 0 done shows neither header, 1 or 2 done shows the first, and 3 done shows
    // only the second.
    CompletedHeader->SetActive(done >= 1 && done < total);
    AllCompletedHeader->SetActive(total > 0 && done == total);

    _taskCompletedCount = done;
    _taskCount = total;
    TaskProgressText->SetText(Fraction(done, total));
    TaskProgressBar->SetValue(DailyTasks::ProgressFraction(done, total));

    // The group's own refresh time comes first; the start of the next period stands in when the
    // group, its state or the timestamp is absent.
    _timer = state && state->has_refresh_timestamp() ? ToDateTime(state->refresh_timestamp()) : progress.NextStart;
    _timerSet = true;
    _ticker = Ticker{0.5s};
    ScrollRect->SetScrollPosition(0);
    Tick();
}

void DailyTasksDialog::Update() {
    Tick();
}

void DailyTasksDialog::Tick() {
    // The order matters: the ticker is not advanced until Render has set a time to count to.
    if (!_timerSet || !_ticker.Tick()) {
        return;
    }
    const DateTime now = GameTime::Now();
    // Once the time is reached the container is hidden and the text is left alone, so no negative
    // span is formatted.
    TimerContainer->SetActive(_timer > now);
    if (_timer > now) {
        TimerText->SetText(StringUtils::FormatTime(_timer - now, CountdownParts));
    }
}

void DailyTasksDialog::OnClaimDailyTask(Ref<AchievementUI> cell) {
    if (!_isBusy) {
        WrapErrors(ClaimDailyTask(std::move(cell)));
    }
}

Task<> DailyTasksDialog::ClaimDailyTask(Ref<AchievementUI> cell) {
    {
        // The inner block ends the hold before the Render below. While it lasts, further claims
        // and task actions are ignored.
        const ScopeGuard busy = HoldFlag(_isBusy);
        co_await cell->BeginClaim(DooberXpTo.Get());
        // What the player's record holds now: a refused claim, or one that leaves a tier to go, counts nothing.
        const std::vector<const game::EntityTemplate*> tasks = ListedTasks(DailyTasks::Read());
        _taskCompletedCount = CountDone(tasks);
        _taskCount = static_cast<int>(tasks.size());
        // The tween starts from where the bar stands now, so it moves without a jump.
        const float from = TaskProgressBar->Value();
        const float to = DailyTasks::ProgressFraction(_taskCompletedCount, _taskCount);
        // The tween holds its own reference to the slider and tests it at each step, as the slider
        // may go away before the tween ends.
        Tweens::Value(*TaskProgressBar, from, to, BarDuration, [bar = Ref<Slider>(TaskProgressBar)](float value) {
            if (bar) {
                bar->SetValue(value);
            }
        }).SetEase(Ease::InOutSine);
        co_await DelaySeconds(BarDuration);
        TaskProgressText->SetText(Fraction(_taskCompletedCount, _taskCount));
    }
    // The player may have closed the dialog during the waits above.
    if (!IsClosed()) {
        Render();
    }
}

// The action is taken by value, so the text still belongs to this call after Close.
void DailyTasksDialog::OnTaskAction(std::string clickAction) {
    if (_isBusy || IsClosed()) {
        return;
    }
    // The task's action leads away, to a match or another screen: the dialog gives way to it first.
    Close();
    WrapErrors(AchievementActions::Run(std::move(clickAction)));
}

void DailyTasksDialog::OnClaimGroupClicked() {
    if (!_isBusy) {
        WrapErrors(ClaimGroupReward());
    }
}

Task<> DailyTasksDialog::ClaimGroupReward() {
    {
        const ScopeGuard busy = HoldFlag(_isBusy);
        co_await DailyTasks::ClaimGroupReward();
    }
    // If the countdown ran out by the time the claim returned, the groups are refreshed first, so
    // that the render below does not draw from the expired ones.
    if (_timer <= GameTime::Now()) {
        co_await ServiceLocator::Achievements->RefreshGroups();
    }
    if (!IsClosed()) {
        Render();
    }
}

} // namespace glimmer
