#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/internal/FramePace.h"
#include "engine/internal/PointerRouter.h"
#include "engine/internal/Stage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Window.h"
#include "engine/ui/Texture.h"
#include "support/EngineTest.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

// When the loop runs its frames: at every slot while anything moves, and resting while the screen stands still,
// without moving what is due to a later frame.

namespace glimmer::test {
namespace {

class FramePacing : public EngineTest {
protected:
    struct Run {
        /// The slot of each frame, counted from the first.
        std::vector<int> Slots;
        /// What the test looked at, after each frame.
        std::vector<double> Seen;

        /// The slot of the first frame that saw the value pass the threshold.
        std::optional<int> FirstSlotAbove(double threshold) const {
            for (std::size_t frame = 0; frame < Seen.size(); ++frame) {
                if (Seen[frame] > threshold) {
                    return Slots[frame];
                }
            }
            return std::nullopt;
        }
    };

    /// Runs frames for the given number of slots, every slot or as the pace says, drawing after each as the window
    /// does.
    static Run RunSlots(int slots, bool paced, const std::function<double()>& look) {
        Run run;
        for (int slot = 0, next = 1; slot < slots; slot += next) {
            Clock::Advance(FrameLength.count() * next);
            Engine::RunFrame();
            const int asked = Engine::SlotsToNextFrame();
            next = paced ? asked : 1;
            Window::Grab();
            run.Slots.push_back(slot);
            run.Seen.push_back(look());
        }
        return run;
    }

    /// Lets the screen settle, and the pace see it still.
    static void Settle() {
        RunSlots(FramePace::QuietFramesBeforeRest + 2, false, [] { return 0.0; });
    }

    static QQuickItem& Named(const char* name) {
        auto* const item = Stage::Canvas().findChild<QQuickItem*>(QString::fromLatin1(name));
        if (!item) {
            throw std::runtime_error(std::string("Nothing is named ") + name);
        }
        return *item;
    }
};

TEST_F(FramePacing, RestsWhileOnlyAPausePlaysAndMeetsTheAnimationAfterItAtItsOwnFrame) {
    constexpr const char* Layout = R"(Item {
        Rectangle {
            objectName: "box"; width: 10; height: 10
            SequentialAnimation on x {
                loops: Animation.Infinite
                PauseAnimation { duration: 1000 }
                NumberAnimation { from: 0; to: 100; duration: 200 }
                PauseAnimation { duration: 700 }
                PropertyAction { value: 0 }
            }
        }
    })";
    const auto x = [] { return Named("box").x(); };
    const auto play = [&](bool paced) {
        GameObject& root = ShowLayout(Layout);
        Run run = RunSlots(250, paced, x);
        root.DestroyImmediate();
        RunFrames(1);
        return run;
    };
    const Run full = play(false);
    const Run paced = play(true);

    ASSERT_TRUE(full.FirstSlotAbove(0));
    EXPECT_EQ(paced.FirstSlotAbove(0), full.FirstSlotAbove(0)) << "the first move comes at the same frame";
    EXPECT_EQ(paced.FirstSlotAbove(99), full.FirstSlotAbove(99));
    // The second loop's move, after a pause of 700 ms and one of 1000 ms that follow each other in a single step.
    const auto secondMove = [](const Run& run) {
        for (std::size_t frame = 1; frame < run.Seen.size(); ++frame) {
            if (run.Seen[frame - 1] == 0 && run.Seen[frame] > 0 && run.Slots[frame] > 100) {
                return std::optional(run.Slots[frame]);
            }
        }
        return std::optional<int>();
    };
    ASSERT_TRUE(secondMove(full));
    EXPECT_EQ(secondMove(paced), secondMove(full));
    // 250 slots, of which the moves take 2 × 12 and the pauses the rest.
    EXPECT_LT(paced.Slots.size(), 120U) << "the loop rests during the pauses";
    for (std::size_t frame = 1; frame < paced.Slots.size(); ++frame) {
        EXPECT_LE(paced.Slots[frame] - paced.Slots[frame - 1], FramePace::RestSlots);
    }
}

