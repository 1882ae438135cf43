#pragma once

#include "base/startup/BaseDependencyAction.h"

#include <set>

namespace glimmer {

using ActionPtr = std::shared_ptr<BaseDependencyAction>;

/// How a run has gone so far.
struct DependencyExecutionResults {
    /// From 0 to 1.
    float PercentageComplete() const;
    TimeSpan TotalTime() const { return EndTime - StartTime; }

    bool ExecutionSucceeded = true;
    int TasksRequested = 0;
    DateTime StartTime;
    DateTime EndTime;
    /// In the order in which they reported.
    std::vector<ActionPtr> SuccessfulActions;
    /// Null when the wiring failed.
    ActionPtr FirstFailedAction;
    PanicReason Failure;
};

/// Runs a set of actions once. It starts at most one a frame, the first whose dependencies have completed, and the
/// first failure ends the run. Actions in progress then go on, but change nothing.
class IDependencyExecutor : public Object {
public:
    /// Called as each action starts.
    using ProgressCallback = std::function<void(const BaseDependencyAction&, const DependencyExecutionResults&)>;

    void AddDependency(ActionPtr action);
    /// Starts nothing itself: `Update` does.
    Task<DependencyExecutionResults> Execute(ProgressCallback progressCallback = {});
    virtual void OnCompleted(BaseDependencyAction& action);
    virtual void OnFailed(BaseDependencyAction& action, const PanicReason& reason);
    /// One frame's step. When no action can ever become ready, it fails the run and throws.
    void Update();

    bool IsRunning() const { return _started && !_allCompleted; }

protected:
    virtual Task<> Run(ActionPtr action) = 0;
    virtual bool FailOverdueAction();
    virtual bool HasRoom() const { return true; }
    virtual bool IsMet(std::type_index dependency) const { return _completed.contains(dependency); }

    void Start(ActionPtr action);
    void RecordCompletion(BaseDependencyAction& action);
    void SucceedIfDone();
    void RecordFailure(BaseDependencyAction& action, const PanicReason& reason);

    std::vector<ActionPtr> _queue;
    std::vector<ActionPtr> _actionsInProgress;

private:
    bool IsReady(const BaseDependencyAction& action) const;
    void Fail(ActionPtr action, const PanicReason& reason);
    void Resolve();

    std::set<std::type_index> _completed;
    DependencyExecutionResults _resultInProgress;
    Promise<DependencyExecutionResults> _promise;
    ProgressCallback _progressCallback;
    bool _started = false;
    bool _allCompleted = false;
};

/// The real start-up: several actions may be in progress at once, and an exception of one fails the run.
class ParallelDependencyExecutor final : public IDependencyExecutor {
    Task<> Run(ActionPtr action) override;
};

/// One action at a time. One that throws fails by its time-out.
class DependencyExecutor final : public IDependencyExecutor {
    Task<> Run(ActionPtr action) override;
    bool HasRoom() const override { return _actionsInProgress.empty(); }
};

/// Replays a run's progress without executing anything. A dependency that is not part of the run counts as met.
class FakeDependencyExecutor final : public IDependencyExecutor {
public:
    void OnCompleted(BaseDependencyAction& action) override;
    void OnFailed(BaseDependencyAction& action, const PanicReason& reason) override { RecordFailure(action, reason); }

    /// After the delay, completes whatever is left at once.
    Task<> EndFakeLoad(int delayMillis);

private:
    Task<> Run(ActionPtr action) override;
    bool FailOverdueAction() override { return false; }
    bool IsMet(std::type_index dependency) const override;

    int _fakeMillisPerTask = 50;
};

} // namespace glimmer
