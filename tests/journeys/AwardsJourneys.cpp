#include "base/GameTime.h"
#include "commands/achievements/AchievementCommands.h"
#include "commands/achievements/AchievementGroupCommands.h"
#include "common/Culture.h"
#include "common/ProtoContainers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/TurnProgressChestManager.h"
#include "game/achievements/AchievementsManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/StandIn.h"
#include "platform/ads/DesktopAdMediation.h"
#include "simulation/Enqueue.h"
#include "support/game/Achievements.h"
#include "support/game/DailyTasks.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "support/game/Swipes.h"
#include "support/game/TestContent.h"
#include "support/game/Videos.h"
#include "ui/achievements/AchievementCells.h"
#include "ui/achievements/AchievementDialogs.h"
#include "ui/achievements/AchievementsTabContent.h"
#include "ui/achievements/AchievementsUI.h"
#include "ui/achievements/DailyTasksDialog.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer::test {
namespace {

using namespace testing;

/// A player well into the game, who has seen how achievements work.
class AwardsJourney : public JourneyTest {
protected:
    AwardsJourney() {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "has_seen_achievements_tutorial": 1, "has_seen_achievements_new_feature": 1}})");
    }

    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    /// Finishes a new duel against a bot and shows its end, which has no rewards to collect.
    static MatchEndOverlay& ShowTheEndOfANewDuel() {
        SkipFirstTimeMatches();
        const std::string id = StartBotDuel();
        FinishDuel(id);
        auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
        overlay.Display(Duel(id), std::nullopt);
        return overlay;
    }
    static int Balance(int etid) { return Player().GetResourceValue(etid, GameTime::Now()); }
    static const game::AchievementGroupState& Tasks() {
        return Record().achievement_group_states().at(KnownETs::DailyTaskAchievementGroup);
    }
    static std::string StateOf(std::string_view path) { return WaitFor(path).GetComponent<StateSwitch>()->State(); }
    static std::string Locked(std::string_view feature) {
        return fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements":
            {{"unlock": [{{"requirementType": "Unachieveable"}}]}}}}}}}})",
                           feature);
    }
    /// Two achievements, the first two of the list (as near their goal as any, and first by their order), whose buttons
    /// lead to the tiles and to a match; no daily goals or tasks above them.
    void UseTwoAchievementsWithButtons() {
        constexpr int Collector = 609'992;
        constexpr int Starter = 609'993;
        UseContent({AchievementContent(Collector, "BuyTile", {1}, R"("presentation": {"clickAction": "tiles_tab",
                    "clickActionDisplay": {"sheet": "General", "key": "tab_tiles"}, "displayOrder": -2})"),
                    AchievementContent(Starter, "StartMatch", {1}, R"("presentation": {"clickAction": "play_match",
                    "displayOrder": -1})"),
                    Locked("e_feature_daily_goals"), Locked("e_feature_daily_tasks")});
    }
    /// Starts the game and answers the day's three tasks once they are handed out.
    std::vector<int> StartWithTheDaysTasks() {
        Start();
        WaitForDailyGroups();
        std::vector<int> tasks = ActiveDailyTasks();
        EXPECT_THAT(tasks, SizeIs(3));
        return tasks;
    }
    /// As `StartWithTheDaysTasks`, with each of the tasks then done, so that the set's chest waits.
    void StartWithTheDaysTasksDone() {
        for (const int task : StartWithTheDaysTasks()) {
            FinishAchievement(task);
        }
    }
    /// The number a badge shows, 0 while it is hidden.
    static int BadgeCount(std::string_view container, std::string_view label) {
        return IsShowing(container) ? std::stoi(TextOf(label)) : 0;
    }
    static void OpenAwardsTab() {
        TapOn("achievementsTabButton");
        RunFor(1s);
    }
    /// The cell of the list that shows this achievement.
    static Ref<GameObject> CellOf(int etid) {
        for (const Ref<GameObject>& shown : FindAll("achievementUITemplate")) {
            const Ref<AchievementUI> view = shown->GetComponentInChildren<AchievementUI>();
            if (view && view->Achievement() && view->Achievement()->entity_template_id() == etid) {
                return shown;
            }
        }
        throw std::runtime_error(fmt::format("No cell shows the achievement {}", etid));
    }
    /// Two ten-hour slots of tasks, then four hours of cooldown; the game starts 50,000 s into the first cycle, whose
    /// start this answers in Unix seconds.
    int64_t UseTaskGrid(bool skipRefreshIfClaimable = false) {
        const int64_t start = ToUnixSeconds(DateTime::Utc(2026, 3, 11, 12)) - 50'000;
        UseContent({fmt::format(R"({{"entityTemplateId": "e_achievement_group_daily_tasks", "components": {{
            "achievementGroup": {{"startTimestamp": {}, "groupDuration": 72000, "groupCooldown": 14400,
                                  "achievementDuration": 36000, "skipRefreshIfClaimable": {}}}}}}})",
                                start, skipRefreshIfClaimable)});
        return start;
    }
};

// The open dialog follows its tasks: one scored and finished elsewhere meanwhile shows as done and counted.
TEST_F(AwardsJourney, TheTasksDialogFollowsItsTasksWhileItIsOpen) {
    Start();
    WaitForDailyGroups();
    const std::vector<int> tasks = ActiveDailyTasks();
    ASSERT_THAT(tasks, SizeIs(3));
    WrapErrors(DailyTasksDialog::Display());
    WaitFor("DailyTasksDialog");
    RunFor(1s);
    ASSERT_EQ(TextOf("DailyTasksDialog/taskProgressText"), "0/3");

    FinishAchievement(tasks[0]);
    RunFor(1s);
    EXPECT_EQ(TextOf("DailyTasksDialog/taskProgressText"), "1/3");
    EXPECT_TRUE(IsShowing("DailyTasksDialog/completedHeader"));
}

// The tasks' bar counts what the player's record holds after a claim: a task that has a tier left to go when its
// first is claimed is not done, and the bar neither moves nor reads one more, where it rose by one for any claim.
TEST_F(AwardsJourney, ATaskClaimThatLeavesATierToGoDoesNotRaiseTheTasksBar) {
    const std::vector<int> tasks = StartWithTheDaysTasks();
    const std::string tier =
        R"({"goals": [{"score": 1, "rewards": [{"grantType": "ResourceGrant", "grantSubjectId": "e_resource_coins",
            "grantAmount": 10}]}]})";
    TestContent::Apply(
        Player().Templates(),
        {fmt::format(R"({{"entityTemplateId": {}, "components": {{"achievement": {{"tiers": [{}, {}]}}}}}})", tasks[0],
                     tier, tier)});
    ReachTier(tasks[0]);
    WrapErrors(DailyTasksDialog::Display());
    WaitFor("DailyTasksDialog");
    RunFor(1s);
    ASSERT_EQ(TextOf("DailyTasksDialog/taskProgressText"), "0/3");
    const Ref<Slider> bar = Find("DailyTasksDialog/taskProgressBar")->GetComponent<Slider>();

    TapOn("DailyTasksDialog/firstTask/claimButton");
    ASSERT_TRUE(RunUntil([&] { return AchievementsManager::GetAchievementState(tasks[0]).tier_index() == 1; }));
    if (RunUntil([] { return IsShowing("ChestOverlayDialog"); }, 2s)) {
        TapOn("chestOverlay/collectButton");
    }
    float highest = 0;
    (void)RunUntil(
        [&] {
            highest = std::max(highest, bar->Value());
            return false;
        },
        2s);
    EXPECT_EQ(highest, 0) << "the bar rose for a task that is not done";
    EXPECT_EQ(TextOf("DailyTasksDialog/taskProgressText"), "0/3");
    EXPECT_FALSE(IsShowing("DailyTasksDialog/completedHeader"));
}

