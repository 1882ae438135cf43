#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace glimmer {

/// What awaiting a cancelled task raises.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("A task was cancelled") {}
};

namespace detail {

/// The outcome that a task's handles, its awaiters and its producer share.
class TaskOutcome {
public:
    TaskOutcome() = default;
    TaskOutcome(const TaskOutcome&) = delete;
    TaskOutcome& operator=(const TaskOutcome&) = delete;
    ~TaskOutcome();

    bool IsCompleted() const { return _completed; }
    bool HasError() const { return _error != nullptr; }
    bool IsCancelled() const;
    void SetError(std::exception_ptr error) { _error = std::move(error); }

    /// Runs the continuations, in the order in which they were added.
    void Complete() noexcept;
    void Continue(std::function<void()> continuation, const void* key = nullptr);
    void Forget(const void* key);
    void ThrowUnlessSucceeded();

private:
    struct Continuation {
        const void* Key;
        std::function<void()> Run;
    };

    std::vector<Continuation> _continuations;
    std::exception_ptr _error;
    bool _completed = false;
    bool _errorSeen = false;
};

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct TaskValue : TaskOutcome {
    std::optional<Stored<T>> Value;
};

class OutcomeAwaiter {
public:
    explicit OutcomeAwaiter(std::shared_ptr<TaskOutcome> outcome);
    OutcomeAwaiter(const OutcomeAwaiter&) = delete;
    ~OutcomeAwaiter();

    bool await_ready() const { return _outcome->IsCompleted(); }
    void await_suspend(std::coroutine_handle<> waiting);

protected:
    std::shared_ptr<TaskOutcome> _outcome;
};

template <class T>
T ResultOf(TaskOutcome& outcome) {
    outcome.ThrowUnlessSucceeded();
    if constexpr (!std::is_void_v<T>) {
        return *static_cast<TaskValue<T>&>(outcome).Value;
    }
}

} // namespace detail

/// A task whose result type does not matter.
class [[nodiscard]] AnyTask {
public:
    /// An empty handle. Awaiting it raises an error.
    AnyTask() = default;

    explicit operator bool() const { return _outcome != nullptr; }

    /// Finished in any way: with a result, failed or cancelled.
    bool IsCompleted() const { return _outcome && _outcome->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return IsCompleted() && !_outcome->HasError(); }
    bool IsCancelled() const { return IsCompleted() && _outcome->IsCancelled(); }
    bool IsFaulted() const { return IsCompleted() && _outcome->HasError() && !_outcome->IsCancelled(); }

    /// Raises the error of a finished task, if it has one.
    void ThrowIfFailed() const { Outcome().ThrowUnlessSucceeded(); }

    /// Calls back when the task finishes in any way; at once if it already has.
    void OnCompleted(std::function<void()> callback) const { Outcome().Continue(std::move(callback)); }

protected:
    friend void WrapErrors(const AnyTask& task, std::source_location startedAt);

    explicit AnyTask(std::shared_ptr<detail::TaskOutcome> outcome) : _outcome(std::move(outcome)) {}

    detail::TaskOutcome& Outcome() const;

    std::shared_ptr<detail::TaskOutcome> _outcome;
};

/// Work on the main thread that may have to wait. A coroutine that returns one starts at once, may be finished on
/// return, can be awaited by several, and runs on when its handle is dropped. Awaiters resume inside the call that
/// finishes the task. An error that nobody looked at is reported as uncaught.
///
/// A member coroutine keeps its object in memory, so the class must derive from `Object` and be held by `shared_ptr`.
/// Arguments are taken by value: references, pointers, views, spans and coroutine lambdas do not compile.
template <class T = void>
class [[nodiscard]] Task : public AnyTask {
public:
    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskValue<T>> outcome) : AnyTask(std::move(outcome)) {}

    /// The result of a finished task, or its error raised.
    T Result() const { return detail::ResultOf<T>(Outcome()); }

    auto operator co_await() const {
        struct Awaiter : detail::OutcomeAwaiter {
            using OutcomeAwaiter::OutcomeAwaiter;
            T await_resume() const { return detail::ResultOf<T>(*_outcome); }
        };
        return Awaiter(_outcome);
    }
};

/// The producing side of a task that is finished by hand. Copies share the task. Only the first outcome counts:
/// the `Try` operations answer false after it, and `SetResult` throws.
template <class T = void>
class Promise {
public:
    Task<T> GetTask() const { return Task<T>(_outcome); }
    bool IsCompleted() const { return _outcome->IsCompleted(); }

    bool TrySetResult(detail::Stored<T> value) const {
        if (IsCompleted()) {
            return false;
        }
        const auto outcome = _outcome; // An awaiter may destroy this promise.
        outcome->Value = std::move(value);
        outcome->Complete();
        return true;
    }

