#include "Figure.h"

#include "app/ServiceLocator.h"
#include "support/Stepping.h"
#include "support/game/GameDriver.h"
#include "support/game/GameScreen.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/parts/TurnDialogs.h"

#include <ctime>

namespace glimmer::bench {
namespace {

constexpr int Samples = 15;

/// Notes the main thread's work from each frame to the next. Waiting for the backend does not count; what the test's
/// finger does to find its targets does.
class FrameProbe final : public Behaviour {
public:
    std::vector<double> Frames;

private:
    void LateUpdate() override {
        timespec used{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        const double now = static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
        if (const auto before = std::exchange(_last, now)) {
            Frames.push_back(now - *before);
        }
    }

    std::optional<double> _last;
};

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
    const Ref<FrameProbe> probe = test::GameScreen().AddComponent<FrameProbe>();
    test::PlayDuelByTaps();
    std::vector<double> frames = probe->Frames;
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
