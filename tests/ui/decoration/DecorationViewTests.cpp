/*
 * Runs the decoration lists, the decoration world and the enumerator queue against made-up content
 * and a made-up player. A test sets content and player first, then starts the task manager, shows
 * a layout and calls Setup on its view, which works out rows, objects and markers from that state.
 * The tasks' ids, their group "views" and item 92657 tie the JSON pieces together, so a change to
 * one of them shifts the expected values of several tests. The queue tests use neither content nor
 * views: they record in which order the started steps run.
 */
#include "base/ServiceLocator.h"
#include "engine/core/Paths.h"
#include "meta/decoration/TaskManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/UITest.h"
#include "ui/decoration/DecorationViews.h"

#include <fmt/format.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr int First = 731901;
constexpr int Second = 731902;
constexpr int Third = 731903;
constexpr int Stray = 731904;
constexpr int Swap = 731905;
// The constructor leaves this task out; the price test adds it under the group "priced", so lists
// of "views" do not show it.
constexpr int Priced = 731906;
constexpr int World = 731950;
// Its group "nothing" is one that no task here belongs to, so its progress is counted over zero
// tasks.
constexpr int EmptyWorld = 731951;

// `requires_` is pasted into the JSON array as it stands, so several ids would have to come with
// their commas. Each task costs 10 of item 92657, which is why the tests use wallets of 9 and 10
// to stand on either side of the price. The doubled braces are fmt's way to write a single one.
std::string TaskJson(int etid, std::string_view requires_, int order, std::string_view group = "views") {
    return fmt::format(R"({{"entityTemplateId": {}, "tags": ["Task"], "components": {{"task": {{
        "requiredCompletedTasks": [{}], "groupId": "{}", "requiredItems": [{{"itemEtid": 92657, "amount": 10}}],
        "presentation": {{"displayOrder": {}, "iconAsset": {{"path": "UI/Decoration/Icons/Dock"}}}}}}}}}})",
                       etid, requires_, group, order);
}

/// A world of the pond's pictures: the swap task adds object 2 and the stray one takes it away again.
std::string WorldJson() {
    // The arguments fill the placeholders by position: the world's own id, then the tasks in the
    // order of the marker entries. Object 9 is added by the swap task but declared nowhere, and
    // Second and Third have no marker entry; tests below depend on both gaps.
    return fmt::format(R"({{"entityTemplateId": {}, "tags": ["TaskWorld"], "components": {{"taskWorld": {{
        "prefab": "UI/Decoration/Pond/PondWorld", "taskGroupId": "views",
        "taskObjectParams": [{{"id": 1, "prefab": "UI/Decoration/Pond/DockBroken", "siblingIndex": 0}},
                             {{"id": 2, "prefab": "UI/Decoration/Pond/Dock", "siblingIndex": 1}},
                             {{"id": 3, "prefab": "UI/Decoration/Pond/Weeds", "siblingIndex": 2}}],
        "taskMarkerParams": [
            {{"taskEtid": {}, "taskPrefab": "UI/Decoration/Pond/MarkerDock", "removeObjects": [{{"id": 1}}],
              "addObjects": [{{"id": 2}}, {{"id": 9}}]}},
            {{"taskEtid": {}, "taskPrefab": "", "removeObjects": [{{"id": 2}}, {{"id": 3}}]}},
            {{"taskEtid": {}, "taskPrefab": "UI/Decoration/Pond/MarkerLanterns"}}]}}}}}})",
                       World, Swap, Stray, First);
}

// Gives each test five tasks in the group "views" and two worlds, and the helpers to start the
// manager and show a layout.
class DecorationViews : public UITest {
protected:
    DecorationViews() {
        // Three chains come out of these: First, Second, Third; then First, Stray; and Swap on its
        // own. Second and Stray both require First, and the display order of 1 against 3 makes
        // Second the one that First's chain goes on with.
        UseContent({TaskJson(First, "", 1), TaskJson(Second, std::to_string(First), 1),
                    TaskJson(Third, std::to_string(Second), 1),
                    // Not the first dependent of the first task, so its own chain leaves it out.
                    TaskJson(Stray, std::to_string(First), 3), TaskJson(Swap, "", 2), WorldJson(),
                    fmt::format(R"({{"entityTemplateId": {}, "tags": ["TaskWorld"],
                                    "components": {{"taskWorld": {{"taskGroupId": "nothing"}}}}}})",
                                EmptyWorld)});
    }

    // Emplaces the manager in the service locator, so content and player are set up before this
    // call in the tests that need them.
    static void StartTasks() { ServiceLocator::Task.Emplace().Init(); }

    // The import lets the body name the project's decoration components, such as TaskList, without
    // a path.
    static std::string Layout(std::string_view body) {
        return fmt::format("import \"file:{}/assets/UI/Decoration\"\n{}", Paths::ProjectFolder().string(), body);
    }

    TaskListView& ShowList() { return *ShowLayout(Layout("TaskList { width: 1000 }")).GetComponent<TaskListView>(); }

    // Keeps the keys alone, so that a test can compare which objects or markers are there without
    // looking at the game objects themselves.
    static std::set<int> Ids(const TaskWorldController::Objects& objects) {
        std::set<int> ids;
        for (const auto& [id, object] : objects) {
            ids.insert(id);
        }
        return ids;
    }
};

