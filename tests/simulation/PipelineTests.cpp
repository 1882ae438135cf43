/*
 * Sends scripted commands through the simulation's queue and checks the order of their effects: a
 * batch runs, its model events are delivered, its callers are answered, and only then does the
 * next batch start. The fixture writes runs, events and answers into _steps as they happen and
 * collects panics in _panics, so most tests compare whole sequences. The others cover command
 * headers, waiting commands, failures, exceptions, saving and the limit on chained batches.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "engine/core/Flows.h"
#include "events/ModelEventBus.h"
#include "events/ModelEvents.h"
#include "events/ViewEventBus.h"
#include "simulation/Enqueue.h"
#include "simulation/SaveFiles.h"
#include "simulation/ScriptedCommands.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class PipelineTest : public test::CommandTest {
protected:
    void SetUp() override {
        // The scripted table has to be in place before a scripted command can run. The
        // subscriptions come after the restart, so that they attach to the simulation and player
        // it sets up.
        Restart(_commands.Table);
        Simulation().Panicked.Subscribe(&_owner, [this](const SimulationPanic& panic) { _panics.push_back(panic); });
        Events().Subscribe<game::LevelUpModelEvent>(&_owner, [this](const game::LevelUpModelEvent& event) {
            // EnqueueNumbered raises its event with the command's number in this field, so "event
            // 2" belongs to "run 2".
            Note(fmt::format("event {}", event.level_config_etid()));
        });
    }

    ModelEventBus& Events() { return Player().Events(); }
    void Note(std::string step) { _steps.push_back(std::move(step)); }

    /// Enqueues a command that notes when it runs and when its caller learns of it, and raises one event.
    Task<CommandResult> EnqueueNumbered(int number, CommandResult result = Ok()) {
        // The number is captured by value, because a queued command may run after this method has
        // returned.
        const auto task = Enqueue(_commands.Doing(
            [=, this](CommandContext& context) {
                Note(fmt::format("run {}", number));
                LevelUpModelEvent::Raise(context.Player, number);
            },
            std::move(result)));
        // On an idle queue the task is already complete here, and the callback still runs, so
        // "caller" is noted in both cases.
        task.OnCompleted([=, this] { Note(fmt::format("caller {}", number)); });
        return task;
    }

    /// What the action enqueues forms one batch.
    void InOneBatch(std::function<void()> action) {
        // A command enqueued while another runs has to wait for it, so everything the action
        // enqueues piles up and runs next, together.
        Run(_commands.Doing([&](CommandContext&) { action(); }));
    }

    test::ScriptedCommands _commands;
    Object _owner;
    std::vector<std::string> _steps;
    std::vector<SimulationPanic> _panics;
};

TEST_F(PipelineTest, AnIdleEnqueueIsDoneBeforeItReturns) {
    ServiceLocator::ViewEvents->Subscribe<game::CommandEnqueuedViewEvent>(
        &_owner, [this](const game::CommandEnqueuedViewEvent& event) { Note("enqueued " + event.command_name()); });

    const CommandResult result = EnqueueNumbered(1).Result();

    // Scripted commands travel as RevealLetter whatever they do, hence that name here, in the
    // statistics and in the printed queue.
    EXPECT_THAT(_steps, ElementsAre("run 1", "event 1", "enqueued RevealLetter", "caller 1"));
    // The event the command raised comes first and the simulation's own "processed" event last,
    // both carrying the command's id.
    ASSERT_EQ(result.model_events_size(), 2);
    const std::string& id = result.for_command().command_id();
    EXPECT_EQ(result.model_events(0).raised_by_command(), id);
    EXPECT_EQ(result.model_events(1).command_processed().command_id(), id);
    EXPECT_EQ(result.model_events(1).subject(), "PlayerCommand");
}

TEST_F(PipelineTest, HeadersCountWithinASession) {
    const auto first = Run(DummyCommand::Create()).for_command();
    const auto second = Run(DummyCommand::Create()).for_command();
    Restart();
    const auto restarted = Run(DummyCommand::Create()).for_command();

    // The sequence restarts at 0 with each session, so a sequence id identifies a command only
    // together with its session id.
    EXPECT_THAT((std::array{first.sequence_id(), second.sequence_id(), restarted.sequence_id()}), ElementsAre(0, 1, 0));
    EXPECT_NE(first.command_id(), second.command_id());
    EXPECT_EQ(first.session_id(), second.session_id());
    EXPECT_NE(first.session_id(), restarted.session_id());
}

TEST_F(PipelineTest, ABatchRunsThenDeliversItsEventsThenAnswersItsCallers) {
    // Command 3 is enqueued while the events of the first batch are being delivered. It still has
    // to wait until callers 1 and 2 are answered, because it belongs to the next batch.
    Events().Subscribe<game::LevelUpModelEvent>(&_owner, [this](const game::LevelUpModelEvent& event) {
        if (event.level_config_etid() == 1) {
            WrapErrors(EnqueueNumbered(3));
        }
    });

    InOneBatch([this] {
        WrapErrors(EnqueueNumbered(1));
        WrapErrors(EnqueueNumbered(2));
        // Noted before "run 1", which shows that enqueueing inside a command does not run anything
        // at once.
        Note("queued");
    });

    EXPECT_THAT(_steps, ElementsAre("queued", "run 1", "run 2", "event 1", "event 2", "caller 1", "caller 2", "run 3",
                                    "event 3", "caller 3"));
}

TEST_F(PipelineTest, CommandsEnqueuedTogetherRunAsOneBatchInTheirOrder) {
    std::vector<game::PlayerCommand> commands;
    for (const int number : {1, 2}) {
        commands.push_back(_commands.Doing([=, this](CommandContext& context) {
            Note(fmt::format("run {}", number));
            LevelUpModelEvent::Raise(context.Player, number);
        }));
    }
    const std::vector results = EnqueueTogether(std::move(commands));

    // Events follow the whole batch: apart, each command's would come before the next ran.
    EXPECT_THAT(_steps, ElementsAre("run 1", "run 2", "event 1", "event 2"));
    ASSERT_EQ(results.size(), 2);
    // Results come back in the order of the commands, whose sequence ids are consecutive.
    EXPECT_EQ(results[0].Result().for_command().sequence_id() + 1, results[1].Result().for_command().sequence_id());
}

TEST_F(PipelineTest, AnEventRaisedOutsideACommandReachesNobody) {
    LevelUpModelEvent::Raise(Player(), 1);
    // Gives an event that was merely held back a chance to come out with the next command; it was
    // dropped instead.
    Run(DummyCommand::Create());

    EXPECT_THAT(_steps, IsEmpty());
}

TEST_F(PipelineTest, ACommandThatWaitsHoldsBackTheQueue) {
    const Promise<CommandResult> gate;
    // Stays unfinished until the gate's task completes, and the queue does not move past it.
    const auto slow = Enqueue(_commands.Waiting([&](CommandContext&) { return gate.GetTask(); }));
    TimeSpan waited;
    const auto held = Enqueue(_commands.Doing([&](CommandContext& context) {
        // CommandTime was fixed when the command was enqueued, and the clock has moved on 5
        // seconds by the time it runs.
        waited = GameTime::Now() - context.CommandTime;
        // The held command decides by the time it was enqueued at, and so do the player's rules that it reaches.
        EXPECT_EQ(context.Player.CommandTime(), context.CommandTime);
    }));
    PassTime(5s);
    EXPECT_FALSE(slow.IsCompleted() || held.IsCompleted());

    // Finishes the waiting command and runs the held one before it returns, so both tasks are
    // complete on the next line.
    gate.SetResult(Ok());

    EXPECT_TRUE(slow.IsCompleted() && held.IsCompleted());
    EXPECT_NEAR(waited.TotalSeconds(), 5, 0.1);
}

TEST_F(PipelineTest, AFailureInMidBatchKeepsWhatRanDropsTheRestAndPanics) {
    Task<CommandResult> failed;
    InOneBatch([&] {
        WrapErrors(EnqueueNumbered(1));
        // A failed result, not an exception: the command has run, so its event is delivered and
        // its caller gets the failure. Command 3 never runs.
        failed = EnqueueNumbered(2, Fail("No such {}", "pet"));
        WrapErrors(EnqueueNumbered(3));
    });
    // Neither a further update nor a second panic changes the outcome: command 3 stays dropped and
    // _panics keeps its single entry.
    Simulation().Update();
    Simulation().Panic("a second reason");

    EXPECT_THAT(_steps, ElementsAre("run 1", "run 2", "event 1", "event 2", "caller 1", "caller 2"));
    EXPECT_FALSE(failed.Result().successful());
    EXPECT_THAT(_panics, ElementsAre(FieldsAre("Command Failed", "No such pet", "No such pet", nullptr)));
    EXPECT_TRUE(TookError("PlayerCommand command failed - No such pet"));
    EXPECT_THAT(_stats.Of(StatsAction::command_failed),
                ElementsAre(StatsProperties{{StatsProp::command_type, "PlayerCommand"},
                                            {StatsProp::command_name, "RevealLetterCommand"},
                                            {StatsProp::message, "No such pet"}}));
}

Task<> AwaitAFlagCommand() {
    co_await Enqueue(SetFlagCommand::Create({.FlagName = "late", .FlagValue = 1}));
}

// The run is over: whoever awaits the command ends with it, and reports nothing over the panic.
TEST_F(PipelineTest, AfterAPanicAwaitingACommandEndsTheFlow) {
    Simulation().Panic("broken");

    EXPECT_THROW(AwaitAFlagCommand().Result(), FlowEndedError);
    // The flag is untouched, so the command was not executed behind the exception.
    EXPECT_EQ(Player().GetFlag("late"), 0);
    EXPECT_THAT(_panics,
                ElementsAre(FieldsAre("Oops", testing::HasSubstr("please restart Glimmer Hop"), "broken", nullptr)));
}

TEST_F(PipelineTest, ACommandThatThrowsDeliversNothingAndIsNotSaved) {
    // Taken before the batch, to be compared with the file after the panic and the suspend.
    const std::string saved = SaveFiles::Read(PlayerId)->pay_load();
    InOneBatch([this] {
        // Runs to its end in the same batch, yet its event and its answer are lost with the
        // exception of the next command. A failed result, by contrast, would still deliver them.
        WrapErrors(EnqueueNumbered(1));
        WrapErrors(Enqueue(_commands.Doing([](CommandContext&) { throw std::runtime_error("half done"); })));
    });
    // Even suspending must not write the player now, since memory holds the effects of a batch
    // that broke off halfway.
    Simulation().Suspend();

    EXPECT_THAT(_steps, ElementsAre("run 1"));
    EXPECT_THAT(_panics, ElementsAre(testing::Field(&SimulationPanic::Message, "Queue processing error half done")));
    EXPECT_TRUE(TookError("Caught exception processing queue half done"));
    EXPECT_TRUE(SaveFiles::Read(PlayerId)->pay_load() == saved);
}

TEST_F(PipelineTest, ASubscriberThatThrowsPanics) {
    Events().Subscribe<game::CommandProcessedModelEvent>(&_owner, [] { throw std::runtime_error("bad view"); });

    // Events are delivered before callers are answered, so a subscriber that throws leaves the
    // caller's task open.
    EXPECT_FALSE(Enqueue(DummyCommand::Create()).IsCompleted());
    EXPECT_TRUE(Simulation().IsPanicked());
    EXPECT_TRUE(TookError("bad view"));
}

TEST_F(PipelineTest, AMessageThatIsNoCommandPanics) {
    game::PlayerCommand envelope;
    // A valid message of the envelope, but one that no command executes.
    envelope.mutable_apply_coin_spray();

    EXPECT_FALSE(Enqueue(envelope).IsCompleted());
    EXPECT_TRUE(Simulation().IsPanicked());
    EXPECT_TRUE(TookError("ApplyCoinSpray is not an executable command"));
}

TEST_F(PipelineTest, AnEndlessChainStopsAfterElevenBatchesAndStaysQueued) {
    int runs = 0;
    bool looping = true;
    // Declared before it is assigned, so that the lambda can capture it by reference and enqueue
    // the very command it belongs to.
    game::PlayerCommand again;
    again = _commands.Doing([&](CommandContext&) {
        ++runs;
        if (looping) {
            WrapErrors(Enqueue(again));
        }
    });

    Run(again);
    // The first batch and ten chained ones. The eleventh run has enqueued the command once more,
    // and that one remains in the queue.
    EXPECT_EQ(runs, 11);
    EXPECT_TRUE(TookError("chained event depth of 10 and gave up processing updates - this indicates that you have an "
                          "infinite command loop. Queue: [game.RevealLetterCommand, ]"));

    looping = false;
    // Enqueueing anything sets the queue going again, so the leftover command makes the twelfth
    // run. With looping off it adds no successor.
    Run(DummyCommand::Create());
    EXPECT_EQ(runs, 12);
    // Giving up on a chain is logged as an error but leaves the simulation usable.
    EXPECT_THAT(_panics, IsEmpty());
}

} // namespace
} // namespace glimmer
