/*
 * Drives the decoration tab through taps on a running lobby and checks the saved record, the two
 * balances, the world's markers and objects, and the reported stats. A purchase has two stages
 * that the tests keep apart: the payment, the completed task and the row list change at once,
 * while the markers, the objects and a world's completion follow as the tab's Sequence plays.
 * Player data and content are set before Start, since the game loads from them. The crash tests
 * stop the game just after a stat is reported and start it again, so whatever the stat describes
 * must already be in the save.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "meta/decoration/TaskManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "ui/decoration/DecorationViews.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using namespace testing;

/// A player past the first matches who decorates, with coins to spend and the tab's lesson behind them.
class DecorationJourney : public JourneyTest {
protected:
    DecorationJourney() {
        KeepFeaturesOff({"decoration_metagame"});
        SetVariant("decoration_metagame", 1);
        // Later GivePlayer calls add to this player rather than replace it. The tests that pass
        // only completedTasks still spend from these 2000 coins and still skip the lesson, while
        // one that passes decorate_tutorial as 0 overrides just that flag.
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "decorate_tutorial": 1}, "wallet": {"92657": 2000}})");
    }

    // The coins that pay for tasks are the ResourceTileUpgrade resource, not what GetCoins
    // returns.
    static int Coins() { return Player().GetResourceValue(KnownETs::ResourceTileUpgrade, GameTime::Now()); }
    // Despite its name, GetCoins holds the gems here: buying the dock raises this balance by 5
    // while Coins() falls by 100.
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static DecorationTabContent& Tab() { return *FindView<DecorationTabContent>(); }
    static TaskWorldController& World() { return *Tab().WorldView().Controller(); }

    // The extra second lets the tab settle before rows are tapped or markers read. The lesson's
    // tests tap the tab button themselves instead, to stop as soon as the dialog opens.
    static void OpenTab() {
        TapOn("decorationTabButton");
        WaitFor("LobbyScreenView/decorationTab");
        RunFor(1s);
    }

    // Reads the markers of the tab's own world, keyed by task. They lag behind Tab().List() after
    // a purchase, so call Finish first when the new markers are wanted.
    static std::set<int> Markers() {
        std::set<int> shown;
        for (const auto& [task, marker] : World().WorldTaskMarkers()) {
            shown.insert(task);
        }
        return shown;
    }

    // Ids of the objects standing in the world. A finished task swaps one id for another, as when
    // the dock turns 1 into 2 and leaves the weeds at 5.
    static std::set<int> Objects() {
        std::set<int> shown;
        for (const auto& [id, object] : World().WorldTaskObjects()) {
            shown.insert(id);
        }
        return shown;
    }

    static void TapTask(std::string_view name) { TapTaskIn(Tab(), name); }

    // Waits out the animation that follows a purchase or a collected reward. Checks on the world
    // itself belong after it, checks on the payment before it.
    static void Finish() { Await(Tab().Sequence(), 20s); }

    /// Taps the row of `name` among the shown rows under `root`.
    static void TapTaskIn(const GameObject& root, std::string_view name) {
        const int task = Etid(name);
        for (const Ref<TaskListItemView>& row : root.GetComponentsInChildren<TaskListItemView>()) {
            // Rows that are in the tree but not shown are passed over, so a hidden row with the
            // same task is never tapped.
            if (row->TaskEtid == task && row->ActiveInHierarchy()) {
                TapOn(*Find("button", *row));
                return;
            }
        }
        // FAIL returns from this helper only. The calling test runs on, so a missing row may be
        // followed by further failures that stem from it.
        FAIL() << "no row for " << name;
    }
};

// While a task can be done, the tab's badge calls for twelve hours, rests the next twenty-four, and calls again.
TEST_F(DecorationJourney, TheTabsBadgeCallsForTwelveHoursThenRestsADay) {
    Start();
    SkipFirstTimeMatches();
    // Each check refreshes the badges itself and runs the frames that show the result, so the
    // badge is judged at the current game time and not as it was last drawn.
    const auto calls = [] {
        Await(LobbyScreenView::Active()->UpdateTabBadges());
        RunFrames();
        return IsShowing("LobbyScreenView/decorationTabButton/badgeContainer");
    };
    EXPECT_TRUE(calls());
    EXPECT_EQ(Player().GetFlag(DecorationTabContent::BadgeFlag), 1);
    // The steps add up: the checks fall 11, 13, 35, 37, 48 and 50 hours after the first one. The
    // badge has stopped by 13, still rests at 35 and calls again at 37. From there 48 is 11 hours
    // on and still calling, and 50 is 13 hours on and resting.
    for (const auto& [hours, isCalling] :
         {std::pair{11, true}, {2, false}, {22, false}, {2, true}, {11, true}, {2, false}}) {
        PassTime(std::chrono::hours(hours));
        EXPECT_EQ(calls(), isCalling) << hours << " hours on";
    }
}

TEST_F(DecorationJourney, AnAffordableTaskIsPaidAndChangesTheWorld) {
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    const int dock = Etid("e_task_pond_dock");
    const int lanterns = Etid("e_task_pond_lanterns");
    const int lilyPads = Etid("e_task_pond_lily_pads");
    // Two tasks are open at once. The lanterns are missing because they only follow the dock, as
    // the list shows after the purchase.
    EXPECT_THAT(Markers(), UnorderedElementsAre(dock, lilyPads));
    EXPECT_THAT(Objects(), UnorderedElementsAre(1, 5)) << "the broken dock and the weeds";
    EXPECT_THAT(Tab().List().Shown(), ElementsAre(dock, lilyPads));
    // Each row names what it builds.
    std::vector<std::string> names;
    for (const Ref<TaskListItemView>& row : Tab().GetComponentsInChildren<TaskListItemView>()) {
        if (row->ActiveInHierarchy()) {
            names.push_back(VisibleText(*Find("nameLabel", *row)));
        }
    }
    EXPECT_THAT(names, ElementsAre(HasSubstr("New Dock"), HasSubstr("Lily Pads")));
    const int coins = Coins();
    const int gems = Gems();

    TapTask("e_task_pond_dock");
    // Long enough for the payment and too short for the world's change, so the checks up to Finish
    // see the first stage alone.
    RunFor(0.1s);
    EXPECT_EQ(Coins(), coins - 100);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_EQ(VisibleText(WaitFor("FlyUpText")), "5\n") << "the dock's gems are shown as they are paid";
    EXPECT_THAT(Record().completed_tasks(), ElementsAre(dock));
    EXPECT_THAT(Tab().List().Shown(), ElementsAre(lanterns, lilyPads)) << "the row moves on at once";
    Finish();
    EXPECT_THAT(Markers(), UnorderedElementsAre(lanterns, lilyPads));
    EXPECT_THAT(Objects(), UnorderedElementsAre(2, 5)) << "the new dock in place of the broken one";
    // The same flag is 1 while the badge calls.
    EXPECT_EQ(Player().GetFlag(DecorationTabContent::BadgeFlag), 0);
    // ElementsAre with a single matcher also demands that the purchase is reported exactly once.
    // The cost is compared as a number, the level as text.
    EXPECT_THAT(_stats.Of(StatsAction::build_buy_item),
                ElementsAre(AllOf(Contains(Pair(StatsProp::cost, StatValue(100))),
                                  Contains(Pair(StatsProp::item_id, StatValue("New Dock"))),
                                  Contains(Pair(StatsProp::level_upgrade, StatValue("1"))))));
    EXPECT_TRUE(Record().completed_decoration_worlds().empty());
    EXPECT_FALSE(IsShowing("DecorationCompletedDialog"));
}

TEST_F(DecorationJourney, TheLastTaskCompletesTheWorldAndTheNextOneFadesIn) {
    // Four of the pond's five tasks are done, which leaves the frog statue as the last one.
    GivePlayer(R"({"completedTasks": [731101, 731102, 731103, 731104]})");
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    const int gems = Gems();
    const auto& pond = Player().Tuning().decoration_world_sequence(0);
    TapTask("e_task_pond_frog_statue");
    WaitFor("DecorationCompletedDialog");
    // The world is recorded and paid by the time the dialog shows, before the reward is collected.
    // Collecting only starts the move to the next world.
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(pond.task_world_etid()));
    EXPECT_EQ(Gems(), gems + 10 + pond.completion_rewards(0).grant_amount()) << "the task's reward, then the world's";
    RunFor(1s);
    TapOn("DecorationCompletedDialog/collectButton");

    // A quarter of a second into a half-second fade puts the alpha near 0.5. The bounds of 0.1 and
    // 0.9 leave room for frames that don't land exactly there.
    RunFor(0.25s);
    const GameObject& overlay = WaitFor("LobbyScreenView/decorationTab/transitionOverlay");
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_GT(overlay.Alpha(), 0.1f);
    EXPECT_LT(overlay.Alpha(), 0.9f) << "halfway through a fade of half a second";
    Finish();
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_THAT(Markers(), UnorderedElementsAre(Etid("e_task_meadow_tree"), Etid("e_task_meadow_flowers")));
    // This stat comes with the move to the next world, which is why the journey through the last
    // world expects none.
    EXPECT_THAT(_stats.Of(StatsAction::build_scenario_complete),
                ElementsAre(Contains(Pair(StatsProp::scenario, StatValue("1")))));

    TapOn("LobbyScreenView/decorationTab/galleryButton");
    WaitFor("DecorationGalleryDialog");
    RunFor(1s);
    EXPECT_EQ(WaitFor("DecorationGalleryDialog/worldsDoneLabel").GetComponent<TextLabel>()->Text(), "1/2");
    std::vector<std::string> labels;
    for (const Ref<GameObject>& label : FindAll("DecorationGalleryDialog/progressLabel")) {
        labels.push_back(label->GetComponent<TextLabel>()->Text());
    }
    // The gallery lists the worlds in sequence: the pond with all five tasks done, then the meadow
    // with none of its four.
    EXPECT_THAT(labels, ElementsAre("5/5", "0/4"));
}

// The last world's last task pays the world and leaves it on show, finished: no fade, and no next world to count.
TEST_F(DecorationJourney, TheLastWorldsLastTaskPaysItAndLeavesItOnShow) {
    // All five pond tasks and three of the meadow's four are done, and the pond is already
    // recorded as completed, so the tab opens on the meadow with only the beehive left.
    GivePlayer(R"({"completedTasks": [731101, 731102, 731103, 731104, 731105, 731106, 731107, 731108],
                   "completedDecorationWorlds": [96822]})");
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    const int gems = Gems();
    const auto& meadow = Player().Tuning().decoration_world_sequence(1);
    TapTask("e_task_meadow_beehive");
    WaitFor("DecorationCompletedDialog");
    EXPECT_EQ(Gems(), gems + 10 + meadow.completion_rewards(0).grant_amount()) << "the task's reward, then the world's";
    RunFor(1s);
    TapOn("DecorationCompletedDialog/collectButton");
    RunFor(0.25s);
    // Checked at the same moment at which the move from the pond to the meadow is halfway through
    // its fade.
    EXPECT_FALSE(IsShowing("LobbyScreenView/decorationTab/transitionOverlay"));
    Finish();
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(96822, meadow.task_world_etid()));
    EXPECT_TRUE(_stats.Of(StatsAction::build_scenario_complete).empty());
    EXPECT_THAT(Markers(), IsEmpty());
    EXPECT_THAT(Objects(), Not(IsEmpty())) << "the meadow, finished";
    EXPECT_FALSE(IsShowing("DecorationCompletedDialog"));
}

// A task bought with coins is saved as it is paid, before the purchase is reported: a crash a moment later neither
// gives the coins back and takes the new dock and its gems away nor has the dock bought and reported again.
TEST_F(DecorationJourney, ATaskBoughtAMomentBeforeACrashStaysBoughtAndIsReportedOnce) {
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    const int coins = Coins();
    const int gems = Gems();
    SaveASecondAgo();
    TapTask("e_task_pond_dock");
    // Stops at the first sight of the report, so the save has no extra time to catch up. It is an
    // ASSERT because the restart proves nothing if the purchase was never reported.
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::build_buy_item).empty(); }));
    KillAMillisecondLater();

    Start();
    OpenTab();
    EXPECT_THAT(Record().completed_tasks(), ElementsAre(Etid("e_task_pond_dock")));
    EXPECT_EQ(Coins(), coins - 100);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_THAT(Tab().List().Shown(), ElementsAre(Etid("e_task_pond_lanterns"), Etid("e_task_pond_lily_pads")));
    // The stats outlive the restart, so a count of one covers both runs: reported before the crash
    // and not again after it.
    EXPECT_THAT(_stats.Of(StatsAction::build_buy_item), SizeIs(1));
}

// A completed world is kept before it is reported: a crash a moment after the next world shows neither has the world
// completed, paid and reported again nor loses it.
TEST_F(DecorationJourney, AWorldCompletedAMomentBeforeACrashIsKeptAndReportedOnce) {
    GivePlayer(R"({"completedTasks": [731101, 731102, 731103, 731104]})");
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    SaveASecondAgo();
    TapTask("e_task_pond_frog_statue");
    WaitFor("DecorationCompletedDialog");
    TapOn("DecorationCompletedDialog/collectButton");
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::build_scenario_complete).empty(); }));
    // Read after the report, so both the task's and the world's rewards are included. After the
    // restart the balance must match exactly: less means a lost reward, more a second payment.
    const int gems = Gems();
    KillAMillisecondLater();

    Start();
    // Gives the new start time to bring the dialog up again, so that its absence means something.
    RunFor(2s);
    EXPECT_FALSE(IsShowing("DecorationCompletedDialog"));
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(Etid("e_task_world_pond")));
    EXPECT_EQ(Gems(), gems);
    EXPECT_THAT(_stats.Of(StatsAction::build_scenario_complete), SizeIs(1));
}

TEST_F(DecorationJourney, TheTabsLessonShownAMomentBeforeACrashIsNeitherShownNorCountedAgain) {
    GivePlayer(R"({"flags": {"decorate_tutorial": 0}})");
    Start();
    SkipFirstTimeMatches();
    SaveASecondAgo();
    TapOn("decorationTabButton");
    WaitFor("DecorateTutorialDialog");
    ASSERT_THAT(_stats.Of(StatsAction::build_trigger_explanations), SizeIs(1));
    KillAMillisecondLater();

    Start();
    OpenTab();
    EXPECT_FALSE(IsShowing("DecorateTutorialDialog"));
    EXPECT_EQ(Player().GetFlag("decorate_tutorial"), 1);
    EXPECT_THAT(_stats.Of(StatsAction::build_trigger_explanations), SizeIs(1));
}

TEST_F(DecorationJourney, AWorldLeftBeforeItsAnimationIsCompletedAtTheNextStart) {
    GivePlayer(R"({"completedTasks": [731101, 731102, 731103, 731104]})");
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    TapTask("e_task_pond_frog_statue");
    // Stops between the two stages: the task is paid and recorded, but its world is not yet
    // completed.
    RunFor(0.1s);
    ASSERT_THAT(Record().completed_tasks(), Contains(Etid("e_task_pond_frog_statue")));
    ASSERT_TRUE(Record().completed_decoration_worlds().empty()) << "the world's change is still playing";
    // The task's 10 gems are already in this balance, so only the world's reward may be added at
    // the next start.
    const int gems = Gems();
    Quit();

    Launch();
    // The tab has not been opened since the launch: the start itself completes the world and shows
    // the reward.
    WaitFor("DecorationCompletedDialog");
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(Etid("e_task_world_pond")));
    EXPECT_EQ(Gems(), gems + Player().Tuning().decoration_world_sequence(0).completion_rewards(0).grant_amount());
    TapOn("DecorationCompletedDialog/collectButton");
    RunFor(1s);
    OpenTab();
    EXPECT_THAT(Markers(), UnorderedElementsAre(Etid("e_task_meadow_tree"), Etid("e_task_meadow_flowers")));
    Relaunch();
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(Etid("e_task_world_pond"))) << "once only";
}

// The tab's lesson is shown and counted once: its flag is in the save before it is counted, so a crash a moment
// after it opened neither shows it again at the next visit nor counts it twice.
TEST_F(DecorationJourney, TheTabsLessonOpenedAMomentBeforeACrashIsNotCountedAgain) {
    Start();
    SkipFirstTimeMatches();
    // Removes the flag from the live record, so the lesson counts as unseen because the flag is
    // absent, not because it is 0. It has to go before the save that the crash falls back on.
    Record().mutable_flags()->erase(DecorationTabContent::TutorialFlag);
    SaveASecondAgo();
    TapOn("decorationTabButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("DecorateTutorialDialog"); }));
    const auto taught = [this] { return _stats.Of(StatsAction::build_trigger_explanations).size(); };
    ASSERT_EQ(taught(), 1U);
    KillAMillisecondLater();

    Start();
    WaitUntilLoaded();
    RunFor(1s);
    OpenTab();
    EXPECT_FALSE(IsShowing("DecorateTutorialDialog"));
    EXPECT_EQ(taught(), 1U);
}

// The decoration screen and the lobby's tab both follow the tasks: the pond finished on the screen is completed and
// paid once, and the tab, which plays the same last task behind the screen, neither completes the meadow that the pond
// leads on to, unplayed, nor shows a second reward.
TEST_F(DecorationJourney, AWorldFinishedOnTheDecorationScreenIsCompletedOnceAndTheNextOneIsLeftToPlay) {
    GivePlayer(R"({"completedTasks": [731101, 731102, 731103, 731104]})");
    Start();
    SkipFirstTimeMatches();
    OpenTab();
    // Kept from here on, because the tab's Sequence is awaited at the end, after another screen
    // has been shown over it.
    const Ref<DecorationTabContent> tab = FindView<DecorationTabContent>();
    TapOn("homeTabButton");
    RunFor(1s);
    const int gems = Gems();
    const auto& pond = Player().Tuning().decoration_world_sequence(0);
    ServiceLocator::UI->ActiveScene->ShowScreen(DecorationScene::ScreenId, {});
    WaitFor("DecorationScene");
    RunFor(1s);
    const Ref<DecorationScene> scene = FindView<DecorationScene>();
    ASSERT_TRUE(scene);

    TapTaskIn(*scene, "e_task_pond_frog_statue");
    WaitFor("DecorationCompletedDialog");
    RunFor(1s);
    TapOn("DecorationCompletedDialog/collectButton");
    Await(scene->Sequence(), 20s);
    // Time for the tab behind the screen to show a second dialog, if it were going to.
    RunFor(2s);
    EXPECT_FALSE(IsShowing("DecorationCompletedDialog"));
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(pond.task_world_etid()));
    // Read from the scene's own world view, since Markers() looks at the tab's.
    EXPECT_THAT(scene->GetComponentInChildren<TaskWorldView>()->Controller()->WorldTaskMarkers(),
                UnorderedElementsAre(Key(Etid("e_task_meadow_tree")), Key(Etid("e_task_meadow_flowers"))));
    // Back in the lobby, the tab plays what it had left behind the screen.
    TapOn("DecorationScene/backButton");
    RunFor(1s);
    OpenTab();
    Await(tab->Sequence(), 20s);
    RunFor(2s);
    EXPECT_FALSE(IsShowing("DecorationCompletedDialog"));
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(pond.task_world_etid()));
    // The balance was taken before the screen opened, so this sum covers both the screen and the
    // tab: 10 for the task and one world reward, not two.
    EXPECT_EQ(Gems(), gems + 10 + pond.completion_rewards(0).grant_amount()) << "the task's reward, then the world's";
    EXPECT_THAT(Markers(), UnorderedElementsAre(Etid("e_task_meadow_tree"), Etid("e_task_meadow_flowers")))
        << "the tab moves on to the meadow too";
}

TEST_F(DecorationJourney, TheFeatureBarButtonOpensTheDecorationTab) {
    Start();
    SkipFirstTimeMatches();
    RunFor(1s);
    TapOn("DecorationHudButton/card");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("LobbyScreenView/decorationTab"));
    EXPECT_FALSE(IsShowing("TempleScreenView"));
}

TEST_F(DecorationJourney, WhileDecoratingIsLockedTheButtonSaysSo) {
    // A requirement that can't be met keeps the feature locked however far the player has come.
    // The content must be in place before Start.
    UseContent({R"({"entityTemplateId": "e_feature_decoration", "components": {"feature": {"requirements":
        {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
    Start();
    SkipFirstTimeMatches();
    RunFor(1s);
    TapOn("DecorationHudButton/card");
    RunFor(0.3s);
    EXPECT_TRUE(IsShowing("DecorationHudButton/tooltip"));
    EXPECT_THAT(VisibleText(*Find("DecorationHudButton/tooltip")), HasSubstr("Decorating opens up soon!"));
    // The last button of the bar: its bubble stays on the screen, which is 1080 wide around the centre.
    const Rect bubble = Find("DecorationHudButton/tooltip/tooltipText")->WorldRect();
    EXPECT_GE(bubble.Min.X, -540);
    EXPECT_LE(bubble.Max().X, 540);
    EXPECT_FALSE(IsShowing("LobbyScreenView/decorationTab"));
}

} // namespace
} // namespace glimmer::test