TEST_F(DecorationViews, AChainThatLeavesATaskOutStillEnds) {
    StartTasks();
    TaskListView& list = ShowList();
    list.Setup("views");
    // Nothing is completed, so each chain stands at its first step: First for the two chains that
    // begin with it, and Swap for its own.
    EXPECT_THAT(list.Shown(), ElementsAre(First, First, Swap)) << "the stray task's chain is the first task's";
}

TEST_F(DecorationViews, ARowShowsItsChainsNextStepAndHowFarAlongItIs) {
    // With First done, the next step is Second, and a wallet of 10 covers its price exactly.
    GivePlayer(fmt::format(R"({{"completedTasks": [{}, {}], "wallet": {{"92657": 10}}}})", First, Swap));
    StartTasks();
    TaskListView& list = ShowList();
    list.Setup("views");
    // The stray task's chain is the first task's, so that chain shows twice, by its own next step.
    ASSERT_THAT(list.Shown(), ElementsAre(Second, Second, Swap));
    const TaskListItemView& second = *list.GetItemView(0);
    EXPECT_TRUE(second.Is(TaskListItemView::Look::Active));
    // One tab for each step of First, Second, Third: only First is done, and the current step
    // still counts as empty.
    EXPECT_THAT(second.TabStates(), ElementsAre("complete", "empty", "empty"));
    const TaskListItemView& swap = *list.GetItemView(2);
    EXPECT_TRUE(swap.Is(TaskListItemView::Look::Completed)) << "a finished chain shows its last task";
    EXPECT_THAT(swap.TabStates(), IsEmpty());

    // One short of the price of 10. The list is set up again so that its rows are worked out from
    // the new player.
    GivePlayer(R"({"wallet": {"92657": 9}})");
    list.Setup("views");
    EXPECT_TRUE(list.GetItemView(0)->Is(TaskListItemView::Look::Locked));
}

TEST_F(DecorationViews, ARowsPriceIsAllThatTheTaskSpendsOfItsFirstItem) {
    // The tuning template is no resource; the two entries of the tile item are scaled each on its own, 4.5 to 4 and 6.
    (*Record().mutable_engagement_mod_values())[TaskManager::DecorationCostKey] = 1.5f;
    UseContent({fmt::format(R"({{"entityTemplateId": {}, "tags": ["Task"], "components": {{"task": {{
        "groupId": "priced", "requiredItems": [{{"itemEtid": 92815, "amount": 50}}, {{"itemEtid": 92657, "amount": 3}},
                                               {{"itemEtid": 92657, "amount": 4}}],
        "presentation": {{"iconAsset": {{"path": "UI/Decoration/Icons/Dock"}}}}}}}}}})",
                            Priced)});
    StartTasks();
    TaskListView& list = ShowList();
    list.Setup("priced");
    ASSERT_THAT(list.Shown(), ElementsAre(Priced));
    // The 50 of item 92815 are not in the label, as the row's price is that of the first item
    // which is a resource.
    EXPECT_EQ(Find("costLabel", *list.GetItemView(0))->GetComponent<TextLabel>()->Text(), "10");
    // 9 would cover the unscaled 3 + 4 = 7, so a locked row proves that the check uses the scaled
    // 10 too.
    GivePlayer(R"({"wallet": {"92657": 9}})");
    list.Setup("priced");
    EXPECT_TRUE(list.GetItemView(0)->Is(TaskListItemView::Look::Locked)) << "what the row shows is what it asks";
    GivePlayer(R"({"wallet": {"92657": 10}})");
    list.Setup("priced");
    EXPECT_TRUE(list.GetItemView(0)->Is(TaskListItemView::Look::Active));
}

