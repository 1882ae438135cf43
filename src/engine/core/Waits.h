#pragma once

#include "engine/core/MainThread.h"
#include "engine/core/Task.h"

#include <atomic>
#include <chrono>

namespace glimmer {

using Seconds = std::chrono::duration<double>;
using namespace std::chrono_literals;

/// Finishes in the first frame at or after the given time on the engine's clock; at once for zero or less.
Task<> Delay(Seconds duration);
Task<> DelaySeconds(double seconds);

Task<> NextFrame();

/// Finishes after this frame's updates and layout, before it is drawn.
Task<> EndOfFrame();

/// Tests the condition now and then once a frame.
Task<> WaitUntil(std::function<bool()> condition);

/// Finishes when all have, with the error of the first in the list that failed.
Task<> WhenAll(std::vector<AnyTask> tasks);

/// The index of the first task to finish, in whatever way.
Task<std::size_t> WhenAny(const std::vector<AnyTask>& tasks);

/// Turns an operation that reports through a callback into a task. Any thread may call the callback, once.
namespace CallbackWrapper {

template <class T, class Function>
Task<T> Await(Function&& function) {
    const Promise<T> promise;
    function([promise, called = std::make_shared<std::atomic<bool>>()](T value) {
        if (called->exchange(true)) {
            throw std::logic_error("The callback has already been called");
        }
        if (MainThread::IsCurrent()) {
            promise.SetResult(std::move(value));
        } else {
            MainThread::Post([promise, value = std::move(value)] { promise.SetResult(value); });
        }
    });
    return promise.GetTask();
}

template <class TOne, class TTwo, class Function>
Task<std::pair<TOne, TTwo>> Await(Function&& function) {
    return Await<std::pair<TOne, TTwo>>(
        [&function](auto done) { function([done](TOne one, TTwo two) { done({std::move(one), std::move(two)}); }); });
}

} // namespace CallbackWrapper
} // namespace glimmer
