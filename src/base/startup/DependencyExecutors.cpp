/*
 * Drives a set of start-up actions to one result. Update moves a ready action from _queue to
 * _actionsInProgress and runs it; the outcome comes back separately through OnCompleted or
 * OnFailed. The last completion or the first failure resolves the promise whose task Execute
 * returned. Actions are to be added before Execute, which fixes the total that progress is
 * measured against, and Update does nothing until then. The executors differ in how they run an
 * action, how many they allow at once and when a dependency counts as met.
 */
#include "base/startup/DependencyExecutors.h"

#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/logging/BugSnagManager.h"
#include "base/logging/Tracing.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DependencyExecutor"};

PanicReason DefaultFailure(std::string message) {
    return {BaseDependencyAction::DefaultErrorHeaderKey, BaseDependencyAction::DefaultErrorBodyKey, std::move(message)};
}

} // namespace

float DependencyExecutionResults::PercentageComplete() const {
    // The floor of 1 avoids dividing by zero before Execute or in an empty run; 3 of 12 actions
    // give 0.25.
    return static_cast<float>(SuccessfulActions.size()) / static_cast<float>(std::max(TasksRequested, 1));
}

void IDependencyExecutor::AddDependency(ActionPtr action) {
    action->Executor = this;
    _queue.push_back(std::move(action));
}

Task<DependencyExecutionResults> IDependencyExecutor::Execute(ProgressCallback progressCallback) {
    _progressCallback = std::move(progressCallback);
    _resultInProgress.StartTime = DateTime::UtcNow();
    _resultInProgress.TasksRequested = static_cast<int>(_queue.size());
    _started = true;
    return _promise.GetTask();
}

void IDependencyExecutor::Update() {
    // Time-outs are checked before room: an executor that runs one action at a time has no room
    // while that action hangs, so the other order would never notice it.
    if (!IsRunning() || FailOverdueAction() || !HasRoom()) {
        return;
    }
    const auto next = std::ranges::find_if(_queue, [this](const ActionPtr& action) { return IsReady(*action); });
    if (next != _queue.end()) {
        Start(*next);
    } else if (_actionsInProgress.empty()) {
        // With nothing in progress, no completion can come to make a queued action ready, as with
        // a cycle or a dependency that was never added. An empty run ends here too, since success
        // is only looked for after a completion.
        Fail(nullptr, DefaultFailure("Failed to find a new action to execute"));
        throw std::logic_error("Failed to find a new action to execute, likely an error with wiring of actions");
    }
}

bool IDependencyExecutor::IsReady(const BaseDependencyAction& action) const {
    return std::ranges::all_of(action.GetDependencies(), [this](std::type_index type) { return IsMet(type); });
}

bool IDependencyExecutor::FailOverdueAction() {
    const auto overdue = std::ranges::find_if(_actionsInProgress, [now = DateTime::UtcNow()](const ActionPtr& action) {
        return (now - action->StartTime).TotalSeconds() > action->TimeOutSeconds();
    });
    if (overdue == _actionsInProgress.end()) {
        return false;
    }
    OnFailed(**overdue, DefaultFailure((*overdue)->GetDescription() + " timed out"));
    return true;
}

// Takes its own reference, because the caller's may be the very queue element that is erased here.
// The action must be in _actionsInProgress before Run, as it may report before Run returns, and
// its completion would then find nothing to remove.
void IDependencyExecutor::Start(ActionPtr action) {
    std::erase(_queue, action);
    _actionsInProgress.push_back(action);
    if (_progressCallback) {
        RunGuarded([&] { _progressCallback(*action, _resultInProgress); });
    }
    // Set after the callback, so that the callback's time does not count towards the time-out.
    action->StartTime = DateTime::UtcNow();
    WrapErrors(Run(std::move(action)));
}

void IDependencyExecutor::OnCompleted(BaseDependencyAction& action) {
    RecordCompletion(action);
    const std::string name = action.FullName();
    const double milliseconds = (action.CompleteTime - action.StartTime).TotalMilliseconds();
    Log.Info("{} completed after {} ms {}", name, milliseconds, _resultInProgress.PercentageComplete());
    Tracing::Log(fmt::format("Init Complete - {} Took {} ms ", name, milliseconds));
    Stats::Count(StatsAction::load_step_complete, StatsProp::action, name);
    SucceedIfDone();
}