TEST_F(DecorationViews, ARemovalWinsOverAnAdditionWhateverTheOrder) {
    // Stray is listed before Swap on purpose: applied one after the other, Stray would remove
    // object 2 and Swap would then bring it back.
    GivePlayer(fmt::format(R"({{"completedTasks": [{}, {}]}})", Stray, Swap));
    StartTasks();
    TaskWorldView& view = *ShowLayout(Layout("TaskWorldArea {}")).GetComponent<TaskWorldView>();
    Await(view.Setup(World));
    EXPECT_THAT(Ids(view.Controller()->WorldTaskObjects()), IsEmpty());
    EXPECT_THAT(Ids(view.Controller()->WorldTaskMarkers()), ElementsAre(First));

    // Swap is the last task of its own chain, so the preview applies it: object 1 goes, 2 comes,
    // and 3 was there from the start.
    Await(view.SetupPreview(World, true));
    // As if the last task of every chain were done: the stray task is the last of none, so the weeds stay.
    EXPECT_THAT(Ids(view.Controller()->WorldTaskObjects()), UnorderedElementsAre(2, 3));
    EXPECT_THAT(Ids(view.Controller()->WorldTaskMarkers()), IsEmpty());
}

TEST_F(DecorationViews, ACompletionTakesTheMarkerSwapsTheObjectsAndPlacesTheNewMarkers) {
    // Enough for the three completions below at 10 each.
    GivePlayer(R"({"wallet": {"92657": 100}})");
    StartTasks();
    TaskWorldView& view = *ShowLayout(Layout("TaskWorldArea {}")).GetComponent<TaskWorldView>();
    Await(view.Setup(World));
    // Object 2 is absent at first because a task still has to add it; the markers belong to the
    // two tasks that require nothing.
    ASSERT_THAT(Ids(view.Controller()->WorldTaskObjects()), UnorderedElementsAre(1, 3));
    ASSERT_THAT(Ids(view.Controller()->WorldTaskMarkers()), UnorderedElementsAre(First, Swap));

    // The manager completes the task first, and the view is then told of it. The second argument
    // of HandleTaskCompleted holds the tasks that this completion opens: none here, as no task
    // requires Swap.
    Await(ServiceLocator::Task->CompleteTask(Swap, false));
    Await(view.HandleTaskCompleted(Swap, {}));
    EXPECT_THAT(Ids(view.Controller()->WorldTaskObjects()), UnorderedElementsAre(2, 3))
        << "the unknown object 9 is passed over";
    EXPECT_THAT(Ids(view.Controller()->WorldTaskMarkers()), ElementsAre(First));

    Await(ServiceLocator::Task->CompleteTask(First, false));
    // Both tasks require First. Second has no entry among the world's markers, which raises the
    // error; Stray has an entry but gets no marker.
    Await(view.HandleTaskCompleted(First, {Second, Stray}));
    EXPECT_TRUE(TookError("There is not WorldTask for the task"));
    EXPECT_THAT(Ids(view.Controller()->WorldTaskMarkers()), IsEmpty()) << "the stray task has no marker";
    Await(ServiceLocator::Task->CompleteTask(Stray, false));
    Await(view.HandleTaskCompleted(Stray, {}));
    // Stray takes away 2 and 3, the last objects left.
    EXPECT_THAT(Ids(view.Controller()->WorldTaskObjects()), IsEmpty());
}

// A world whose objects repeat an id says so as it loads, and shows it with the first object of that id in its place.
TEST_F(DecorationViews, AWorldThatRepeatsAnObjectsIdLoadsWithTheFirstOfThem) {
    constexpr int Repeating = 731952;
    UseContent({fmt::format(R"({{"entityTemplateId": {}, "components": {{"taskWorld": {{
        "prefab": "UI/Decoration/Pond/PondWorld", "taskGroupId": "nothing",
        "taskObjectParams": [{{"id": 3, "prefab": "UI/Decoration/Pond/Weeds", "siblingIndex": 1}},
                             {{"id": 1, "prefab": "UI/Decoration/Pond/DockBroken", "siblingIndex": 0}},
                             {{"id": 3, "prefab": "UI/Decoration/Pond/Dock", "siblingIndex": 0}}]}}}}}})",
                            Repeating)});
    StartTasks();
    TaskWorldView& view = *ShowLayout(Layout("TaskWorldArea {}")).GetComponent<TaskWorldView>();
    Await(view.Setup(Repeating));
    EXPECT_TRUE(TookError("More that one WorldTask have the same task etid assigned to them."));
    const TaskWorldController::Objects& objects = view.Controller()->WorldTaskObjects();
    ASSERT_THAT(Ids(objects), UnorderedElementsAre(1, 3));
    // An object sits inside a placeholder named after its id, and it is the placeholder that holds
    // the place among the siblings. Had the later entry won, the child would be Dock at index 0
    // instead of Weeds at index 1.
    const GameObject& placeholder = *objects.at(3)->Parent();
    EXPECT_EQ(placeholder.Name(), "placeholder_3");
    EXPECT_EQ(placeholder.Children().size(), 1u);
    EXPECT_EQ(objects.at(3)->Name(), "Weeds");
    EXPECT_EQ(placeholder.SiblingIndex(), 1) << "in the first object's place";
}

