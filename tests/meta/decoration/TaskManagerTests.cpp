/*
 * Runs a small tree of decoration tasks through the task manager and through the commands that it
 * sends. The manager decides which tasks are open and affordable, the command charges, pays and
 * records, and the manager then announces the task with those that it opened. Because a command
 * can also arrive a second time or after the coins are gone, the tests run it directly as well and
 * expect it to repeat the checks. The player record is the shared state: completed tasks, balances
 * and finished worlds are read back from it.
 */
#include "meta/decoration/DecorationCommands.h"
#include "meta/decoration/TaskManager.h"

#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "player/GrantContext.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A group of its own: a chain of three, a lone task, and a task that two others open together.
constexpr int First = 731901;
constexpr int Second = 731902;
constexpr int Third = 731903;
constexpr int Lone = 731904;
constexpr int Joint = 731905;
constexpr int Elsewhere = 731906;

// Builds the content record of one task. Doubled braces are literal ones for fmt, and the two list
// arguments are pasted in as ready JSON, so an empty string gives an empty list. Each task pays 2
// gems, and its display order is the last digit of its id, 1 for First up to 6 for Elsewhere.
std::string TaskJson(int etid, std::string_view requires_, std::string_view items, int level = 0,
                     std::string_view group = "test") {
    return fmt::format(R"({{"entityTemplateId": {}, "name": "test_task_{}", "tags": ["Task"], "components": {{"task": {{
        "requiredCompletedTasks": [{}], "requiredItems": [{}], "requiredLevel": {}, "groupId": "{}",
        "completionRewards": [{{"grantType": "ResourceGrant", "grantAmount": 2, "grantSubjectId": 92653}}],
        "presentation": {{"displayOrder": {}}}}}}}}})",
                       etid, etid, requires_, items, level, group, etid % 10);
}

std::string CoinsItem(int amount) {
    return fmt::format(R"({{"itemEtid": {}, "amount": {}}})", KnownETs::ResourceTileUpgrade, amount);
}

class TaskManagerTest : public test::CommandTest {
protected:
    TaskManagerTest() {
        // First asks for two entries of the same item, 3 and 4, and so costs 7. Second and Third
        // follow it at 5 each, Third also from level 3. Joint needs First and Lone, which makes it
        // the one task with two conditions.
        UseContent({TaskJson(First, "", CoinsItem(3) + ", " + CoinsItem(4)),
                    TaskJson(Second, std::to_string(First), CoinsItem(5)),
                    TaskJson(Third, std::to_string(Second), CoinsItem(5), 3), TaskJson(Lone, "", CoinsItem(1)),
                    TaskJson(Joint, fmt::format("{}, {}", First, Lone), CoinsItem(1)),
                    TaskJson(Elsewhere, "", CoinsItem(1), 0, "other")});
        HoldCoins(0);
    }

    // Creates the manager on first use and not in the constructor, so that a test can replace the
    // content or the completed tasks before Init runs. Set these up before the first call of
    // Tasks() or Listen().
    static TaskManager& Tasks() {
        if (!ServiceLocator::Task) {
            ServiceLocator::Task.Emplace().Init();
        }
        return *ServiceLocator::Task;
    }

    // Sets the balance to this amount instead of adding to it, so a test can call it again to move
    // just below or onto a price.
    static void HoldCoins(int amount) {
        Player().SetResourceValue(KnownETs::ResourceTileUpgrade, amount, Now(), GrantContext(GrantContextType::Admin));
    }
    static int Coins() { return Player().GetResourceValue(KnownETs::ResourceTileUpgrade, Now()); }

    /// What `onTaskCompleted` told, in order.
    struct Recorder final : Object {
        std::vector<std::pair<int, std::vector<int>>> Completions;
    };
    // The subscription's lambda keeps a raw pointer to the recorder, so the fixture owns it for
    // the whole test.
    std::shared_ptr<Recorder> _recorder = std::make_shared<Recorder>();
    // Refers into the recorder and must therefore be declared after it, since members are
    // initialised in the order of declaration.
    std::vector<std::pair<int, std::vector<int>>>& _completions = _recorder->Completions;