// The tasks' dialog lists a task to claim first, then those in progress by their score, the higher first, and those
// done last, whatever the order of the set.
TEST_F(AwardsJourney, TheTasksDialogListsATaskToClaimFirstThenTheHigherScoreAndThoseDoneLast) {
    Start();
    WaitForDailyGroups();
    const std::vector<int> tasks = ActiveDailyTasks();
    ASSERT_THAT(tasks, SizeIs(3));
    FinishAchievement(tasks[0]);
    // The last task of the set takes two to reach its goal, the middle one one.
    Await(Enqueue(ScoreAchievementCommand::Create({.EntityTemplateId = tasks[2], .Score = 1})));
    ASSERT_FALSE(ServiceLocator::Achievements->IsAchievementTierClaimable(Player().RequireEntityTemplate(tasks[2])));
    const auto listed = [] {
        std::vector<int> order;
        for (const Ref<GameObject>& cell : FindAll("DailyTasksDialog/AchievementUIDaily")) {
            order.push_back(cell->GetComponent<AchievementUIDaily>()->Achievement()->entity_template_id());
        }
        return order;
    };
    WrapErrors(DailyTasksDialog::Display());
    WaitFor("DailyTasksDialog");
    RunFor(1s);
    EXPECT_THAT(listed(), ElementsAre(tasks[2], tasks[1], tasks[0]));
    EXPECT_TRUE(IsShowing("DailyTasksDialog/completedHeader"));
    EXPECT_EQ(TextOf("DailyTasksDialog/taskProgressText"), "1/3");

    ReachTier(tasks[1]);
    RunFor(1s);
    EXPECT_THAT(listed(), ElementsAre(tasks[1], tasks[2], tasks[0]));
}

TEST_F(AwardsJourney, TwoTasksDoneAndOneToClaimThenTheGoldChestPaysOnce) {
    Start();
    WaitForDailyGroups();
    const std::vector<int> tasks = ActiveDailyTasks();
    ASSERT_THAT(tasks, SizeIs(3));
    FinishAchievement(tasks[0]);
    FinishAchievement(tasks[1]);
    ReachTier(tasks[2]);

    OpenAwardsTab();
    EXPECT_EQ(TextOf("achievementDailyTaskUITemplate/taskProgressText"), "2/3");
    EXPECT_EQ(TextOf("achievementDailyTaskUITemplate/badgeContainer/label"), "1");
    EXPECT_EQ(StateOf("achievementDailyTaskUITemplate/buttonSwitch"), "view");
    // Back home, the pill counts the task to claim.
    TapOn("homeTabButton");
    EXPECT_EQ(TextOf("dailyTasksPill/badgeContainer/label"), "1");
    OpenAwardsTab();

    // The last task is claimed in the tasks' dialog, and its rewards fly to the bar.
    TapOn("achievementDailyTaskUITemplate/viewButton");
    WaitFor("DailyTasksDialog");
    // The dialog has a cell for each task of a set.
    EXPECT_THAT(FindAll("DailyTasksDialog/AchievementUIDaily"), SizeIs(3));
    EXPECT_EQ(StateOf("DailyTasksDialog/taskClaimState"), "not_claim");
    const int coinsBeforeTask = Balance(KnownETs::ResourceTileUpgrade);
    TapOn("DailyTasksDialog/firstTask/claimButton");
    ASSERT_TRUE(RunUntil([] { return FindView<Doober>() != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return StateOf("DailyTasksDialog/taskClaimState") == "claim"; }));
    EXPECT_EQ(TextOf("DailyTasksDialog/taskProgressText"), "3/3");
    const int taskCoins = Balance(KnownETs::ResourceTileUpgrade) - coinsBeforeTask;
    EXPECT_GT(taskCoins, 0);
    EXPECT_THAT(_stats.Of(StatsAction::achievements_claim), SizeIs(3));

    // The set is done: the gold chest pays the group's reward.
    const int gems = Balance(KnownETs::Coins);
    const int coins = Balance(KnownETs::ResourceTileUpgrade);
    TapOn("DailyTasksDialog/claimGroupButton");
    WaitFor("ChestOverlayDialog");
    EXPECT_EQ(StateOf("ChestOverlayDialog/chestSwitch"), "gold");
    TapOn("chestOverlay/collectButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ChestOverlayDialog"); }));
    EXPECT_EQ(Balance(KnownETs::Coins) - gems, 10);
    EXPECT_EQ(Balance(KnownETs::ResourceTileUpgrade) - coins, 150);
    EXPECT_TRUE(Tasks().group_reward_claimed());
    EXPECT_EQ(StateOf("DailyTasksDialog/taskClaimState"), "not_claim");

    // Closed, the container and the pill have nothing more to offer.
    TapOn("DailyTasksDialog/closeButton");
    RunFor(1s);
    EXPECT_EQ(StateOf("achievementDailyTaskUITemplate/buttonSwitch"), "view");
    EXPECT_FALSE(IsShowing("achievementDailyTaskUITemplate/badgeContainer"));
    TapOn("homeTabButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("dailyTasksPill/badgeContainer"));
}

// The gold chest that opens for a finished set shows what is kept: a crash a moment after it opens neither offers the
// set's reward again nor pays it twice.
TEST_F(AwardsJourney, TheGoldChestOfAFinishedSetIsKeptThroughAKillAsItOpens) {
    StartWithTheDaysTasksDone();
    WrapErrors(DailyTasksDialog::Display());
    WaitFor("DailyTasksDialog");
    RunFor(1s);
    const int gems = Balance(KnownETs::Coins);
    SaveASecondAgo();
    TapOn("DailyTasksDialog/claimGroupButton");
    WaitFor("ChestOverlayDialog");
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    EXPECT_TRUE(Tasks().group_reward_claimed());
    EXPECT_EQ(Balance(KnownETs::Coins) - gems, 10) << "paid once";
}