TEST_F(FramePacing, ADelayEndsAtTheSameFrameAsAtTheFullRate) {
    ShowLayout("Item {}");
    const auto ends = [](double seconds, bool paced) {
        Settle();
        bool done = false;
        const Task<> wait = DelaySeconds(seconds);
        wait.OnCompleted([&] { done = true; });
        const Run run = RunSlots(40, paced, [&] { return done ? 1.0 : 0.0; });
        return std::pair(run.FirstSlotAbove(0.5), run.Slots.size());
    };
    // Delays that end at each place between two rests.
    for (const double seconds : {0.40, 0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47}) {
        const auto [fullEnd, fullFrames] = ends(seconds, false);
        const auto [pacedEnd, pacedFrames] = ends(seconds, true);
        ASSERT_TRUE(fullEnd) << seconds;
        EXPECT_EQ(pacedEnd, fullEnd) << seconds;
        EXPECT_LT(pacedFrames, fullFrames / 2) << seconds;
    }
}

TEST_F(FramePacing, RunsEveryFrameWhileAnythingMovesOrAFingerIsDown) {
    GameObject& root = ShowLayout(R"(Item { Rectangle { objectName: "box"; width: 10; height: 10 } })");
    Settle();
    const auto slotsEachFrame = [](int frames, const std::function<void()>& inFrame = {}) {
        std::vector<int> asked;
        for (int frame = 0; frame < frames; ++frame) {
            Clock::Advance(FrameLength.count());
            Engine::RunFrame();
            if (inFrame) {
                inFrame();
            }
            asked.push_back(Engine::SlotsToNextFrame());
            Window::Grab();
        }
        return asked;
    };
    const std::vector<int> everyFrame(12, 1);
    const int quietLead = FramePace::QuietFramesBeforeRest - 1;

    EXPECT_EQ(slotsEachFrame(quietLead + 1).back(), FramePace::RestSlots) << "still";

    Tweens::Value(root, 0, 1, 12 * FrameLength.count(), [](float) {});
    EXPECT_EQ(slotsEachFrame(12), everyFrame) << "a tween, even one that changes nothing on screen";

    QQuickItem& box = Named("box");
    EXPECT_EQ(slotsEachFrame(12, [&] { box.setX(box.x() + 1); }), everyFrame) << "an item that moves each frame";

    slotsEachFrame(quietLead + 1);
    PointerRouter::Press({0, 0});
    EXPECT_EQ(slotsEachFrame(12), everyFrame) << "a finger held still";
    PointerRouter::Release({0, 0});
    EXPECT_EQ(slotsEachFrame(quietLead + 1).back(), FramePace::RestSlots);
}

TEST_F(FramePacing, TellsOnceWhenEachRestBegins) {
    GameObject& root = ShowLayout("Item {}");
    Settle();
    struct Listener : Object {};
    Listener listener;
    int rests = 0;
    Application::CameToRest.Subscribe(&listener, [&] { ++rests; });
    const auto restsIn = [&](int slots) {
        rests = 0;
        RunSlots(slots, true, [] { return 0.0; });
        return rests;
    };

    EXPECT_EQ(restsIn(60), 0) << "a rest that went on before";
    Tweens::Value(root, 0, 1, 12 * FrameLength.count(), [](float) {});
    EXPECT_EQ(restsIn(60), 1) << "the rest after the tween, however long it lasts";
    Tweens::Value(root, 0, 1, 12 * FrameLength.count(), [](float) {});
    EXPECT_EQ(restsIn(12), 0) << "no rest while the tween runs";
    EXPECT_EQ(restsIn(FramePace::QuietFramesBeforeRest), 1) << "and one when it has ended";
}

TEST_F(FramePacing, InputToTheWindowEndsARestAtOnce) {
    ShowLayout("Item {}");
    Settle();
    RunSlots(FramePace::QuietFramesBeforeRest, false, [] { return 0.0; });
    static int woken = 0;
    woken = 0;
    FramePace::OnWake([] { ++woken; });
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Stage::Window(), &move);
    FramePace::OnWake(nullptr);

    EXPECT_EQ(woken, 1) << "the loop is told";
    Clock::Advance(FrameLength.count());
    Engine::RunFrame();
    EXPECT_EQ(Engine::SlotsToNextFrame(), 1) << "and the frame after the input comes at the next slot";
}

} // namespace
} // namespace glimmer::test