    // Records completions from this call on. It goes through Tasks(), so it also creates the
    // manager.
    void Listen() {
        Tasks().onTaskCompleted.Subscribe(_recorder.get(),
                                          [recorder = _recorder.get()](int task, std::vector<int> opened) {
                                              recorder->Completions.emplace_back(task, std::move(opened));
                                          });
    }
};

TEST_F(TaskManagerTest, TasksOpenOnceEverythingTheyNameIsDone) {
    GivePlayer(fmt::format(R"({{"completedTasks": [{}]}})", First));
    EXPECT_TRUE(Tasks().IsTaskComplete(First));
    EXPECT_FALSE(Tasks().IsTaskActive(First));
    EXPECT_TRUE(Tasks().IsTaskActive(Second));
    EXPECT_TRUE(Tasks().IsTaskActive(Lone));
    EXPECT_FALSE(Tasks().IsTaskActive(Joint)) << "the lone task is not done yet";
    EXPECT_FALSE(Tasks().IsTaskActive(Third));
    EXPECT_THAT(Tasks().GetActiveTasksInGroup("test"), ElementsAre(Second, Lone));
    EXPECT_THAT(Tasks().GetAllTasksInGroup("other"), ElementsAre(Elsewhere));
}

TEST_F(TaskManagerTest, APriceIsEveryResourceEntrySummedAfterTheModifier) {
    // Two entries of one item are scaled each on its own: 3 x 1.5 = 4.5 rounds to 4, 4 x 1.5 = 6, so 10 in all.
    (*Record().mutable_engagement_mod_values())[TaskManager::DecorationCostKey] = 1.5f;
    // Were the half rounded up, the two entries would come to 5 + 6 = 11 and the balance of 10
    // below would not be enough.
    UseContent({TaskJson(First, "", CoinsItem(3) + ", " + CoinsItem(4) + R"(, {"itemEtid": 92815, "amount": 50})")});
    HoldCoins(9);
    EXPECT_FALSE(Tasks().CanTaskBeCompleted(First));
    HoldCoins(10);
    EXPECT_TRUE(Tasks().CanTaskBeCompleted(First)) << "a balance equal to the price passes";
    // The two entries of one resource come back as a single pair with their sum, not as a pair
    // each.
    EXPECT_THAT(TaskManager::Price(Player(), Player().RequireEntityTemplate(First).components().task()),
                ElementsAre(std::pair(KnownETs::ResourceTileUpgrade, 10)))
        << "the tuning template is no resource and costs nothing";
}

TEST_F(TaskManagerTest, AnAmountBelowZeroAsksForNothingAndPaysNothing) {
    UseContent({TaskJson(Lone, "", CoinsItem(-5))});
    // The balance is 0 and the price is -5. The task completes, and the balance stays at 0 instead
    // of rising to 5.
    test::Await(Tasks().CompleteTask(Lone, false));
    EXPECT_THAT(Record().completed_tasks(), ElementsAre(Lone));
    EXPECT_EQ(Coins(), 0);
}

TEST_F(TaskManagerTest, TheLevelCountsOnlyWhenItIsAboveZero) {
    GivePlayer(fmt::format(R"({{"completedTasks": [{}, {}]}})", First, Second));
    HoldCoins(100);
    // Third asks for level 3. A player already there would pass, and the refusal below would no
    // longer show the level rule.
    ASSERT_LT(Player().PlayerLevel(), 3);
    EXPECT_FALSE(Tasks().CanTaskBeCompleted(Third));
    EXPECT_TRUE(Tasks().CanTaskBeCompleted(Lone));
    EXPECT_FALSE(Tasks().CanTaskBeCompleted(Joint)) << "not open, however rich";
}