// The carousel's card follows the tasks while it shows: the gold chest collected in the tasks' dialog over it is not
// offered again, where its claim button stayed and a tap asked for a chest already paid.
TEST_F(AwardsJourney, TheCarouselsCardFollowsTheGoldChestCollectedInTheDialogOverIt) {
    StartWithTheDaysTasksDone();
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    const Ref<GameObject> card = SwipeToTheCarouselsCard("DailyTasksCarouselView");
    ASSERT_TRUE(card);
    ASSERT_EQ(Find("stateSwitch", *card)->GetComponent<StateSwitch>()->State(), "claim");

    TapOn(*Find("viewButton", *card));
    TapOn("DailyTasksDialog/claimGroupButton");
    TapOn("chestOverlay/collectButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ChestOverlayDialog"); }));
    TapOn("DailyTasksDialog/closeButton");
    RunFor(1s);
    ASSERT_TRUE(Tasks().group_reward_claimed());
    ASSERT_TRUE(card);
    EXPECT_EQ(Find("stateSwitch", *card)->GetComponent<StateSwitch>()->State(), "view");
    EXPECT_FALSE(Find("claimButton", *card)) << "no button asks for the chest again";
}

// A daily goal collected in the achievements dialog, over the lobby's tab or away from it, is collected on the tab
// too: it offers nothing more to collect.
TEST_F(AwardsJourney, ADailyGoalCollectedInTheDialogIsCollectedOnTheTab) {
    Start();
    WaitForDailyGroups();
    const struct {
        int Group;
        const char* Cell;
        bool IsTabUnder;
    } cases[] = {{KnownETs::AchievementGroupDaily, "firstGoal", true},
                 {KnownETs::AchievementGroupDaily2, "secondGoal", false}};
    for (const auto& [group, cell, isTabUnder] : cases) {
        SCOPED_TRACE(cell);
        const std::string tabGoal = fmt::format("achievementsTab/achievementDailyUITemplate/{}/claimButton", cell);
        const std::string dialogGoal =
            fmt::format("AchievementsDialog/achievementDailyUITemplate/{}/claimButton", cell);
        ReachTier(ActiveDailyGoal(group));
        OpenAwardsTab();
        ASSERT_TRUE(IsShowing(tabGoal));
        if (!isTabUnder) {
            TapOn("homeTabButton");
            RunFor(1s);
        }
        WrapErrors(AchievementsDialog::Display());
        TapOn(dialogGoal);
        WaitFor("ChestOverlayDialog");
        TapOn("chestOverlay/collectButton");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("ChestOverlayDialog"); }));
        RunFor(1s);
        EXPECT_FALSE(IsShowing(dialogGoal));
        TapOn("AchievementsDialog/header/back");
        RunFor(1s);
        OpenAwardsTab();
        EXPECT_FALSE(IsShowing(tabGoal));
    }
}

// The claim of a daily goal is kept before attribution hears of it: a crash a moment after the claim neither offers
// the goal again nor has it collected and reported a second time.
TEST_F(AwardsJourney, ADailyGoalClaimedAMomentBeforeACrashStaysClaimed) {
    Start();
    WaitForDailyGroups();
    const int goal = ActiveDailyGoal(KnownETs::AchievementGroupDaily);
    ReachTier(goal);
    const int claimedTier = AchievementsManager::GetAchievementState(goal).tier_index();
    OpenAwardsTab();
    SaveASecondAgo();
    TapOn("achievementsTab/achievementDailyUITemplate/firstGoal/claimButton");
    WaitFor("ChestOverlayDialog");
    const int gems = Balance(KnownETs::Coins);
    KillAMillisecondLater();

    Start();
    WaitForDailyGroups();
    EXPECT_EQ(AchievementsManager::GetAchievementState(goal).tier_index(), claimedTier + 1);
    EXPECT_EQ(Balance(KnownETs::Coins), gems);
    EXPECT_FALSE(ServiceLocator::Achievements->IsAchievementTierClaimable(*Player().GetEntityTemplateById(goal)));
}

