#pragma once

#include "common/DateTime.h"
#include "engine/core/Task.h"
#include "engine/ui/StateSwitch.h"
#include "events/ModelEventBus.h"
#include "ui/achievements/AchievementCells.h"
#include "ui/lobby/Ticker.h"
#include "ui/lobby/carousel/CarouselScroller.h"

namespace game {
class AchievementTierClaimedModelEvent;
class AchievementGroupRewardClaimedModelEvent;
} // namespace game

namespace glimmer {

class AchievementGroup;

/// Where the day's tasks stand, as every view of them reads it.
struct DailyTasksProgress {
    /// None while the group's requirements fail.
    const AchievementGroup* Group = nullptr;
    std::vector<const game::EntityTemplate*> Tasks;
    /// Complete, with nothing left to claim.
    int Done = 0;
    /// With a tier to claim.
    int Claimable = 0;
    /// Every task of a set is done and the chest is still shut. An empty set, as in the cooldown, has earned nothing.
    bool IsGroupRewardClaimable = false;
    /// When the set changes next; now when the group is absent.
    DateTime NextStart;
};

namespace DailyTasks {
DailyTasksProgress Read();
/// Claims the chest of the day's tasks and opens it, gold. Answers whether it paid.
Task<bool> ClaimGroupReward();
/// "2/3", as far as the tasks are done.
std::string ProgressText(const DailyTasksProgress& progress);
float ProgressFraction(int done, int total);

/// Has the owner hear of what changes the tasks that it shows: `onScored` of a score or its reset, `onChanged` of a
/// claim of a tier
/// or of the chest, and of a set that the group hands out or empties for its cooldown. `UnsubscribeAll` ends it.
template <class Owner>
void Follow(ModelEventBus& events, Owner* owner, void (Owner::*onScored)(), void (Owner::*onChanged)()) {
    events.Subscribe<game::AchievementScoredModelEvent>(owner, onScored);
    events.Subscribe<game::AchievementScoreResetModelEvent>(owner, onScored);
    events.Subscribe<game::AchievementTierClaimedModelEvent>(owner, onChanged);
    events.Subscribe<game::AchievementGroupRewardClaimedModelEvent>(owner, onChanged);
    events.Subscribe<game::GroupAchievementActivatedModelEvent>(owner, onChanged);
    events.Subscribe<game::GroupAchievementClearedModelEvent>(owner, onChanged);
}
} // namespace DailyTasks

/// The daily goals' cell of the achievements list: one goal of each of the two groups, and the time until new ones.
class AchievementUIDailyContainer final : public BaseScrollerCellView<AchievementUICellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    DateTime NextAchievementStartTime() const { return _timer; }
    bool HasActiveAchievement() const { return _hasActiveAchievement; }
    /// The views of the goals, one for each group of the day.
    const Elements<AchievementUIDaily>& GoalViews() const { return DailyUis; }

private:
    void Update() override;
    void RefreshCountdown();

    Element<TextLabel> TimeLeftText{this, "timeLeftText"};
    Element<TextLabel> TimeTillNextText{this, "timeTillNextText", Presence::Optional};
    Elements<AchievementUIDaily> DailyUis{this, "dailyUis"};
    bool _timerSet = false;
    DateTime _timer;
    bool _hasActiveAchievement = false;
};

/// The daily tasks' cell of the achievements list: how many are done, the chest when all are, and the way in.
class AchievementUIDailyTaskContainer final : public BaseScrollerCellView<AchievementUICellData> {
public:
    struct Button : LayoutStates<Button> {
        static constexpr State Claim{"claim"}, View{"view"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    DateTime NextAchievementStartTime() const { return _timer; }

private:
    void Update() override;
    void RefreshCountdown();
    void OnOpenTasksDialog();
    void OnClaimGroupClicked();
    Task<> OpenTasksDialogAsync();
    Task<> ClaimGroupReward();

    Element<TextLabel> TimeLeftText{this, "timeLeftText"};
    Element<TextLabel> TimeTillNextText{this, "timeTillNextText", Presence::Optional};
    Switch<Button> ButtonSwitch{this, "buttonSwitch"};
    Element<Slider> TaskProgressBar{this, "taskProgressBar", Presence::Optional};
    Element<TextLabel> TaskProgressText{this, "taskProgressText"};
    Element<> BadgeContainer{this, "badgeContainer"};
    Element<TextLabel> BadgeLabel{this, "badgeLabel"};
    Tap _view{this, "viewButton", &AchievementUIDailyTaskContainer::OnOpenTasksDialog};
    Tap _claim{this, "claimButton", &AchievementUIDailyTaskContainer::OnClaimGroupClicked};
    bool _timerSet = false;
    DateTime _timer;
    bool _isBusy = false;
};

/// The home tab's pill of the daily tasks: a badge for what can be claimed, the time left, and the way in.
class DailyTasksPill final : public Behaviour {
public:
    void Setup();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Subscribe();
    void Unsubscribe();
    void OnAchievementClaimed(const game::AchievementTierClaimedModelEvent& event);
    void OnAchievementGroupClaimed(const game::AchievementGroupRewardClaimedModelEvent& event);
    /// A group has handed out its next set, or emptied its set for the cooldown, or a task has scored.
    void OnTasksChanged();
    void OnClicked();

    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Element<> BadgeContainer{this, "badgeContainer"};
    Element<TextLabel> BadgeLabel{this, "badgeLabel"};
    Tap _pill{this, "pillButton", &DailyTasksPill::OnClicked};
    bool _updateTimer = false;
    DateTime _timer;
    Ticker _ticker{0.5s};
    /// Set up before the achievements were ready, it counted nothing yet.
    bool _isWaitingForAchievements = false;
};

/// The lobby carousel's item of the daily tasks: how many are done, and the chest once all are.
class DailyTasksCarouselView final : public CarouselScrollerItem {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Claim{"claim"}, View{"view"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> item) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Render();
    void OnTasksChanged();
    void OnClicked();
    void OnClaimGroupClicked();
    Task<> ClaimGroupReward();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<Slider> TaskProgressBar{this, "taskProgressBar", Presence::Optional};
    Element<TextLabel> TaskProgressText{this, "taskProgressText"};
    Tap _view{this, "viewButton", &DailyTasksCarouselView::OnClicked};
    Tap _claim{this, "claimButton", &DailyTasksCarouselView::OnClaimGroupClicked};
    bool _isBusy = false;
};

} // namespace glimmer
