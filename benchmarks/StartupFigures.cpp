#include "Figure.h"

#include "base/GameSession.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "support/Stepping.h"
#include "support/game/GameDriver.h"

namespace glimmer::bench {
namespace {

/// Twenty actions, of which one starts in each frame.
constexpr Seconds Floor = 20 * test::FrameLength;

/// Runs a frame as the real loop does: answers arrive meanwhile, and no frame waits for one.
void RunPacedFrame() {
    const auto end = std::chrono::steady_clock::now() + test::FrameLength;
    Clock::Advance(test::FrameLength.count());
    Engine::RunFrame();
    do {
        Engine::PumpEvents(1);
    } while (std::chrono::steady_clock::now() < end);
}

/// From the frame in which the first scene starts to the end of the run, for a player whose content is cached.
double WarmStartupMilliseconds(test::GameDriver& game) {
    game.Quit();
    game.Launch();
    test::RunFrames();
    const double milliseconds = Milliseconds([] {
        while (!GameSession::Loaded()) {
            RunPacedFrame();
        }
    });
    game.WaitUntilLoaded();
    return milliseconds;
}

} // namespace

GLIMMER_FIGURE(startup_vs_floor) {
    test::Sandbox sandbox;
    test::GameDriver game(sandbox);
    game.Start();
    const double milliseconds = Median(7, [&] { return WarmStartupMilliseconds(game); });
    return milliseconds / std::chrono::duration<double, std::milli>(Floor).count();
}

} // namespace glimmer::bench