TEST_F(AwardsJourney, TheTasksChangeOnTheirGridAndPauseForTheCooldown) {
    const int64_t start = UseTaskGrid();
    const auto refreshTime = [] { return ToUnixSeconds(ToDateTime(Tasks().refresh_timestamp())); };
    Start();
    WaitForDailyGroups();
    ASSERT_NEAR(ToUnixSeconds(GameTime::Now()) - start, 50'000, 60);
    EXPECT_EQ(refreshTime(), start + 72'001);
    const std::vector<int> first = ActiveDailyTasks();

    Jump(Seconds(start + 72'001 - ToUnixSeconds(GameTime::Now())));
    ASSERT_TRUE(RunUntil([] { return ActiveDailyTasks().empty(); }));
    EXPECT_EQ(refreshTime(), start + 86'400);
    OpenAwardsTab();
    // An empty set has earned no chest.
    EXPECT_EQ(TextOf("achievementDailyTaskUITemplate/taskProgressText"), "0/0");
    EXPECT_EQ(StateOf("achievementDailyTaskUITemplate/buttonSwitch"), "view");

    Jump(Seconds(start + 86'400 - ToUnixSeconds(GameTime::Now())));
    ASSERT_TRUE(RunUntil([] { return !ActiveDailyTasks().empty(); }));
    EXPECT_EQ(refreshTime(), start + 122'401);
    EXPECT_THAT(ActiveDailyTasks(), SizeIs(3));
    // None of the first set comes back before it has rested.
    for (const int task : ActiveDailyTasks()) {
        EXPECT_THAT(first, Not(Contains(task)));
    }
}

// While the home tab shows, the pill follows the set as it changes under it: the task left to claim goes with its
// set, and the countdown runs on to the next set.
TEST_F(AwardsJourney, ThePillOfTheHomeTabFollowsTheSetThatChangesUnderIt) {
    const int64_t start = UseTaskGrid();
    Start();
    WaitForDailyGroups();
    ReachTier(ActiveDailyTasks()[0]);
    OpenAwardsTab();
    TapOn("homeTabButton");
    ASSERT_EQ(TextOf("dailyTasksPill/badgeContainer/label"), "1");

    Jump(Seconds(start + 72'001 - ToUnixSeconds(GameTime::Now())));
    ASSERT_TRUE(RunUntil([] { return ActiveDailyTasks().empty(); }));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("dailyTasksPill/badgeContainer")) << "the task to claim went with its set";
    EXPECT_EQ(TextOf("dailyTasksPill/timerLabel"), "3h, 59m") << "on to the next set, four hours on";
}

// A finished set waits for its chest past its end: the pill, left showing, says that no time is left and keeps
// counting the chest, where it stood at the last second it had counted.
TEST_F(AwardsJourney, ThePillRunsOutWhileAFinishedSetWaitsForItsChest) {
    const int64_t start = UseTaskGrid(true);
    Start();
    WaitForDailyGroups();
    for (const int task : ActiveDailyTasks()) {
        FinishAchievement(task);
    }
    OpenAwardsTab();
    TapOn("homeTabButton");
    ASSERT_EQ(TextOf("dailyTasksPill/badgeContainer/label"), "1") << "the chest";

    Jump(Seconds(start + 72'001 - 30 - ToUnixSeconds(GameTime::Now())));
    RunFor(1s);
    ASSERT_THAT(TextOf("dailyTasksPill/timerLabel"), testing::EndsWith("s"));
    ASSERT_NE(TextOf("dailyTasksPill/timerLabel"), "0s");

    Jump(60s);
    RunFor(1s);
    EXPECT_THAT(ActiveDailyTasks(), SizeIs(3)) << "the set waits for its chest";
    EXPECT_EQ(TextOf("dailyTasksPill/timerLabel"), "0s");
    EXPECT_EQ(TextOf("dailyTasksPill/badgeContainer/label"), "1");

    // The chest collected, the set goes for the cooldown and the pill counts down to the next one.
    const int gems = Balance(KnownETs::Coins);
    TapOn("dailyTasksPill/pillButton");
    TapOn("DailyTasksDialog/claimGroupButton");
    WaitFor("ChestOverlayDialog");
    TapOn("chestOverlay/collectButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ChestOverlayDialog"); }));
    EXPECT_EQ(Balance(KnownETs::Coins) - gems, 10);
    TapOn("DailyTasksDialog/closeButton");
    ASSERT_TRUE(RunUntil([] { return ActiveDailyTasks().empty(); }));
    RunFor(1s);
    EXPECT_EQ(TextOf("dailyTasksPill/timerLabel"), "3h, 59m");
    EXPECT_FALSE(IsShowing("dailyTasksPill/badgeContainer"));
}

// The awards tab, and the achievements dialog over it, follow the set of tasks as it changes while they show.
TEST_F(AwardsJourney, TheTabAndTheDialogFollowTheSetThatChangesWhileTheyShow) {
    const int64_t start = UseTaskGrid();
    Start();
    WaitForDailyGroups();
    OpenAwardsTab();
    WrapErrors(AchievementsDialog::Display());
    WaitFor("AchievementsDialog");
    RunFor(1s);
    const auto progressTexts = [] {
        std::vector<std::string> texts;
        for (const Ref<GameObject>& label : FindAll("achievementDailyTaskUITemplate/taskProgressText")) {
            texts.push_back(label->GetComponent<TextLabel>()->Text());
        }
        return texts;
    };
    ASSERT_THAT(progressTexts(), ElementsAre("0/3", "0/3")) << "the tab's and the dialog's";

    Jump(Seconds(start + 72'001 - ToUnixSeconds(GameTime::Now())));
    ASSERT_TRUE(RunUntil([] { return ActiveDailyTasks().empty(); }));
    RunFor(1s);
    EXPECT_THAT(progressTexts(), ElementsAre("0/0", "0/0")) << "the set is put aside for the cooldown";
}

TEST_F(AwardsJourney, ATierClaimedInTheTabTakesItsGoalOffTheScoreAndFliesToTheCounter) {
    constexpr int Climber = 609'990;
    UseContent({AchievementContent(Climber, "Swap", {5, 10}, R"("tierReset": true)")});
    Start();
    WaitForDailyGroups();
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Climber, .Score = 12}));
    const AchievementsManager& achievements = *ServiceLocator::Achievements;
    const game::EntityTemplate& et = Player().RequireEntityTemplate(Climber);
    ASSERT_TRUE(achievements.IsAchievementTierClaimable(et));
    const int gems = Balance(KnownETs::Coins);

    OpenAwardsTab();
    TapOn("achievementUITemplate/claimButton");
    ASSERT_TRUE(RunUntil([] { return FindView<Doober>() != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return FindView<Doober>() == nullptr; }));

    const game::AchievementState& state = AchievementsManager::GetAchievementState(Climber);
    EXPECT_EQ(state.score(), 7);
    EXPECT_EQ(state.tier_index(), 1);
    EXPECT_FALSE(achievements.IsAchievementTierClaimable(et));
    EXPECT_EQ(achievements.GetMaxClaimableTierIndex(et), 0);
    EXPECT_EQ(Balance(KnownETs::Coins) - gems, 10);
    ASSERT_THAT(_stats.Of(StatsAction::achievements_claim), SizeIs(1));
    EXPECT_EQ(_stats.Of(StatsAction::achievements_claim)[0].at(StatsProp::achievement_milestone), StatValue(0));
}

TEST_F(AwardsJourney, AClaimTappedWhileAnotherPlaysIsDroppedNotQueued) {
    constexpr int Climber = 609'990;
    constexpr int Hopper = 609'991;
    // Without the daily cells, both lie at the top of the list.
    UseContent({AchievementContent(Climber, "Swap", {5, 10}, R"("tierReset": true)"),
                AchievementContent(Hopper, "Swap", {1}), Locked("e_feature_daily_goals"),
                Locked("e_feature_daily_tasks")});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Climber, .Score = 12}));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Hopper, .Score = 1}));
    OpenAwardsTab();
    // The one with more to spare comes first.
    const std::vector<Ref<GameObject>> claims = FindAll("achievementUITemplate/claimButton");
    ASSERT_THAT(claims, SizeIs(2));

    TapOn(*claims[0]);
    ASSERT_TRUE(RunUntil([] { return FindView<Doober>() != nullptr; }));
    TapOn(*claims[1]);
    ASSERT_TRUE(RunUntil([] { return FindView<Doober>() == nullptr; }));
    RunFor(2s);

    EXPECT_EQ(AchievementsManager::GetAchievementState(Climber).tier_index(), 1);
    EXPECT_EQ(AchievementsManager::GetAchievementState(Hopper).tier_index(), 0);
    EXPECT_THAT(_stats.Of(StatsAction::achievements_claim), SizeIs(1));
}

// The tab's badge counts the tiers to claim and the new group tasks, the bar's button the tiers alone; the tab's went
// stale until another tab was opened.
TEST_F(AwardsJourney, TheTabsBadgeFollowsEachScoreAndClaimWhileItsTabStaysOpen) {
    constexpr int Climber = 609'990;
    constexpr int Hopper = 609'991;
    UseContent({AchievementContent(Climber, "Swap", {5}), AchievementContent(Hopper, "Swap", {1}),
                Locked("e_feature_daily_goals"), Locked("e_feature_daily_tasks")});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    const auto tab = [] {
        RunFor(0.5s);
        return IsShowing("achievementsTabButton/badgeContainer") ? std::stoi(TextOf("achievementsTabButton/badgeText"))
                                                                 : 0;
    };
    const auto bar = [] {
        return IsShowing("AchievementsHUDButton/badge") ? TextOf("AchievementsHUDButton/badge/label") : "";
    };
    const int others = tab();

    // Scored on the home tab: both count it at once.
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Climber, .Score = 5}));
    EXPECT_EQ(tab(), others + 1);
    EXPECT_EQ(bar(), "1");
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Hopper, .Score = 1}));
    EXPECT_EQ(tab(), others + 2);
    EXPECT_EQ(bar(), "2");

    // Each claim in the tab takes one off its badge while the tab stays open.
    OpenAwardsTab();
    for (const int left : {1, 0}) {
        TapOn(*FindAll("achievementUITemplate/claimButton").front());
        ASSERT_TRUE(RunUntil([] { return FindView<Doober>() != nullptr; }));
        // The sequence ends once the profile's bar has filled and held, and the next claim is taken after it.
        ASSERT_TRUE(
            RunUntil([] { return FindView<Doober>() == nullptr && !FindView<AchievementsUI>()->IsPlayingClaim(); }));
        EXPECT_EQ(tab(), others + left);
    }
    EXPECT_EQ(bar(), "");
}

