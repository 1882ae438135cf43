#include "base/GameTime.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/DailyTasks.h"
#include "support/game/Duels.h"
#include "support/game/Rewards.h"
#include "ui/achievements/AchievementDialogs.h"
#include "ui/achievements/DailyTasksDialog.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer::test {
namespace {

constexpr int FirstPlainAchievement = 609'001;

/// A player well into the game, whose achievements, daily goals and daily tasks are out.
class AchievementsGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "has_seen_achievements_tutorial": 1, "has_seen_achievements_new_feature": 1}})");
    }

    /// One task to claim and one done; a daily goal and a plain achievement to claim.
    void StartWithProgress() {
        Start();
        WaitForDailyGroups();
        const std::vector<int> tasks = ActiveDailyTasks();
        ReachTier(tasks.at(0));
        FinishAchievement(tasks.at(1));
        ReachTier(ActiveDailyGoal(KnownETs::AchievementGroupDaily));
        ReachTier(FirstPlainAchievement);
        RunFor(1s);
    }
};

TEST_F(AchievementsGallery, AchievementsTabContent) {
    StartWithProgress();
    TapOn("achievementsTabButton");
    RunFor(1.5s);
    Picture("top");
    WrapErrors(AchievementsTutorialDialog::Display());
}

TEST_F(AchievementsGallery, AchievementsTabContentInASeason) {
    // 5 January, while last December's season runs, its first chest ready to open.
    constexpr int Winter = 611'001;
    GivePlayer(R"({"flags": {"e_seasonal_winter_year": 2026}})");
    Jump(Seconds((DateTime::Utc(2027, 1, 5, 12) - DateTime::UtcNow()).TotalSeconds()));
    Start();
    // The save was made months before; the game renews its session.
    static_cast<void>(TookError("A session token for active account 1 was not found or was expired"));
    (*Record().mutable_achievement_states())[Winter].set_score(3);
    WaitForDailyGroups();
    TapOn("achievementsTabButton");
}

TEST_F(AchievementsGallery, AchievementsDialog) {
    StartWithProgress();
    WrapErrors(AchievementsDialog::Display());
}

TEST_F(AchievementsGallery, DailyTasksDialog) {
    StartWithProgress();
    WrapErrors(DailyTasksDialog::Display());
    RunFor(1.5s);
    Picture("in-progress");
    TapOn("closeButton");
    for (const int task : ActiveDailyTasks()) {
        FinishAchievement(task);
    }
    WrapErrors(DailyTasksDialog::Display());
}

TEST_F(AchievementsGallery, DailyTasksPill) {
    StartWithProgress();
}

// Every task done past the set's end: the set waits for its chest, and the pill has no time left.
TEST_F(AchievementsGallery, DailyTasksPillRunOut) {
    UseContent({R"({"entityTemplateId": "e_achievement_group_daily_tasks", "components": {"achievementGroup":
        {"skipRefreshIfClaimable": true}}})"});
    Start();
    WaitForDailyGroups();
    for (const int task : ActiveDailyTasks()) {
        FinishAchievement(task);
    }
    const game::AchievementGroupState& tasks =
        Record().achievement_group_states().at(KnownETs::DailyTaskAchievementGroup);
    Jump(Seconds(ToUnixSeconds(ToDateTime(tasks.refresh_timestamp())) - ToUnixSeconds(GameTime::Now()) + 60));
    RunFor(1s);
}

TEST_F(AchievementsGallery, DailyTasksCarouselView) {
    SetVariant("carousel", 1);
    Start();
    WaitForDailyGroups();
    for (const int task : ActiveDailyTasks()) {
        FinishAchievement(task);
    }
    Relaunch();
    WaitForDailyGroups();
}

TEST_F(AchievementsGallery, AchievementUIDailyContainer) {
    // The second group of daily goals does not run for this player: its slot waits as in a cooldown.
    UseContent({R"({"entityTemplateId": "e_achievement_group_daily2", "components": {"achievementGroup":
        {"requirements": [{"requirementType": "Unachieveable"}]}}})"});
    StartWithProgress();
    TapOn("achievementsTabButton");
}

TEST_F(AchievementsGallery, MatchEndOverlayWithDailyGoals) {
    Start();
    WaitForDailyGroups();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    FinishDuel(id);
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    overlay.Display(Duel(id), std::nullopt);
    RunFor(3s);
    // The win-streak ladder comes first.
    TapOn("continueButton");
    RunFor(3s);
}

TEST_F(Gallery, AchievementsTutorialDialog) {
    WrapErrors(AchievementsTutorialDialog::Display());
}

TEST_F(Gallery, AchievementsNewFeatureDialog) {
    WrapErrors(AchievementsNewFeatureDialog::Display());
}

} // namespace
} // namespace glimmer::test
