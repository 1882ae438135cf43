#pragma once

#include <memory>

namespace glimmer {

/// The running engine. A program makes one, on its main thread, before it touches anything else.
class Engine {
public:
    enum class Display {
        Window,
        /// Nothing is shown and nothing sounds, but the window can still be pictured.
        Offscreen,
    };

    explicit Engine(Display display);
    ~Engine();

    /// Runs frames in real time until the app quits, and answers the exit status.
    int Run();

    /// One frame: posted work, waits that are due, updates, animation, layout, end-of-frame waits, destruction.
    static void RunFrame();

    /// After a frame: how many slots of the target frame rate are to pass before the next one. One while anything on
    /// screen moves; more once it has stood still for a moment, until the next thing due or input (see `FramePace`).
    static int SlotsToNextFrame();

    /// Delivers what the system has for us, such as network answers, waiting up to the given time for the first.
    static void PumpEvents(int waitMilliseconds = 0);

    /// What `Run` ends with: raises `Quitting`, and gives the requests that this starts a moment to finish.
    static void WindDown();

    /// Leaves the engine as a new process would find it: no scene, no waiting task, nothing queued.
    static void Reset();

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace glimmer