// The day's tasks handed out again or taken back change what there is to claim, and the bar's button and the tab's
// badge count it at once, by the command that changed it.
TEST_F(AwardsJourney, TheBarsButtonAndTheTabCountTheDaysTasksAtOnceAsTheyAreHandedOutAgainOrCleared) {
    const std::vector<int> tasks = StartWithTheDaysTasks();
    ASSERT_THAT(tasks, SizeIs(3));
    // Read at once, without a frame between: the count follows the command, not the bar's next tick.
    const auto bar = [] { return BadgeCount("AchievementsHUDButton/badge", "AchievementsHUDButton/badge/label"); };
    const auto tab = [] {
        return BadgeCount("achievementsTabButton/badgeContainer", "achievementsTabButton/badgeText");
    };
    const int others = bar();
    const int64_t refresh = Tasks().refresh_timestamp().seconds();

    ReachTier(tasks[0]);
    ASSERT_EQ(bar(), others + 1);
    // The same set handed out again starts each task afresh: the reached one is not to claim any more.
    Run(ActivateAchievementGroupCommand::Create({.AchievementGroupEtid = KnownETs::DailyTaskAchievementGroup,
                                                 .AchievementEtids = tasks,
                                                 .RefreshTimestamp = refresh}));
    EXPECT_EQ(bar(), others);
    EXPECT_EQ(tab(), AchievementsBadgeCount());

    ReachTier(tasks[1]);
    ASSERT_EQ(bar(), others + 1);
    Run(ClearAchievementGroupCommand::Create(
        {.AchievementGroupEtid = KnownETs::DailyTaskAchievementGroup, .RefreshTimestamp = refresh}));
    EXPECT_EQ(bar(), others);
    EXPECT_EQ(tab(), AchievementsBadgeCount());
    EXPECT_EQ(ServiceLocator::Achievements->GetNumClaimableAchievements(), others);
}

// A task scored to its goal while the home tab shows, as by a dialog over it, counts on the pill at once.
TEST_F(AwardsJourney, ThePillCountsATaskScoredToItsGoalWhileItShows) {
    const std::vector<int> tasks = StartWithTheDaysTasks();
    ASSERT_THAT(tasks, SizeIs(3));
    const auto pill = [] {
        RunFor(0.5s);
        return BadgeCount("dailyTasksPill/badgeContainer", "dailyTasksPill/badgeContainer/label");
    };
    ASSERT_EQ(pill(), 0);
    ASSERT_TRUE(IsShowing("dailyTasksPill"));

    ReachTier(tasks[0]);
    EXPECT_EQ(pill(), 1);
    ReachTier(tasks[1]);
    EXPECT_EQ(pill(), 2);
}

// A score reset, as at the end of an achievement's day, shows on the open tab and in the open dialog at once.
TEST_F(AwardsJourney, TheOpenTabAndDialogShowAScoreResetAtOnce) {
    constexpr int Climber = 609'990;
    UseContent({AchievementContent(Climber, "Swap", {2}, R"("presentation": {"displayOrder": -2})"),
                Locked("e_feature_daily_goals"), Locked("e_feature_daily_tasks")});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    const auto shown = [](std::string_view path) {
        std::vector<std::string> texts;
        for (const Ref<GameObject>& label : FindAll(path)) {
            texts.push_back(label->GetComponent<TextLabel>()->Text());
        }
        return texts;
    };
    const auto scoreThenReset = [&](std::string_view path) {
        Run(ScoreAchievementCommand::Create({.EntityTemplateId = Climber, .Score = 1}));
        RunFor(0.5s);
        ASSERT_THAT(shown(path), Contains("1/2"));
        Run(ResetAchievementScoreCommand::Create({.AchievementEtid = Climber}));
        RunFor(0.5s);
        // Its cell goes back down the list, as far as a fresh one.
        EXPECT_THAT(shown(path), Not(Contains("1/2")));
        EXPECT_EQ(AchievementsManager::GetAchievementState(Climber).score(), 0);
    };

    OpenAwardsTab();
    scoreThenReset("achievementUITemplate/progressText");
    TapOn("homeTabButton");
    RunFor(1s);
    TapOn("AchievementsHUDButton/card");
    WaitFor("AchievementsDialog");
    RunFor(1s);
    scoreThenReset("AchievementsDialog/achievementUITemplate/progressText");
}

TEST_F(AwardsJourney, TheAwardsOfQuibboAndTheDailyChallengeWaitForTheirOwnUnlock) {
    constexpr int QuibboAward = 609'010;
    constexpr int DailyAward = 609'009;
    // Awards open after two games, Quibbo after three and the daily challenge after four.
    GivePlayer(R"({"playerStats": {"gamesPlayed": 2}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    const auto listed = [] {
        std::vector<int> ids;
        for (const game::EntityTemplate* et : ServiceLocator::Achievements->GetAllActiveAchievements()) {
            ids.push_back(et->entity_template_id());
        }
        return ids;
    };
    EXPECT_THAT(listed(), AllOf(Not(Contains(QuibboAward)), Not(Contains(DailyAward))));
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}})");
    EXPECT_THAT(listed(), AllOf(Contains(QuibboAward), Not(Contains(DailyAward))));
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    EXPECT_THAT(listed(), AllOf(Contains(QuibboAward), Contains(DailyAward)));
}

// An action that the game does not know shows no button, which would do nothing when tapped.
TEST_F(AwardsJourney, AnAchievementWhoseActionTheGameDoesNotKnowShowsNoButton) {
    UseContent({AchievementContent(609'991, "Swap", {1}, R"("presentation": {"clickAction": "dance",
                "clickActionDisplay": {"sheet": "General", "key": "tab_tiles"}, "displayOrder": -100})"),
                Locked("e_feature_daily_goals"), Locked("e_feature_daily_tasks")});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    OpenAwardsTab();
    const Ref<GameObject> cell = FindAll("achievementUITemplate").front();
    ASSERT_EQ(cell->GetComponentInChildren<AchievementUI>()->Achievement()->entity_template_id(), 609'991);
    EXPECT_FALSE(Find("actionButton", *cell));
    EXPECT_FALSE(Find("playActionButton", *cell));
    EXPECT_FALSE(Find("rvActionButton", *cell));
}

