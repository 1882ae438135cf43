#pragma once

#include "common/DateTime.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StateSwitch.h"
#include "ui/achievements/AchievementCells.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

struct DailyTasksProgress;

/// The day's tasks, each with its progress and claim, a bar over those done, the time until new ones, and the gold
/// chest once every task is done. It shows no more tasks than it has cells. A task's button closes it and leads to
/// where the task is played.
class DailyTasksDialog final : public Dialog<NoDialogParams, bool> {
public:
    struct ClaimState : LayoutStates<ClaimState> {
        static constexpr State Claim{"claim"}, NotClaim{"not_claim"};
    };

    static constexpr char Layout[] = "UI/Dialogs/Achievements/DailyTasksDialog";

    /// Answers true once it has closed.
    static Task<bool> Display() { return Open({Layout}, {}, false); }

    void Close() override;

    /// Claimable first, then those in progress, the higher score first, then those done.
    static bool SortAchievements(const game::EntityTemplate* a, const game::EntityTemplate* b);

private:
    void Show() override;
    void Render();
    static std::vector<const game::EntityTemplate*> ListedTasks(const DailyTasksProgress& progress);
    /// How many of the tasks with a cell are done, their tier claimed and none left.
    int CountDone(const std::vector<const game::EntityTemplate*>& tasks) const;
    /// A task scored, claimed, handed out or cleared elsewhere while the dialog is open, as a day's turn does.
    void OnTasksChanged();
    void Update() override;
    void Tick();
    void OnClaimDailyTask(Ref<AchievementUI> cell);
    void OnTaskAction(std::string clickAction);
    void OnClaimGroupClicked();
    Task<> ClaimDailyTask(Ref<AchievementUI> cell);
    Task<> ClaimGroupReward();

    Element<ScrollView> ScrollRect{this, "scrollRect"};
    Element<> DooberXpTo{this, "dooberXpTo"};
    Switch<ClaimState> TaskClaimState{this, "taskClaimState"};
    Element<> TimerContainer{this, "timerContainer"};
    Element<TextLabel> TimerText{this, "timerText"};
    Element<> CompletedHeader{this, "completedHeader"};
    Element<> AllCompletedHeader{this, "allCompletedHeader"};
    Element<TextLabel> TaskProgressText{this, "taskProgressText"};
    Element<Slider> TaskProgressBar{this, "taskProgressBar"};
    Elements<AchievementUIDaily> DailyUis{this, "dailyUis"};
    Tap _claimGroup{this, "claimGroupButton", &DailyTasksDialog::OnClaimGroupClicked};

    bool _timerSet = false;
    DateTime _timer;
    bool _isBusy = false;
    Ticker _ticker{0.5s};
    int _taskCompletedCount = 0;
    int _taskCount = 0;
    ScopeGuard _bannerSuppressed;
};

} // namespace glimmer
