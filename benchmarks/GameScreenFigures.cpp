#include "Figure.h"

#include "base/ServiceLocator.h"
#include "support/Stepping.h"
#include "support/game/GameDriver.h"
#include "support/game/GameScreen.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/parts/TurnDialogs.h"

namespace glimmer::bench {
namespace {

constexpr int Samples = 15;

/// A running game with a duel on screen.
struct DuelOnScreen {
    DuelOnScreen() {
        Game.Start();
        MatchId = test::ShowNewBotDuel();
    }

    test::Sandbox Sandbox;
    test::GameDriver Game{Sandbox};
    std::string MatchId;
};

} // namespace

GLIMMER_FIGURE(frame_p99_ms) {
    const DuelOnScreen duel;
    const test::FrameWorkRecorder recorder;
    test::PlayDuelByTaps();
    std::vector<double> frames = recorder.Frames();
    std::ranges::sort(frames);
    return frames.at(frames.size() * 99 / 100);
}

GLIMMER_FIGURE(dialog_open_ms) {
    const DuelOnScreen duel;
    return Median(Samples, [] {
        const double milliseconds = Milliseconds([] {
            WrapErrors(ReplayTurnDialog::Display(0.4f));
            test::RunFrames();
        });
        ServiceLocator::UI->TopDialog()->Close();
        test::RunFor(0.5s);
        return milliseconds;
    });
}

GLIMMER_FIGURE(screen_open_ms) {
    const DuelOnScreen duel;
    return Median(Samples, [&] {
        test::GameScreen().BackForce();
        test::RunFor(1s);
        const double milliseconds = Milliseconds([&] {
            ServiceLocator::UI->ActiveScene->ShowScreen(GameScreenArgs::ScreenId,
                                                        GameScreenArgs{.MatchId = duel.MatchId});
            test::RunFrames();
        });
        test::RunFor(1s);
        return milliseconds;
    });
}

} // namespace glimmer::bench