    void SetResult(detail::Stored<T> value) const {
        if (!TrySetResult(std::move(value))) {
            throw std::logic_error("The task has already completed");
        }
    }

    bool TrySetResult() const
        requires std::is_void_v<T>
    {
        return TrySetResult({});
    }

    void SetResult() const
        requires std::is_void_v<T>
    {
        SetResult({});
    }

    bool TrySetException(std::exception_ptr error) const {
        if (IsCompleted()) {
            return false;
        }
        const auto outcome = _outcome;
        outcome->SetError(std::move(error));
        outcome->Complete();
        return true;
    }

    bool TrySetCancelled() const { return TrySetException(std::make_exception_ptr(CancelledError())); }

private:
    std::shared_ptr<detail::TaskValue<T>> _outcome = std::make_shared<detail::TaskValue<T>>();
};

Task<> CompletedTask();

template <class T>
Task<T> CompletedTask(T value) {
    const Promise<T> promise;
    promise.SetResult(std::move(value));
    return promise.GetTask();
}

/// Lets a task run without waiting for it. Its failure or cancellation is reported as uncaught in a later frame, with
/// the place that let it run.
void WrapErrors(const AnyTask& task, std::source_location startedAt = std::source_location::current());

/// Cancels a promise that may not exist, and tells whether it was still pending.
template <class T>
bool SafeCancelTask(const std::optional<Promise<T>>& promise) {
    return promise && promise->TrySetCancelled();
}

namespace detail {

template <class T>
constexpr bool IsBorrowed = std::is_reference_v<T> || std::is_pointer_v<T>;
template <class Char>
constexpr bool IsBorrowed<std::basic_string_view<Char>> = true;
template <class T, std::size_t Extent>
constexpr bool IsBorrowed<std::span<T, Extent>> = true;
template <class T>
constexpr bool IsBorrowed<std::initializer_list<T>> = true;

template <class T>
concept KeptAlive = std::is_lvalue_reference_v<T> && std::derived_from<std::remove_cvref_t<T>, Object>;

template <class T>
concept SafeCoroutineArgument = KeptAlive<T> || !IsBorrowed<std::remove_cv_t<T>>;

/// The part of a coroutine's promise that does not depend on its result. All frames are chained, so that the engine
/// can destroy the ones still waiting when it shuts down.
class CoroutineFrame {
public:
    explicit CoroutineFrame(std::shared_ptr<TaskOutcome> outcome);
    CoroutineFrame(const CoroutineFrame&) = delete;
    ~CoroutineFrame();

    struct FinalAwaiter : std::suspend_always {
        CoroutineFrame& Frame;
        void await_suspend(std::coroutine_handle<>) const noexcept;
    };

    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {{}, *this}; }
    void unhandled_exception() { _outcome->SetError(std::current_exception()); }

    static void DestroyAll();

protected:
    void KeepAlive(const Object& object);

    std::shared_ptr<TaskOutcome> _outcome;
    std::coroutine_handle<> _handle;

private:
    std::vector<std::shared_ptr<const Object>> _keptAlive;
    CoroutineFrame* _previous = nullptr;
    CoroutineFrame* _next = nullptr;
};

template <class T>
struct Returning : CoroutineFrame {
    using CoroutineFrame::CoroutineFrame;
    void return_value(T value) { static_cast<TaskValue<T>&>(*_outcome).Value = std::move(value); }
};

template <>
struct Returning<void> : CoroutineFrame {
    using CoroutineFrame::CoroutineFrame;
    void return_void() {}
};

template <class T>
struct TaskPromise : Returning<T> {
    template <class... Args>
    explicit TaskPromise(const Args&... args) : Returning<T>(std::make_shared<TaskValue<T>>()) {
        (Keep(args), ...);
    }

    Task<T> get_return_object() {
        this->_handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
        return Task<T>(std::static_pointer_cast<TaskValue<T>>(this->_outcome));
    }

private:
    template <class Arg>
    void Keep([[maybe_unused]] const Arg& arg) {
        if constexpr (std::derived_from<Arg, Object>) {
            this->KeepAlive(arg);
        }
    }
};

} // namespace detail
} // namespace glimmer

template <class T, class... Args>
struct std::coroutine_traits<glimmer::Task<T>, Args...> {
    static_assert((glimmer::detail::SafeCoroutineArgument<Args> && ...),
                  "A coroutine outlives its call: take arguments by value, and make it a function or a member of an "
                  "Object, not a lambda");
    using promise_type = glimmer::detail::TaskPromise<T>;
};