TEST_F(AwardsJourney, TheButtonsOfAnAchievementLeadToWhereItIsPlayed) {
    UseTwoAchievementsWithButtons();
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    OpenAwardsTab();

    TapOn(*FindAll("achievementUITemplate/actionButton").front());
    RunFor(1s);
    EXPECT_TRUE(LobbyScreenView::Active()->Tab("cosmetics")->IsActive());

    OpenAwardsTab();
    TapOn(*FindAll("achievementUITemplate/playActionButton").front());
    EXPECT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
}

// In the dialog over the home tab an achievement's button leads away too: the dialog gives way to where it leads.
TEST_F(AwardsJourney, TheButtonsOfAnAchievementInTheDialogLeaveItForWhereTheyLead) {
    UseTwoAchievementsWithButtons();
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    TapOn("AchievementsHUDButton/card");
    WaitFor("AchievementsDialog");
    RunFor(1s);
    TapOn(*FindAll("AchievementsDialog/achievementUITemplate/actionButton").front());
    RunFor(1s);
    EXPECT_TRUE(LobbyScreenView::Active()->Tab("cosmetics")->IsActive());
    EXPECT_FALSE(IsShowing("AchievementsDialog")) << "the tiles are not left under the dialog";

    TapOn("homeTabButton");
    RunFor(1s);
    TapOn("AchievementsHUDButton/card");
    WaitFor("AchievementsDialog");
    RunFor(1s);
    TapOn(*FindAll("AchievementsDialog/achievementUITemplate/playActionButton").front());
    EXPECT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    EXPECT_FALSE(IsShowing("AchievementsDialog"));
}

// The video button of an open list follows the videos: it goes when the network takes its video back, and comes
// again once the network has loaded one.
TEST_F(AwardsJourney, AnAchievementsVideoButtonFollowsTheVideosWhileTheListShows) {
    UseContent({AchievementContent(609'994, "WatchRV", {1}, R"("presentation": {"clickAction": "watch_rv",
                "displayOrder": -100})"),
                Locked("e_feature_daily_goals"), Locked("e_feature_daily_tasks")});
    Start();
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    OpenAwardsTab();
    const std::string button = "achievementUITemplate/rvActionButton";
    ASSERT_TRUE(IsShowing(button));
    EXPECT_EQ(TextOf("achievementUITemplate/rvAmountText"), FormatTimes(Player().Tuning().waiting_rv_gem_amount()));

    DesktopAdMediation& network = StandIn<DesktopAdMediation>();
    const std::set<std::string> units = [&] {
        const std::set<std::string> before = network.SilentAdUnits;
        network.TakeBackReadyAds();
        std::set<std::string> taken;
        std::ranges::set_difference(network.SilentAdUnits, before, std::inserter(taken, taken.end()));
        return taken;
    }();
    ASSERT_FALSE(units.empty());
    RunFor(0.5s);
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(IsShowing(button)) << "no button for a video gone";

    for (const std::string& unit : units) {
        network.SilentAdUnits.erase(unit);
        network.Load(AdFormat::Rewarded, unit);
    }
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing(button)) << "offered again once one has loaded";
}

// The day's tasks as the content has them, a match's and the daily challenge's, with one that names no action.
TEST_F(AwardsJourney, ATasksPlayInTheDialogFromTheCarouselLeadsWhereTheTaskIsPlayed) {
    constexpr int PlayMatches = 610'001;
    constexpr int DailyChallenge = 610'006;
    constexpr int Unled = 609'994;
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
                    "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})",
                AchievementContent(Unled, "CompleteMatch", {5},
                                   R"("achievementGroupEtid": "e_achievement_group_daily_tasks")")});
    GivePlayer(fmt::format(R"({{"achievementGroupStates": {{"{}": {{"activeAchievementEtids": [{}, {}, {}],
                                "refreshTimestamp": "2031-01-01T00:00:00Z"}}}}}})",
                           KnownETs::DailyTaskAchievementGroup, PlayMatches, DailyChallenge, Unled));
    struct Case {
        int Task;
        std::function<bool()> HasLanded;
    };
    for (const Case& each : {
             Case{PlayMatches,
                  [] { return GameScreenView::Active() && !GameScreenView::Active()->IsDailyChallenge(); }},
             Case{DailyChallenge,
                  [] { return GameScreenView::Active() && GameScreenView::Active()->IsDailyChallenge(); }},
         }) {
        SCOPED_TRACE(each.Task);
        IsRunning() ? Relaunch() : Start();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
        ASSERT_THAT(ActiveDailyTasks(), ElementsAre(PlayMatches, DailyChallenge, Unled));
        const Ref<GameObject> card = SwipeToTheCarouselsCard("DailyTasksCarouselView");
        ASSERT_TRUE(card);
        TapOn(*Find("viewButton", *card));
        WaitFor("DailyTasksDialog");
        RunFor(1s);

        Ref<GameObject> cell;
        for (const Ref<GameObject>& shown : FindAll("DailyTasksDialog/AchievementUIDaily")) {
            const game::EntityTemplate* task = shown->GetComponent<AchievementUIDaily>()->Achievement();
            ASSERT_TRUE(task);
            const int etid = task->entity_template_id();
            // The task without an action shows no button that would do nothing.
            EXPECT_EQ(Find("playActionButton", *shown) != nullptr, etid != Unled) << etid;
            EXPECT_FALSE(Find("actionButton", *shown)) << etid;
            cell = etid == each.Task ? shown : cell;
        }
        ASSERT_TRUE(cell);
        TapOn(*Find("playActionButton", *cell));
        EXPECT_TRUE(RunUntil(each.HasLanded, 10s));
        EXPECT_FALSE(IsShowing("DailyTasksDialog"));
    }
}