TEST_F(DecorationViews, AWorldWithoutTasksShowsAnEmptyBar) {
    // Both worlds still come from the constructor's content: this call adds the sequence to it and
    // does not replace it.
    UseContent({fmt::format(R"({{"entityTemplateId": 92815, "components": {{"globalTuning": {{
        "decorationWorldSequence": [{{"taskWorldEtid": {}}},
            {{"taskWorldEtid": {}, "completedGalleryImage": {{"path": "UI/Decoration/Art/Gallery/PondDone"}}}}]}}}}}})",
                            World, EmptyWorld)});
    StartTasks();
    auto& list = *ShowLayout(Layout(R"(Column {
        width: 800
        Script { name: "DecorationWorldListView" }
        Component { id: listItemViewTemplate; DecorationWorldListItem { width: 800 } }
        Column { id: itemContainer; width: 800 }
    })"))
                      .GetComponent<DecorationWorldListView>();
    list.Setup();
    RunFor(0.5s);
    ASSERT_EQ(list.Items().size(), 2u);
    const DecorationWorldListItemView& empty = *list.Items()[1];
    EXPECT_EQ(empty.ProgressLabel->Text(), "0/0");
    // Zero of zero must give a bar of no width, not the result of dividing by zero.
    EXPECT_EQ(empty.ProgressBar->Size().X, 0);
    EXPECT_TRUE(empty.StateSwitch.Is(DecorationWorldListItemView::Look::Locked));
    EXPECT_TRUE(list.Items()[0]->StateSwitch.Is(DecorationWorldListItemView::Look::Active));
    // Five is the number of tasks in the group "views", Stray included.
    EXPECT_EQ(list.Items()[0]->ProgressLabel->Text(), "0/5");
}

TEST_F(DecorationViews, TheQueueRunsItsGroupsByPriority) {
    std::vector<std::string> ran;
    const auto step = [&ran](std::string name) -> EnumeratorQueue::Enumerator {
        // Takes its own copy of the name, because the queue calls it after `step` has returned;
        // `ran` is shared by reference and outlives the wait below.
        return [&ran, name] {
            ran.push_back(name);
            return CompletedTask();
        };
    };
    // Started in nearly the reverse of the expected order, so that only the priorities can explain
    // the result. The two removals share one priority and keep the order in which they were
    // started.
    EnumeratorQueue::StartEnumarator(step("final"), EnumeratorQueue::FinalPriority);
    EnumeratorQueue::StartEnumarator(step("add"), EnumeratorQueue::AddTaskPriority);
    EnumeratorQueue::StartEnumarator(step("remove"), EnumeratorQueue::RemoveTaskPriority);
    EnumeratorQueue::StartEnumarator(step("also remove"), EnumeratorQueue::RemoveTaskPriority);
    EXPECT_THAT(ran, IsEmpty()) << "nothing before the frame has ended";
    ASSERT_TRUE(RunUntil([] { return !EnumeratorQueue::IsRunning(); }));
    EXPECT_THAT(ran, ElementsAre("remove", "also remove", "add", "final"));
}

TEST_F(DecorationViews, AThrowingSequenceLeavesTheQueueRunningTheRest) {
    std::vector<std::string> ran;
    const auto step = [&ran](std::string name) -> EnumeratorQueue::Enumerator {
        // No coroutine, so the exception leaves the call itself, before there is a task to await.
        return [&ran, name]() -> Task<> {
            ran.push_back(name);
            if (name.starts_with("broken")) {
                throw std::runtime_error(name + " fell apart");
            }
            return CompletedTask();
        };
    };
    EnumeratorQueue::StartEnumarator(step("broken remove"), EnumeratorQueue::RemoveTaskPriority);
    EnumeratorQueue::StartEnumarator(step("add"), EnumeratorQueue::AddTaskPriority);
    ASSERT_TRUE(RunUntil([] { return !EnumeratorQueue::IsRunning(); }));
    EXPECT_TRUE(TookError("broken remove fell apart"));

    // The queue has run empty after a failure by now, and a new start must set it going again.
    EnumeratorQueue::StartEnumarator(step("later"), EnumeratorQueue::FinalPriority);
    ASSERT_TRUE(RunUntil([] { return !EnumeratorQueue::IsRunning(); }));
    EXPECT_THAT(ran, ElementsAre("broken remove", "add", "later"));
}

} // namespace
} // namespace glimmer::test
