/*
 * Turns frame and clock events into tasks: each wait parks a promise in a container, and the phase
 * functions complete it. Awaiters resume inside that completion, so a batch is taken out of its
 * container first. A coroutine that waits again then joins a later batch instead of changing the
 * one being walked.
 */
#include "engine/core/Waits.h"

#include "engine/core/Clock.h"
#include "engine/internal/Phases.h"

#include <map>

namespace glimmer {
namespace {

// Sums of frame times fall a hair short of round numbers.
constexpr double Tolerance = 1e-9;

// Keyed by due time; equal times keep their insertion order.
std::multimap<double, Promise<>> delays;
std::vector<Promise<>> nextFrameWaits;
std::vector<Promise<>> endOfFrameWaits;

void CompleteAll(const std::vector<Promise<>>& waits) {
    for (const Promise<>& wait : waits) {
        wait.SetResult();
    }
}

} // namespace

Task<> Delay(Seconds duration) {
    return DelaySeconds(duration.count());
}

Task<> DelaySeconds(double seconds) {
    // Written this way round so that NaN, which would break the map's ordering, also completes at
    // once.
    if (!(seconds > 0)) {
        return CompletedTask();
    }
    return delays.emplace(Clock::Realtime() + seconds, Promise<>())->second.GetTask();
}

Task<> NextFrame() {
    return nextFrameWaits.emplace_back().GetTask();
}

Task<> EndOfFrame() {
    return endOfFrameWaits.emplace_back().GetTask();
}

// The condition is tested at once, then after each NextFrame wait.
Task<> WaitUntil(std::function<bool()> condition) {
    while (!condition()) {
        co_await NextFrame();
    }
}

Task<> WhenAll(std::vector<AnyTask> tasks) {
    for (const AnyTask& task : tasks) {
        // WhenAny finishes even when the task failed, so every task ends before the first error in
        // list order is raised.
        co_await WhenAny({task});
    }
    for (const AnyTask& task : tasks) {
        task.ThrowIfFailed();
    }
}

Task<std::size_t> WhenAny(const std::vector<AnyTask>& tasks) {
    const Promise<std::size_t> first;
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        // A finished task calls back at once, so of {pending, done, done} the result is 1; later
        // calls change nothing.
        tasks[index].OnCompleted([first, index] { first.TrySetResult(index); });
    }
    return first.GetTask();
}

void phases::CompleteDueWaits() {
    auto due = std::exchange(nextFrameWaits, {});
    // A delay due at 1.0 completes when the clock reads 0.9999999995.
    const auto end = delays.upper_bound(Clock::Realtime() + Tolerance);
    for (auto delay = delays.begin(); delay != end; delay = delays.erase(delay)) {
        due.push_back(delay->second);
    }
    CompleteAll(due);
}

void phases::CompleteEndOfFrameWaits() {
    CompleteAll(std::exchange(endOfFrameWaits, {}));
}

std::optional<double> phases::NextDelayDue() {
    return delays.empty() ? std::nullopt : std::optional(delays.begin()->first);
}

void phases::DropWaits() {
    // Clearing completes nothing, so awaiters are not resumed.
    delays.clear();
    nextFrameWaits.clear();
    endOfFrameWaits.clear();
}

} // namespace glimmer
