#include "base/startup/DependencyExecutors.h"
#include "base/startup/StartupActions.h"
#include "support/game/GameTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// An action that reports only when the test has it do so.
class ScriptedAction : public BaseDependencyAction {
public:
    Task<> Execute() override { return Error.empty() ? CompletedTask() : throw std::runtime_error(Error); }
    ActionTypes GetDependencies() const override { return Dependencies; }
    int TimeOutSeconds() const override { return TimeOut; }

    ActionTypes Dependencies;
    int TimeOut = DefaultTimeOutSeconds;
    std::string Error;
};

class First final : public ScriptedAction {};
class Second final : public ScriptedAction {};
class Third final : public ScriptedAction {};

class ExecutorTest : public GameTest {
protected:
    template <class Executor = ParallelDependencyExecutor>
    Executor& Begin() {
        const auto executor = std::make_shared<Executor>();
        for (const ActionPtr& action : std::initializer_list<ActionPtr>{_first, _second, _third}) {
            executor->AddDependency(action);
        }
        Execute(executor);
        return *executor;
    }

    void Execute(std::shared_ptr<IDependencyExecutor> executor) {
        _executor = std::move(executor);
        _run = _executor->Execute([this](const BaseDependencyAction& action, const DependencyExecutionResults&) {
            _started.push_back(action.Name());
        });
    }

    void Step(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            _executor->Update();
        }
    }

    std::shared_ptr<First> _first = std::make_shared<First>();
    std::shared_ptr<Second> _second = std::make_shared<Second>();
    std::shared_ptr<Third> _third = std::make_shared<Third>();
    std::shared_ptr<IDependencyExecutor> _executor;
    Task<DependencyExecutionResults> _run;
    std::vector<std::string> _started;
};

TEST_F(ExecutorTest, StartsOneReadyActionAFrameAndEndsWithTheLast) {
    _first->Dependencies = {typeid(Third)};
    Begin();
    Step();
    EXPECT_THAT(_started, ElementsAre("Second"));
    Step(5);
    EXPECT_THAT(_started, ElementsAre("Second", "Third"));

    _third->OnComplete();
    Step();
    _first->OnComplete();
    EXPECT_FALSE(_run.IsCompleted());
    _second->OnComplete();
    EXPECT_TRUE(_run.Result().ExecutionSucceeded);
    EXPECT_THAT(_run.Result().SuccessfulActions, ElementsAre(_third, _first, _second));
}

TEST_F(ExecutorTest, TheFirstFailureDecidesAndNothingMoreStarts) {
    Begin();
    Step(2);
    _second->OnFailed("no luck", PanicSolution::AppDown);
    _first->OnFailed("nor here");
    Step();

    const PanicReason failure = _run.Result().Failure;
    EXPECT_EQ(failure.Header, "Second load step failed");
    EXPECT_EQ(failure.Message, "no luck");
    EXPECT_EQ(failure.Solution, PanicSolution::AppDown);
    EXPECT_THAT(_started, ElementsAre("First", "Second"));
    EXPECT_EQ(_stats.Of(StatsAction::load_step_failed).size(), 2u);
    EXPECT_TRUE(TookError(" Failed no"));
}

TEST_F(ExecutorTest, AnExceptionFailsTheRun) {
    _first->Error = "boom";
    Begin();
    Step();
    EXPECT_EQ(_run.Result().Failure.Header, "First Failed");
    EXPECT_EQ(_run.Result().Failure.Message, "boom");
    EXPECT_TRUE(TookError("boom"));
}

TEST_F(ExecutorTest, OnlyAnActionWithATimeOutRunsOutOfTime) {
    _first->TimeOut = BaseDependencyAction::NoTimeOut;
    Begin();
    Step(2);
    Jump(29.9s);
    Step();
    EXPECT_FALSE(_run.IsCompleted());
    Jump(0.2s);
    Step();
    EXPECT_EQ(_run.Result().FirstFailedAction, _second);
    EXPECT_TRUE(TookError("Second_name timed out"));
}

TEST_F(ExecutorTest, ACycleFailsTheRunInsteadOfHangingIt) {
    _first->Dependencies = _second->Dependencies = {typeid(Third)};
    _third->Dependencies = {typeid(First)};
    Begin();
    EXPECT_THROW(Step(), std::logic_error);
    EXPECT_FALSE(_run.Result().ExecutionSucceeded);
    EXPECT_EQ(_run.Result().Failure.Message, "Failed to find a new action to execute");
}

TEST_F(ExecutorTest, TheSerialExecutorWaitsForEachAction) {
    Begin<DependencyExecutor>();
    Step(3);
    EXPECT_THAT(_started, ElementsAre("First"));
    _first->OnComplete();
    Step(3);
    EXPECT_THAT(_started, ElementsAre("First", "Second"));
}

TEST_F(ExecutorTest, EndingAFakeLoadCompletesEverythingAndExecutesNothing) {
    _first->Error = "executed";
    _second->Dependencies = {typeid(Third)};
    _third->Dependencies = {typeid(Second)};
    FakeDependencyExecutor& fake = Begin<FakeDependencyExecutor>();
    Step();
    Await(fake.EndFakeLoad(10));
    EXPECT_THAT(_run.Result().SuccessfulActions, ElementsAre(_first, _second, _third));
    RunFor(1s);
    EXPECT_THAT(_stats.Of(StatsAction::load_step_complete), testing::IsEmpty());
}

TEST_F(ExecutorTest, TheGamesFakeLoadEndsAlthoughItLacksAnActionThatOthersWaitFor) {
    const auto fake = std::make_shared<FakeDependencyExecutor>();
    AddStartupActions(*fake, true);
    Execute(fake);
    Step(120);
    EXPECT_TRUE(_run.Result().ExecutionSucceeded);
    EXPECT_EQ(_started.size(), 20u);
}

TEST_F(ExecutorTest, TheGamesActionsStartInTheirOrderWhenNoneHasToWait) {
    /// Completes each action as it starts.
    class InstantExecutor final : public IDependencyExecutor {
        Task<> Run(ActionPtr action) override {
            action->OnComplete();
            co_return;
        }
    };
    const auto executor = std::make_shared<InstantExecutor>();
    AddStartupActions(*executor, false);
    Execute(executor);
    Step(22);

    for (std::string& name : _started) {
        name.erase(name.find("DependencyAction"));
    }
    EXPECT_THAT(_started,
                ElementsAre("Bootstrap", "RuntimeInit", "ServiceDiscovery", "FirebaseInit", "ManifestLoad",
                            "EntityTemplateInit", "RemoteConfigurationInit", "IdentifyPlayer", "ComplianceInit",
                            "IAPInit", "LocalizationInit", "FontsInit", "ContentPrepare", "AdvertisingInit",
                            "SocialInit", "RewardedUser", "FeatureBarInit", "PushNotification", "EarlyATT",
                            "LogPlayerState", "MatchPrefetchInit", "InitializeResources"));
    EXPECT_TRUE(_run.IsCompleted());
}

} // namespace
} // namespace glimmer::test