TEST_F(TaskManagerTest, CompletingATaskSpendsGrantsRecordsAndOpensItsDependents) {
    HoldCoins(20);
    Listen();
    const int gems = Player().GetCoins(Now());
    // Lone goes first on purpose: it opens nothing, as Joint still waits for First. Completing
    // First then meets the last condition of Joint and the only one of Second, so both are
    // announced with it.
    test::Await(Tasks().CompleteTask(Lone, false));
    test::Await(Tasks().CompleteTask(First, false));
    EXPECT_EQ(Coins(), 20 - 1 - 7);
    EXPECT_EQ(Player().GetCoins(Now()), gems + 4);
    EXPECT_THAT(Record().completed_tasks(), ElementsAre(Lone, First));
    EXPECT_THAT(_completions,
                ElementsAre(std::pair(Lone, std::vector<int>{}), std::pair(First, std::vector<int>{Second, Joint})))
        << "both of the first task's dependents open, in the content's order";
    EXPECT_THAT(Tasks().GetActiveTasksInGroup("test"), ElementsAre(Second, Joint));
}

TEST_F(TaskManagerTest, WhatCannotBeDoneIsRefusedWithoutACommand) {
    GivePlayer(fmt::format(R"({{"completedTasks": [{}]}})", Lone));
    Listen();
    // Two coins are too few for First, which costs 7, and for Second, which costs 5. Second is
    // nevertheless reported as not active, so the test for being open comes before the one for the
    // price.
    HoldCoins(2);
    for (const auto& [task, reason] : std::vector<std::pair<int, std::string>>{
             {Lone, "CompleteTask: Task is already completed, taskEtid: 731904 - test_task_731904"},
             {Second, "CompleteTask: Task is not active, taskEtid: 731902 - test_task_731902"},
             {First, "CompleteTask: Task does not have the required items/level to complete, taskEtid: 731901 - "
                     "test_task_731901"},
         }) {
        test::Await(Tasks().CompleteTask(task, false));
        EXPECT_TRUE(TookError(reason)) << reason;
    }
    EXPECT_THAT(_completions, IsEmpty());
    EXPECT_EQ(Coins(), 2);
    EXPECT_THAT(Record().completed_tasks(), ElementsAre(Lone));
}

TEST_F(TaskManagerTest, ATaskIsBoughtAndPaidOnceHoweverOftenItIsAsked) {
    HoldCoins(20);
    Listen();
    const int gems = Player().GetCoins(Now());
    test::Await(Tasks().CompleteTask(First, false));
    // A redelivery, or a second tap while the first one's purchase is being saved, reaches the command again.
    Run(CompleteTaskCommand::Create({.TaskEtid = First, .Force = false}));
    EXPECT_EQ(Coins(), 20 - 7) << "charged once";
    EXPECT_EQ(Player().GetCoins(Now()), gems + 2) << "paid once";
    EXPECT_THAT(Record().completed_tasks(), ElementsAre(First));

    // Forced, the manager asks nothing before the command, and follows what the command found.
    test::Await(Tasks().CompleteTask(First, true));
    EXPECT_EQ(Player().GetCoins(Now()), gems + 2) << "paid once";
    EXPECT_THAT(_completions, ElementsAre(std::pair(First, std::vector<int>{Second}))) << "announced once";
    EXPECT_THAT(Tasks().GetActiveTasksInGroup("test"), ElementsAre(Lone, Second)) << "the next task opens once";
    EXPECT_TRUE(TookError("Task 731901 is already completed"));
}

TEST_F(TaskManagerTest, ATaskNoLongerAffordableIsNeitherChargedNorPaid) {
    // Affordable when the manager tested it, but another purchase spent the coins before the command ran.
    HoldCoins(7);
    // First takes all 7 coins and pays its 2 gems. The gems are counted after it, so a payment for
    // Lone would show.
    Run(CompleteTaskCommand::Create({.TaskEtid = First, .Force = false}));
    const int gems = Player().GetCoins(Now());
    Run(CompleteTaskCommand::Create({.TaskEtid = Lone, .Force = false}));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Player().GetCoins(Now()), gems) << "not paid";
    EXPECT_THAT(Record().completed_tasks(), ElementsAre(First)) << "still to be bought";
    EXPECT_TRUE(TookError("Task 731904 costs 1 of 92657, more than the player holds"));
}

