#pragma once

#include "engine/core/Task.h"

namespace glimmer {

/// What awaiting a flow that `EndFlows` has ended raises. It is a cancellation, and never reported as uncaught.
class FlowEndedError : public CancelledError {};

/// Ends every flow that has waited so far, but those that last the process: none of them runs another step. Where
/// such a coroutine would resume, it is destroyed instead, with what it holds, and whatever awaits its task hears
/// `FlowEndedError`. A restart calls it before it tears the old scene down, so that a tween that is killed, a delay
/// that is due or a request that is answered resumes nothing of the old scene into the new one.
void EndFlows();

/// Whether the main thread is destroying a flow that `EndFlows` ended, with what it holds. Its guards run then, after
/// the restart that ended it has torn down the scene whose elements they would restore.
bool IsEndingAFlow();

namespace detail {
void MarkLastingTheProcess(std::coroutine_handle<> coroutine);
}

/// Awaited in a coroutine that serves the whole process rather than one run of the game, such as the trace's pump, it
/// lets the coroutine go on across `EndFlows`. It does not wait.
struct LastsTheProcess {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> running) const {
        detail::MarkLastingTheProcess(running);
        return false;
    }
    void await_resume() const noexcept {}
};

} // namespace glimmer