// A tier that waits for its claim shows the score past its goal on a full bar, the tier's rewards that are resources,
// and the claim in place of the button that leads away; once claimed, the next tier's goal and the button show (one
// short of it, it stays at the top of the list).
TEST_F(AwardsJourney, ATierThatWaitsShowsItsScorePastTheGoalItsResourcesAndTheClaimInPlaceOfItsButton) {
    constexpr int Over = 609'998;
    UseContent({R"({"entityTemplateId": 609998, "tags": ["Achievement"], "components": {"achievement": {
                    "scoreAction": {"type": "Swap"}, "presentation": {"clickAction": "tiles_tab",
                    "clickActionDisplay": {"sheet": "General", "key": "tab_tiles"}, "displayOrder": -100},
                    "tiers": [{"goals": [{"score": 5, "rewards": [
                        {"grantType": "ResourceGrant", "grantSubjectId": "e_resource_gems", "grantAmount": 10},
                        {"grantType": "LootTableGrant", "grantSubjectId": "e_loot_chest_wood", "grantAmount": 1},
                        {"grantType": "ResourceGrant", "grantSubjectId": "e_resource_xp", "grantAmount": 20}]}]},
                              {"goals": [{"score": 8}]}]}}})",
                Locked("e_feature_daily_goals"), Locked("e_feature_daily_tasks")});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Over, .Score = 7}));
    OpenAwardsTab();
    const auto cell = [] { return CellOf(Over); };
    const auto shows = [&](std::string_view path) { return !FindAll(path, *cell()).empty(); };
    const auto textIn = [&](std::string_view path) { return Find(path, *cell())->GetComponent<TextLabel>()->Text(); };

    EXPECT_EQ(textIn("progressText"), "7/5");
    EXPECT_FLOAT_EQ(Find("progressBar", *cell())->GetComponent<Slider>()->Value(), 1);
    std::vector<std::string> rewards;
    for (const Ref<GameObject>& amount : FindAll("rewardAmount", *cell())) {
        rewards.push_back(amount->GetComponent<TextLabel>()->Text());
    }
    EXPECT_THAT(rewards, ElementsAre(FormatTimes(10), FormatTimes(20))) << "the loot table has no slot";
    EXPECT_TRUE(TookError("Achievements show resource rewards only, not grant type 3"));
    EXPECT_TRUE(shows("claimButton"));
    EXPECT_FALSE(shows("actionButton")) << "a tier to claim leads nowhere else";

    TapOn(*Find("claimButton", *cell()));
    ASSERT_TRUE(RunUntil([] { return AchievementsManager::GetAchievementState(Over).tier_index() == 1; }));
    ASSERT_TRUE(RunUntil([] { return FindView<Doober>() == nullptr; }));
    RunFor(1s);
    EXPECT_EQ(textIn("progressText"), "7/8");
    EXPECT_FALSE(shows("claimButton"));
    EXPECT_TRUE(shows("actionButton"));
}

// The achievement of a score chest offers a match while today's chests can still come to its chest: not once the
// chest filled has gone past it, nor while the day's last chest waits to be collected.
TEST_F(AwardsJourney, AChestsAchievementOffersAMatchWhileTheDaysChestsCanStillComeToIt) {
    constexpr int Wood = 609'995;
    constexpr int Silver = 609'996;
    constexpr int Gold = 609'997;
    const auto chest = [](int etid, std::string_view action, int order) {
        return AchievementContent(
            etid, action, {1},
            fmt::format(R"("presentation": {{"clickAction": "play_match", "displayOrder": {}}})", order));
    };
    UseContent({chest(Wood, "OpenScoreChestWood", -103), chest(Silver, "OpenScoreChestSilver", -102),
                chest(Gold, "OpenScoreChestGold", -101), Locked("e_feature_daily_goals"),
                Locked("e_feature_daily_tasks")});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    const auto offered = [] {
        TapOn("homeTabButton");
        RunFor(1s);
        OpenAwardsTab();
        std::vector<int> etids;
        for (const Ref<GameObject>& cell : FindAll("achievementUITemplate")) {
            const game::EntityTemplate* et = cell->GetComponentInChildren<AchievementUI>()->Achievement();
            if (et && et->entity_template_id() >= Wood && et->entity_template_id() <= Gold &&
                !FindAll("playActionButton", *cell).empty()) {
                etids.push_back(et->entity_template_id());
            }
        }
        std::ranges::sort(etids);
        return etids;
    };
    const auto chestsToday = [](int chest, int progress, int threshold, bool waiting) {
        game::TurnProgressChestState& state = *Record().mutable_turn_progress_chest_state();
        state.set_current_day_index(TurnProgressChestManager::GetCurrentDailyIndex(GameTime::NowLocal()));
        state.set_current_chest_index(chest);
        state.set_current_progress(progress);
        state.set_current_threshold(threshold);
        state.clear_current_rewards();
        if (waiting) {
            state.add_current_rewards()->set_grant_amount(1);
        }
    };

    EXPECT_THAT(offered(), ElementsAre(Wood, Silver, Gold)) << "no chest yet today";
    chestsToday(0, 100, 150, false);
    EXPECT_THAT(offered(), ElementsAre(Wood, Silver, Gold));
    chestsToday(0, 150, 150, false);
    EXPECT_THAT(offered(), ElementsAre(Silver, Gold)) << "the wooden chest is filled: the next is the silver one";
    chestsToday(2, 900, 800, false);
    EXPECT_THAT(offered(), ElementsAre(Gold)) << "the last chest stays the one reached";
    chestsToday(2, 900, 800, true);
    EXPECT_THAT(offered(), IsEmpty()) << "the day's last chest waits to be collected";
    Record().mutable_turn_progress_chest_state()->set_current_day_index(
        TurnProgressChestManager::GetCurrentDailyIndex(GameTime::NowLocal()) - 1);
    EXPECT_THAT(offered(), ElementsAre(Wood, Silver, Gold)) << "yesterday's chests count for nothing today";
}

// A video for gems pays its gems once, and the list under their celebration counts it as watched.
TEST_F(AwardsJourney, AnAchievementsVideoPaysItsGemsAndCelebratesThem) {
    constexpr int Watcher = 609'994;
    UseContent({AchievementContent(Watcher, "WatchRV", {1}, R"("presentation": {"clickAction": "watch_rv",
                "displayOrder": -100})"),
                Locked("e_feature_daily_goals"), Locked("e_feature_daily_tasks")});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }));
    RunFor(16s);
    OpenAwardsTab();
    const int gems = Balance(KnownETs::Coins);

    TapOn("achievementUITemplate/rvActionButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog");
    EXPECT_EQ(Balance(KnownETs::Coins) - gems, Player().Tuning().waiting_rv_gem_amount());
    EXPECT_EQ(Record().rv_gem_times(), 1);
    const Ref<GameObject> cell = CellOf(Watcher);
    EXPECT_EQ(Find("progressText", *cell)->GetComponent<TextLabel>()->Text(), "1/1")
        << "the video counts, and the list shows it";
    EXPECT_THAT(FindAll("rvActionButton", *cell), IsEmpty()) << "its tier waits for its claim now";
    TapOn("IAPCelebrationDialog/clickCatch");
    RunFor(1s);
    EXPECT_EQ(Balance(KnownETs::Coins) - gems, Player().Tuning().waiting_rv_gem_amount());
}