TEST_F(TaskManagerTest, AForcedTaskSkipsThePriceAndTheLevel) {
    GivePlayer(fmt::format(R"({{"completedTasks": [{}, {}]}})", First, Second));
    // With no coins the task fails on its price of 5 too, but the refusal names the level.
    EXPECT_EQ(Refusal(CompleteTaskCommand::Create({.TaskEtid = Third, .Force = false})),
              "Player does not have the required level to complete the task");
    test::Await(Tasks().CompleteTask(Third, true));
    EXPECT_TRUE(Tasks().IsTaskComplete(Third));
    // The price is skipped altogether: the balance of 0 does not go below zero.
    EXPECT_EQ(Coins(), 0);
}

TEST_F(TaskManagerTest, ChainsRunFromTheirRootThroughFirstDependents) {
    // The walk goes up to the task that requires nothing, then down through the first dependent of
    // each task. First has Second and Joint as dependents and Second comes first, so the chain
    // goes on to Third.
    EXPECT_THAT(Tasks().GetTaskChain(Second), ElementsAre(First, Second, Third));
    EXPECT_THAT(Tasks().GetTaskChain(Lone), ElementsAre(Lone, Joint));
    // The joint task is the lone task's first dependent but not the first task's, so its chain leaves it out.
    EXPECT_THAT(Tasks().GetTaskChain(Joint), ElementsAre(First, Second, Third));
    int depth = 0;
    int position = 0;
    Tasks().GetTaskChainInformation(Second, depth, position);
    // The first number is the length of the chain and the second the position in it, counted from
    // one: Second is number 2 of 3. A task with no relations gives 1 and 1.
    EXPECT_EQ(std::pair(depth, position), std::pair(3, 2));
    Tasks().GetTaskChainInformation(Elsewhere, depth, position);
    EXPECT_EQ(std::pair(depth, position), std::pair(1, 1));
}

TEST_F(TaskManagerTest, ItemsAreNeededByOpenTasksOnly) {
    EXPECT_TRUE(Tasks().IsItemNeededForTask(KnownETs::ResourceTileUpgrade));
    EXPECT_FALSE(Tasks().IsItemNeededForTask(KnownETs::Coins));
    EXPECT_FALSE(Tasks().ItemCompletesTask(KnownETs::ResourceTileUpgrade));
    // One coin is enough for Lone at a price of 1, although First still lacks 6.
    HoldCoins(1);
    EXPECT_TRUE(Tasks().ItemCompletesTask(KnownETs::ResourceTileUpgrade));
}

TEST_F(TaskManagerTest, AFinishedWorldIsRecordedWithItsRewards) {
    const auto& sequence = Player().Tuning().decoration_world_sequence();
    // The test reads the world after the first one, so the sequence must hold at least two.
    ASSERT_GE(sequence.size(), 2);
    const int world = sequence[0].task_world_etid();
    const int gems = Player().GetCoins(Now());
    const CommandResult result = Run(DecorationWorldCompletedCommand::Create({.TaskWorldEtid = world}));
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(world));
    ASSERT_EQ(result.generic_grants_command_result().grants_size(), sequence[0].completion_rewards_size());
    EXPECT_EQ(Player().GetCoins(Now()), gems + sequence[0].completion_rewards(0).grant_amount());
    EXPECT_EQ(DecorationWorlds::Current(Player())->task_world_etid(), sequence[1].task_world_etid());

    // A repeated command returns without a grants result, which is how a caller can tell that
    // nothing was paid this time.
    const CommandResult again = Run(DecorationWorldCompletedCommand::Create({.TaskWorldEtid = world}));
    EXPECT_FALSE(again.has_generic_grants_command_result());
    EXPECT_THAT(Record().completed_decoration_worlds(), ElementsAre(world)) << "the next world is not skipped";
    EXPECT_EQ(Player().GetCoins(Now()), gems + sequence[0].completion_rewards(0).grant_amount()) << "paid once";

    const CommandResult unknown = Run(DecorationWorldCompletedCommand::Create({.TaskWorldEtid = 12345}));
    EXPECT_FALSE(unknown.has_generic_grants_command_result());
    EXPECT_EQ(DecorationWorlds::CurrentIndex(Player()), sequence.size() - 1) << "the last world stays current";
}

} // namespace
} // namespace glimmer