void IDependencyExecutor::RecordCompletion(BaseDependencyAction& action) {
    const ActionPtr completed = Share(&action);
    std::erase(_actionsInProgress, completed);
    action.CompleteTime = DateTime::UtcNow();
    _resultInProgress.SuccessfulActions.push_back(completed);
    _completed.insert(action.Type());
}

void IDependencyExecutor::SucceedIfDone() {
    // After a failure IsRunning is false, so a late completion cannot resolve the promise a second
    // time.
    if (IsRunning() && _queue.empty() && _actionsInProgress.empty()) {
        Resolve();
    }
}

void IDependencyExecutor::OnFailed(BaseDependencyAction& action, const PanicReason& reason) {
    Log.Error("{} Failed {}", action.FullName(), reason.Message);
    Tracing::Log(fmt::format("Init FAILED - {} - {}", action.FullName(), reason.Message));
    RecordFailure(action, reason);
}

void IDependencyExecutor::RecordFailure(BaseDependencyAction& action, const PanicReason& reason) {
    Stats::Count(StatsAction::load_step_failed,
                 {{StatsProp::action, action.FullName()}, {StatsProp::message, reason.Message}});
    // A failure after the end is still counted, but must not replace the first one or resolve
    // again.
    if (!_allCompleted) {
        Fail(Share(&action), reason);
    }
}

void IDependencyExecutor::Fail(ActionPtr action, const PanicReason& reason) {
    _resultInProgress.ExecutionSucceeded = false;
    _resultInProgress.FirstFailedAction = std::move(action);
    _resultInProgress.Failure = reason;
    Resolve();
}

void IDependencyExecutor::Resolve() {
    // Set before the promise, so that whatever resumes on the result already finds the run ended.
    _allCompleted = true;
    _resultInProgress.EndTime = DateTime::UtcNow();
    _promise.SetResult(_resultInProgress);
}

Task<> ParallelDependencyExecutor::Run(ActionPtr action) {
    try {
        co_await action->Execute();
    } catch (const std::exception& error) {
        Log.Error("Dependency action {} threw an exception {}", action->Name(), error.what());
        // Goes through the action's own report, so an exception ends the run as a reported failure
        // does. A normal return reports nothing: completing is left to the action.
        action->OnFailed({action->Name() + " Failed", error.what(), error.what()});
    }
}

Task<> DependencyExecutor::Run(ActionPtr action) {
    if (ServiceLocator::BugSnag) {
        ServiceLocator::BugSnag->LogBreadCrumb(action->FullName());
    }
    co_await action->Execute();
}

Task<> FakeDependencyExecutor::Run(ActionPtr action) {
    co_await Delay(std::chrono::milliseconds(_fakeMillisPerTask));
    OnCompleted(*action);
}

bool FakeDependencyExecutor::IsMet(std::type_index dependency) const {
    const auto isAwaited = [dependency](const ActionPtr& action) { return action->Type() == dependency; };
    return std::ranges::none_of(_queue, isAwaited) && std::ranges::none_of(_actionsInProgress, isAwaited);
}

void FakeDependencyExecutor::OnCompleted(BaseDependencyAction& action) {
    // An action that EndFakeLoad completed early still has its delay pending in Run; when that
    // ends, the action is no longer in progress and the second completion is ignored.
    if (Contains(_actionsInProgress, Share(&action))) {
        RecordCompletion(action);
        SucceedIfDone();
    }
}

Task<> FakeDependencyExecutor::EndFakeLoad(int delayMillis) {
    co_await Delay(std::chrono::milliseconds(delayMillis));
    // Actions started from here on wait 0 ms. Both loops walk copies, since completing and
    // starting erase from the vectors themselves. The second starts the rest without checking
    // dependencies.
    _fakeMillisPerTask = 0;
    for (const ActionPtr& action : std::vector(_actionsInProgress)) {
        action->OnComplete();
    }
    for (const ActionPtr& action : std::vector(_queue)) {
        Start(action);
    }
}

} // namespace glimmer
