#include "Figure.h"
#include "OpenGame.h"

#include "base/ServiceLocator.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/GameDriver.h"
#include "support/game/GameScreen.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer::bench {
namespace {

constexpr int Samples = 15;
constexpr int LobbySweeps = 10;

double Percentile99(std::vector<double> frames) {
    std::ranges::sort(frames);
    return frames.at(frames.size() * 99 / 100);
}

/// A running game with a duel on screen, begun once the lobby's prompts were answered.
struct DuelOnScreen {
    DuelOnScreen() {
        Game.Start();
        ClearLobbyOfPrompts();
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
    return Percentile99(recorder.Frames());
}

/// While the lobby's home list is swept down and back up, with every feature's widgets in it.
GLIMMER_FIGURE(lobby_frame_p99_ms) {
    const OpenGame game;
    const test::FrameWorkRecorder recorder;
    const Rect lobby = Scene::Root().WorldRect();
    const Vector2 low = lobby.Center() + Vector2{0, lobby.Size.Y / 4};
    const Vector2 high = lobby.Center() - Vector2{0, lobby.Size.Y / 4};
    for (int sweep = 0; sweep < LobbySweeps; ++sweep) {
        test::Drag({low, lobby.Center(), high});
        test::RunFor(1s);
        test::Drag({high, lobby.Center(), low});
        test::RunFor(1s);
    }
    return Percentile99(recorder.Frames());
}

/// The heaviest dialog: the shop, with every feature's offers in it, to its first frame on screen. Counted in the main
/// thread's processor time, as the work of a frame is: in real time a sample of several milliseconds also takes in the
/// turns that the cores give whatever else runs on them, and beside four busy processes on the same four cores the
/// opening read 1.7 to 2.4 times its cost.
GLIMMER_FIGURE(dialog_open_ms) {
    const OpenGame game;
    return Median(Samples, [] {
        const double milliseconds = ThreadMilliseconds([] {
            WrapErrors(ShopDialog::Display(ShoppingContext::Default, "bench"));
            test::RunFrames();
        });
        ServiceLocator::UI->TopDialog()->Close();
        test::RunFor(0.5s);
        return milliseconds;
    });
}

/// The game's screen of a running duel, to its first frame, counted as the opening of a dialog is.
GLIMMER_FIGURE(screen_open_ms) {
    const DuelOnScreen duel;
    return Median(Samples, [&] {
        test::GameScreen().BackForce();
        test::RunFor(1s);
        const double milliseconds = ThreadMilliseconds([&] {
            ServiceLocator::UI->ActiveScene->ShowScreen(GameScreenArgs::ScreenId,
                                                        GameScreenArgs{.MatchId = duel.MatchId});
            test::RunFrames();
        });
        test::RunFor(1s);
        return milliseconds;
    });
}

} // namespace glimmer::bench
