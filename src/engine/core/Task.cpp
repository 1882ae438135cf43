#include "engine/core/Task.h"

#include "engine/core/Flows.h"
#include "engine/core/MainThread.h"
#include "engine/core/ScopeGuard.h"
#include "engine/internal/Phases.h"

#include <unordered_map>

namespace glimmer {
namespace {

detail::CoroutineFrame* newestFrame = nullptr;
bool abandoning = false;

/// Counts the calls of `EndFlows`.
std::uint64_t currentRun = 0;

/// A coroutine that has waited: the run in which it first did, and whether it serves the whole process.
struct Waiter {
    std::uint64_t Run = 0;
    bool LastsTheProcess = false;
};

/// By the coroutine's frame, from its first wait until it is destroyed.
std::unordered_map<void*, Waiter> waiters;

bool HasEnded(const Waiter& waiter) {
    return !waiter.LastsTheProcess && waiter.Run != currentRun;
}

/// Whether the step that runs now is the destruction of an ended flow, rather than a flow that runs on.
bool endingAFlow = false;

void DestroyEnded(std::coroutine_handle<> coroutine) {
    const bool outer = std::exchange(endingAFlow, true);
    coroutine.destroy();
    endingAFlow = outer;
}

/// A coroutine of an ended run is destroyed where it waits, rather than resumed.
void Resume(std::coroutine_handle<> waiting) {
    const auto found = waiters.find(waiting.address());
    if (found != waiters.end() && HasEnded(found->second)) {
        DestroyEnded(waiting);
    } else {
        // A flow that an ended one's destruction lets go on is no ended flow itself.
        const bool outer = std::exchange(endingAFlow, false);
        waiting.resume();
        endingAFlow = outer;
    }
}

/// At the start of a frame, when no coroutine runs, so that none is destroyed in the middle of a step.
void EndWaitingFlows() {
    std::vector<void*> ended;
    for (const auto& [address, waiter] : waiters) {
        if (HasEnded(waiter)) {
            ended.push_back(address);
        }
    }
    // Each one ended may end others that await it.
    for (void* const address : ended) {
        if (const auto found = waiters.find(address); found != waiters.end() && HasEnded(found->second)) {
            DestroyEnded(std::coroutine_handle<>::from_address(address));
        }
    }
}

std::logic_error EmptyTaskError() {
    return std::logic_error("There is no task to wait for");
}

void ReportLater(std::exception_ptr error, std::optional<std::source_location> startedAt = std::nullopt) {
    MainThread::Post([error = std::move(error), startedAt] { ReportUncaught(error, startedAt); });
}

} // namespace

namespace detail {

TaskOutcome::~TaskOutcome() {
    if (_error && !_errorSeen && !IsCancelled()) {
        ReportLater(_error);
    }
}

bool TaskOutcome::IsCancelled() const {
    try {
        if (_error) {
            std::rethrow_exception(_error);
        }
    } catch (const CancelledError&) {
        return true;
    } catch (...) {
        // Any other error is a failure.
    }
    return false;
}

void TaskOutcome::Complete() noexcept {
    _completed = true;
    for (const Continuation& continuation : std::exchange(_continuations, {})) {
        if (!abandoning) {
            RunGuarded(continuation.Run);
        }
    }
}

void TaskOutcome::Continue(std::function<void()> continuation, const void* key) {
    if (_completed) {
        continuation();
    } else {
        _continuations.push_back({key, std::move(continuation)});
    }
}

void TaskOutcome::Forget(const void* key) {
    std::erase_if(_continuations, [key](const Continuation& continuation) { return continuation.Key == key; });
}

void TaskOutcome::ThrowUnlessSucceeded() {
    if (!_completed) {
        throw std::logic_error("The task has not completed");
    }
    if (_error) {
        _errorSeen = true;
        std::rethrow_exception(_error);
    }
}

OutcomeAwaiter::OutcomeAwaiter(std::shared_ptr<TaskOutcome> outcome) : _outcome(std::move(outcome)) {
    if (!_outcome) {
        throw EmptyTaskError();
    }
}

OutcomeAwaiter::~OutcomeAwaiter() {
    _outcome->Forget(this);
}

void OutcomeAwaiter::await_suspend(std::coroutine_handle<> waiting) {
    waiters.try_emplace(waiting.address(), Waiter{.Run = currentRun});
    _outcome->Continue([waiting] { Resume(waiting); }, this);
}

CoroutineFrame::CoroutineFrame(std::shared_ptr<TaskOutcome> outcome)
    : _outcome(std::move(outcome)), _previous(std::exchange(newestFrame, this)) {
    if (_previous) {
        _previous->_next = this;
    }
}

CoroutineFrame::~CoroutineFrame() {
    (_next ? _next->_previous : newestFrame) = _previous;
    if (_previous) {
        _previous->_next = _next;
    }
    waiters.erase(_handle.address());
    // Destroyed where it waited, as its run ended: what awaits it hears so. At shutdown nothing is told.
    if (_outcome && _handle && !abandoning) {
        const auto outcome = std::move(_outcome);
        outcome->SetError(std::make_exception_ptr(FlowEndedError()));
        outcome->Complete();
    }
}

// The frame goes first, so that awaiters find its arguments and its object already released.
void CoroutineFrame::FinalAwaiter::await_suspend(std::coroutine_handle<> handle) const noexcept {
    const auto outcome = std::move(Frame._outcome);
    handle.destroy();
    outcome->Complete();
}

void CoroutineFrame::KeepAlive(const Object& object) {
    auto held = object.weak_from_this().lock();
    if (!held) {
        throw std::logic_error("A coroutine needs its object to be held by a shared_ptr, and fully constructed");
    }
    _keptAlive.push_back(std::move(held));
}

void CoroutineFrame::DestroyAll() {
    const ScopeGuard guard = HoldFlag(abandoning);
    while (newestFrame) {
        newestFrame->_handle.destroy();
    }
}

} // namespace detail

detail::TaskOutcome& AnyTask::Outcome() const {
    if (!_outcome) {
        throw EmptyTaskError();
    }
    return *_outcome;
}

Task<> CompletedTask() {
    co_return;
}

void WrapErrors(const AnyTask& task, std::source_location startedAt) {
    if (!task) {
        ReportLater(std::make_exception_ptr(EmptyTaskError()), startedAt);
        return;
    }
    // The outcome owns its continuations, so a plain pointer is safe, and a handle would be a cycle.
    task.OnCompleted([outcome = &task.Outcome(), startedAt] {
        try {
            outcome->ThrowUnlessSucceeded();
        } catch (const FlowEndedError&) {
            // Its run of the game is over, and so is whoever started it.
        } catch (...) {
            ReportLater(std::current_exception(), startedAt);
        }
    });
}

bool IsEndingAFlow() {
    return endingAFlow;
}

void EndFlows() {
    ++currentRun;
    MainThread::Post(&EndWaitingFlows);
}

void detail::MarkLastingTheProcess(std::coroutine_handle<> coroutine) {
    waiters.insert_or_assign(coroutine.address(), Waiter{.Run = currentRun, .LastsTheProcess = true});
}

void phases::AbandonTasks() {
    detail::CoroutineFrame::DestroyAll();
}

} // namespace glimmer
