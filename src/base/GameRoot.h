#pragma once

#include "base/PanicSolution.h"
#include "engine/core/Task.h"
#include "engine/scene/Behaviour.h"

namespace glimmer {

/// The root of the first scene, as the floors below the top of the game reach it: to start over, to stop on a fatal
/// error, and for the loading screen that also covers an app-open ad. `MainGame` (app/) is the one.
class GameRoot : public Behaviour {
public:
    /// Missing until the first scene exists. A restart puts the new root here as soon as its scene is made.
    static inline Ref<GameRoot> Current;

    /// Starts over from the first scene at the end of the frame, unless a restart is under way. It saves nothing.
    virtual void Restart() = 0;
    /// Saves and starts over at the first moment that cuts no flow: the next return from the background with nothing
    /// under way, or the lobby showing for a while with nothing open over it or under way.
    virtual void RestartWhenNothingIsCut() = 0;
    /// The popup shows in the next frame, and only a restart takes it away.
    virtual void Panic(const PanicReason& reason) = 0;
    virtual void GoToStore() = 0;
    /// In seconds; negative until the app has come back from one.
    virtual double GetLastSuspendDuration() const = 0;

    // The loading screen
    virtual void ShowAdLoadingText() = 0;
    /// Does nothing unless the screen is replaying the start-up to cover an ad.
    virtual Task<> EndFakeLoad(int delayMillis) = 0;
};

} // namespace glimmer
