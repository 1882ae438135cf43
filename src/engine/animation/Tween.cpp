/*
 * Keeps the started tweens in one list and moves them on by the frame time at each update. Advance
 * adds up the time, Seek turns it into a loop and a time within it, and Show applies the eased
 * value and seeks the children of a sequence, so sequences may nest. A tween is over once its
 * Finished is completed, be it by reaching the end, a kill, an exception or the loss of its
 * target. Tweens that are over leave the list at the end of the update.
 */
#include "engine/animation/Tween.h"

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/internal/Phases.h"
#include "engine/internal/TweenState.h"

#include <cmath>

namespace glimmer {
namespace {

// Sums of frame times fall a hair short of round numbers.
constexpr double Tolerance = 1e-5;

// Holds a nested tween only until the next update; from then on the sequence's Children keep it
// alive.
std::vector<std::shared_ptr<TweenState>> running;

// A delay of 0.5, a length of 2 and three loops give 6.5. The infinity for endless loops means
// that Seek never finds them at their end.
double TotalLength(const TweenState& tween) {
    return tween.Loops < 0 ? HUGE_VAL : tween.Delay + tween.Length * static_cast<float>(tween.Loops);
}

bool IsOver(const TweenState& tween) {
    return tween.Finished.IsCompleted();
}

void Seek(TweenState& tween, double time);

/// Shows one loop's state at a time within it.
void Show(TweenState& tween, double time) {
    if (tween.Begin) {
        if (!tween.Applier) {
            // Called at the first showing, when the delay is over, so the start value is read
            // then. The result is kept, so every loop starts from that same value.
            tween.Applier = tween.Begin();
        }
        tween.Applier(Evaluate(tween.Easing, tween.Length > 0 ? static_cast<float>(time / tween.Length) : 1));
    }
    // Children that lie ahead are rewound last to first, so that the earliest start value is the one that stays.
    for (auto child = tween.Children.rbegin(); child != tween.Children.rend(); ++child) {
        // The exchange runs only for a child that lies ahead, and lets only one that had started
        // be rewound. Clearing AtEnd lets it run and call back again.
        if (time + Tolerance < child->At && std::exchange(child->State->Started, false)) {
            child->State->AtEnd = false;
            if (child->State->Length > 0 && child->State->Target) {
                Show(*child->State, 0);
            }
        }
    }
    // A child's callback may kill this tween or destroy its target, so both are checked again
    // before each child. The copied entry keeps the child alive during the call.
    for (std::size_t index = 0; index < tween.Children.size() && tween.Target && !IsOver(tween); ++index) {
        if (const auto [at, child] = tween.Children[index]; time + Tolerance >= at) {
            Seek(*child, time - at);
        }
    }
}

/// `time` counts from before the delay.
void Seek(TweenState& tween, double time) {
    const bool atEnd = time + Tolerance >= TotalLength(tween);
    // The last test makes a child that is over complete once, although its sequence goes on
    // seeking it every frame.
    if (!tween.Target || IsOver(tween) || time + Tolerance < tween.Delay || (atEnd && tween.AtEnd)) {
        return;
    }
    tween.Started = true;
    tween.AtEnd = atEnd;

    const double played = std::max(time - tween.Delay, 0.0);
    // With a delay of 1, a length of 2 and three loops, time 4.5 has played 3.5: loop 1, 1.5 into
    // it. Yoyo runs that loop backwards and shows 0.5.
    const int loop = atEnd ? tween.Loops - 1 : tween.Length > 0 ? static_cast<int>(played / tween.Length) : 0;
    const double within = atEnd ? tween.Length : played - loop * double{tween.Length};
    const auto runsBackwards = [&](int index) { return tween.Looping == LoopType::Yoyo && index % 2 == 1; };
    // A frame seldom lands on a loop's end, so the loop just left is first shown at its end, or
    // its children would miss their last values and callbacks.
    if (const int previous = std::exchange(tween.Loop, loop); loop > previous && !tween.Children.empty()) {
        Show(tween, runsBackwards(previous) ? 0 : tween.Length);
        if (!runsBackwards(loop)) {
            Show(tween, -1); // Arms the callbacks at the very start again.
        }
    }
    Show(tween, runsBackwards(loop) ? tween.Length - within : within);

    // Showing the end may itself have killed the tween. A nested tween is not finished here, so
    // that its sequence can loop it again; Finish reaches it along with the sequence.
    if (atEnd && tween.OnComplete && tween.Target && !IsOver(tween)) {
        tween.OnComplete();
    }
}

void Finish(TweenState& tween) {
    tween.Finished.TrySetResult();
    for (const auto& child : tween.Children) {
        Finish(*child.State);
    }
}

void Advance(TweenState& tween, double seconds) {
    tween.Elapsed += seconds;
    // Stays true if Seek throws, and the tween is then finished rather than left to throw at every
    // update.
    bool failed = true;
    RunGuarded([&] {
        Seek(tween, tween.Elapsed);
        failed = false;
    });
    if (failed || tween.AtEnd || !tween.Target) {
        Finish(tween);
    }
}

/// A handle may be kept in what a callback captured, which would be a cycle.
void Retire(TweenState& tween) {
    tween.OnComplete = nullptr;
    tween.Children.clear();
}

} // namespace

Tween StartTween(const Object& target, float duration, std::function<TweenState::Apply()> begin) {
    const auto state = std::make_shared<TweenState>();
    state->Target = &target;
    state->Length = std::max(duration, 0.f);
    state->Begin = std::move(begin);
    return Tween(running.emplace_back(state));
}

void phases::UpdateTweens() {
    // The count is taken beforehand, so tweens that callbacks start wait for the next update. The
    // pointer is copied, as such a start may move the list's storage.
    for (std::size_t index = 0, count = running.size(); index < count; ++index) {
        if (const auto tween = running[index]; !tween->Nested && !IsOver(*tween)) {
            Advance(*tween, Clock::DeltaTime());
        }
    }
    std::erase_if(running, [](const auto& tween) {
        if (IsOver(*tween)) {
            Retire(*tween);
        }
        return tween->Nested || IsOver(*tween);
    });
}

bool phases::AnyTweenRunning() {
    return std::ranges::any_of(running, [](const auto& tween) { return !IsOver(*tween); });
}

void phases::DropTweens() {
    // The list is emptied first and Finish is not called, so Finished stays as it is.
    for (const auto& tween : std::exchange(running, {})) {
        Retire(*tween);
    }
}

Tween Tween::SetEase(Ease ease) const {
    if (_state) {
        _state->Easing = ease;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (_state) {
        _state->Delay = std::max(seconds, 0.f);
    }
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (_state) {
        _state->Loops = loops == 0 ? 1 : loops;
        _state->Looping = type;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (_state) {
        _state->OnComplete = std::move(callback);
    }
    return *this;
}

bool Tween::IsActive() const {
    return _state && _state->Target && !IsOver(*_state);
}

float Tween::Duration() const {
    return _state ? static_cast<float>(TotalLength(*_state)) : 0;
}

void Tween::Kill() const {
    if (const auto state = _state) {
        Finish(*state);
    }
}

void Tween::Complete() const {
    const auto state = _state;
    if (IsActive() && state->Loops > 0) {
        // Adding the whole length reaches the end however much has elapsed, and runs the callbacks
        // on the way.
        Advance(*state, TotalLength(*state));
    } else {
        Kill();
    }
}

Task<> Tween::Finished() const {
    return _state ? _state->Finished.GetTask() : CompletedTask();
}

Sequence::Sequence(const Object& target) : Tween(StartTween(target, 0, nullptr)) {}

Sequence Sequence::Append(const Tween& tween) const {
    // Appending 1 s and 2 s and then joining 3 s puts them at 0, 1 and 1, and makes the length 4.
    _state->LastAppendedAt = _state->Length;
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    return Insert(_state->LastAppendedAt, tween);
}

Sequence Sequence::Insert(float at, const Tween& tween) const {
    if (tween._state) {
        if (tween._state->Loops < 0) {
            throw std::logic_error("A sequence cannot hold an endless tween: loop the sequence");
        }
        tween._state->Nested = true;
        auto& children = _state->Children;
        // Keeps the children sorted by time, and those at the same time in the order they were
        // added, which is the order Show plays them in.
        children.insert(std::ranges::upper_bound(children, at, {}, &TweenState::Child::At), {at, tween._state});
        // The duration is read now: a delay or loops set on the child later do not lengthen the
        // sequence.
        _state->Length = std::max(_state->Length, at + tween.Duration());
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    _state->LastAppendedAt = _state->Length;
    _state->Length += std::max(seconds, 0.f);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // A callback is a tween of no length, so it takes up no time on the line.
    return _state->Target ? Append(StartTween(*_state->Target, 0, nullptr).OnComplete(std::move(callback))) : *this;
}

void Tweens::KillAll() {
    // Goes through a copy, as finishing a tween may resume code that starts others. Nested ones
    // end with their sequence.
    for (const auto& state : std::vector(running)) {
        if (!state->Nested) {
            Tween(state).Kill();
        }
    }
}

void Tweens::Kill(const Object& target, bool complete) {
    for (const auto& state : std::vector(running)) {
        if (!state->Nested && state->Target.Get() == &target) {
            complete ? Tween(state).Complete() : Tween(state).Kill();
        }
    }
}

} // namespace glimmer