TEST_F(AwardsJourney, TheRunningSeasonLeadsTheListAndItsChestOpensThere) {
    // 5 January, while last December's season runs, its first chest ready.
    constexpr int Winter = 611'001;
    GivePlayer(R"({"flags": {"e_seasonal_winter_year": 2026}})");
    Jump(Seconds((DateTime::Utc(2027, 1, 5, 12) - DateTime::UtcNow()).TotalSeconds()));
    Start();
    // The save was made months before; the game renews its session.
    static_cast<void>(TookError("A session token for active account 1 was not found or was expired"));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Winter, .Score = 3}));
    WaitForDailyGroups();
    OpenAwardsTab();
    EXPECT_EQ(FindView<AchievementsUI>()->Cells().front()->CellType(), AchievementCellType::SeasonalAchievement);
    const int gems = Balance(KnownETs::Coins);

    TapOn("seasonalAchievementListItem/SeasonalAchievementUI");
    WaitFor("ChestOverlayDialog");
    EXPECT_EQ(StateOf("ChestOverlayDialog/chestSwitch"), "wood");
    ASSERT_TRUE(RunUntil([] {
        for (const char* control : {"ChestOverlayDialog/openButton", "ChestOverlayDialog/tapToContinueButton",
                                    "chestOverlay/collectButton"}) {
            if (IsShowing(control)) {
                TapOn(control);
                break;
            }
        }
        RunFor(0.5s);
        return !IsShowing("ChestOverlayDialog");
    }));
    EXPECT_EQ(Balance(KnownETs::Coins) - gems, 10);
    EXPECT_EQ(AchievementsManager::GetAchievementState(Winter).tier_index(), 1);
}

// A season that ends with its chest unclaimed takes it off the counts as it ends, with no command between.
TEST_F(AwardsJourney, TheCountsDropTheChestOfASeasonAsItEndsWhileTheHomeTabShows) {
    constexpr int Winter = 611'001;
    GivePlayer(R"({"flags": {"e_seasonal_winter_year": 2026}})");
    // A minute before last December's thirty days are over.
    Jump(Seconds((DateTime::Utc(2027, 1, 18, 23, 59) - DateTime::UtcNow()).TotalSeconds()));
    Start();
    static_cast<void>(TookError("A session token for active account 1 was not found or was expired"));
    Run(ScoreAchievementCommand::Create({.EntityTemplateId = Winter, .Score = 3}));
    WaitForDailyGroups();
    const auto tab = [] {
        return BadgeCount("achievementsTabButton/badgeContainer", "achievementsTabButton/badgeText");
    };
    const auto bar = [] { return BadgeCount("AchievementsHUDButton/badge", "AchievementsHUDButton/badge/label"); };
    RunFor(1s);
    const int before = tab();
    const int barBefore = bar();
    ASSERT_GE(before, 1);

    Jump(Seconds(120));
    RunFor(2s);
    EXPECT_EQ(tab(), before - 1);
    EXPECT_EQ(bar(), barBefore - 1);
    EXPECT_EQ(tab(), AchievementsBadgeCount());
}

TEST_F(AwardsJourney, TheFirstShowingOfTheDialogTeachesAndThenLeadsToTheTab) {
    GivePlayer(R"({"flags": {"has_seen_achievements_tutorial": 0, "has_seen_achievements_new_feature": 0}})");
    Start();
    WaitForDailyGroups();
    // The bar's button shows once the achievements are ready.
    TapOn("AchievementsHUDButton/card");
    WaitFor("AchievementsTutorialDialog");
    EXPECT_TRUE(FindView<AchievementsDialog>());
    EXPECT_EQ(Player().GetFlag(AchievementsTutorialDialog::SeenFlag), 1);
    EXPECT_EQ(Player().GetFlag(AchievementsNewFeatureDialog::SeenFlag), 1);
    TapOn("AchievementsTutorialDialog/okButton");
    RunFor(1s);
    TapOn("AchievementsDialog/header/back");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("achievementsTab/achievementsList"));
}

TEST_F(AwardsJourney, AMatchsEndShowsTheDaysGoalsWithTheirProgress) {
    Start();
    WaitForDailyGroups();
    const int first = ActiveDailyGoal(KnownETs::AchievementGroupDaily);
    const int second = ActiveDailyGoal(KnownETs::AchievementGroupDaily2);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    MatchEndOverlay& overlay = ShowTheEndOfANewDuel();
    RunFor(3s);
    // After a win the streak's ladder comes first.
    if (IsShowing("continueButton")) {
        TapOn("continueButton");
    }
    ASSERT_TRUE(RunUntil([] { return IsShowing("dailyGoalsContainer"); }));
    // Each cell reads its goal's own score against the goal of its tier.
    for (const auto& [cell, goal] :
         {std::pair{"dailyGoalsContainer/firstGoal", first}, {"dailyGoalsContainer/secondGoal", second}}) {
        const game::EntityTemplate& et = *Player().GetEntityTemplateById(goal);
        const game::AchievementTierGoal* tierGoal = ServiceLocator::Achievements->GetCurrentTierGoal(et);
        ASSERT_NE(tierGoal, nullptr);
        EXPECT_EQ(TextOf(std::string(cell) + "/progressText"),
                  fmt::format("{}/{}", AchievementsManager::GetAchievementState(goal).score(), tierGoal->score()))
            << cell;
    }
    EXPECT_FALSE(IsShowing("seasonalContainer"));
    overlay.Hide();
}

// The buttons come as the goals finish fading in, a third of a second after they begin to.
TEST_F(AwardsJourney, AMatchsEndFadesTheDaysGoalsInWhileItsButtonsWait) {
    Start();
    WaitForDailyGroups();
    MatchEndOverlay& overlay = ShowTheEndOfANewDuel();
    ASSERT_TRUE(RunUntil([] { return IsShowing("dailyGoalsContainer") || IsShowing("continueButton"); }));
    if (IsShowing("continueButton")) {
        TapOn("continueButton");
    }
    ASSERT_TRUE(RunUntil([] { return IsShowing("dailyGoalsContainer"); }));
    int frames = 0;
    for (; !IsShowing("MatchEndOverlay/rematchButton") && frames < 120; ++frames) {
        RunFrames();
    }
    EXPECT_NEAR(frames * FrameLength.count(), 0.3, 0.05);
    overlay.Hide();
}

class AwardsLanguageJourney : public InEachLanguage<AwardsJourney> {};

// A duel played to its end on its board: the end's daily goals and, once they have faded in, its buttons.
TEST_P(AwardsLanguageJourney, ADuelsEndShowsTheDaysGoalsAboveItsButtons) {
    Start();
    WaitForDailyGroups();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    PlayDuelByTaps();
    for (int step = 0; step < 10 && !IsShowing("dailyGoalsContainer"); ++step) {
        for (const char* button : {"MatchEndOverlay/collectButton", "continueButton", "leaguesContinueButton"}) {
            if (IsShowing(button)) {
                TapOn(button);
            }
        }
        RunFor(1s);
    }
    ASSERT_TRUE(IsShowing("dailyGoalsContainer"));
    ASSERT_TRUE(RunUntil([] { return IsShowing("MatchEndOverlay/rematchButton"); }));
    RunFor(1s);
    Look("duel-end-daily-goals");
    ExpectRoomy(WaitFor("MatchEndOverlay"), "duel-end-daily-goals");
}

INSTANTIATE_TEST_SUITE_P(Languages, AwardsLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
