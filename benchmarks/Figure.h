#pragma once

#include <functional>
#include <map>
#include <string>

namespace glimmer::bench {

using Measure = double (*)();

/// Where a figure's frames are drawn.
enum class Frames {
    /// Nowhere: rasterising is left out.
    Undrawn,
    /// By the software renderer into an off-screen window, as a player's device would draw them.
    Offscreen,
    /// Into a real window on an X server of its own without a graphics card (`XServer`).
    InWindow,
};

struct Figure {
    Measure Run;
    bench::Frames Frames = Frames::Undrawn;
};

/// Every figure, by name.
std::map<std::string, Figure>& Figures();

/// How long the work takes, in real time.
double Milliseconds(const std::function<void()>& work);

/// How much of the calling thread's processor time the work takes: what the work itself costs, without the turns of
/// whatever else the cores it runs on are given meanwhile.
double ThreadMilliseconds(const std::function<void()>& work);

/// The middle value of several samples, which a busy machine disturbs less than it does their mean.
double Median(int sampleCount, const std::function<double()>& sample);

inline double MedianMilliseconds(int runCount, const std::function<void()>& work) {
    return Median(runCount, [&] { return Milliseconds(work); });
}

} // namespace glimmer::bench

/// Defines a figure: `GLIMMER_FIGURE(save_ms) { return MedianMilliseconds(...); }`. The body runs in a process of its
/// own, with the engine started off screen; it makes a `test::Sandbox` if it needs one, and throws if it fails.
#define GLIMMER_FIGURE(name) GLIMMER_REGISTER_FIGURE(name, Undrawn)
/// The same for a figure whose frames are drawn off screen.
#define GLIMMER_DRAWN_FIGURE(name) GLIMMER_REGISTER_FIGURE(name, Offscreen)
/// The same for a figure whose frames are drawn in a real window.
#define GLIMMER_WINDOW_FIGURE(name) GLIMMER_REGISTER_FIGURE(name, InWindow)

#define GLIMMER_REGISTER_FIGURE(name, frames)                                                                          \
    static double Measure_##name();                                                                                    \
    static const bool Registered_##name =                                                                              \
        ::glimmer::bench::Figures()                                                                                    \
            .emplace(#name, ::glimmer::bench::Figure{Measure_##name, ::glimmer::bench::Frames::frames})                \
            .second;                                                                                                   \
    static double Measure_##name()
