#include "base/ServiceLocator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Window.h"
#include "engine/ui/Texture.h"
#include "monetization/offers/LTOManager.h"
#include "support/Finger.h"
#include "support/game/UITest.h"
#include "ui/offers/LTOPromptDialog.h"

#include <cmath>

namespace glimmer::test {
namespace {

/// The holiday offer, running on a day of its season.
class HolidayPrompt : public UITest {
protected:
    HolidayPrompt() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})");
        UseContent({R"({"entityTemplateId": "e_lto_holiday", "components": {"lto":
            {"startCalendarDate": {"month": 3, "day": 1}, "endCalendarDate": {"month": 3, "day": 20}}}})"});
        ServiceLocator::LTO.Emplace().Init();
        Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_holiday")));
    }

    /// The window's whole pixels inside a rectangle of the world: the canvas is scaled about the window's middle to
    /// fit, and its y runs up.
    struct Pixels {
        int Left, Top, Right, Bottom;
    };
    static Pixels PixelsOf(const Rect& rect) {
        const Vector2 window = Window::Size();
        const float scale = std::min(window.X / Scene::CanvasWidth, window.Y / Scene::LeastCanvasHeight);
        const auto x = [&](float world) { return window.X / 2 + scale * world; };
        const auto y = [&](float world) { return window.Y / 2 - scale * world; };
        return {static_cast<int>(std::ceil(x(rect.Min.X))), static_cast<int>(std::ceil(y(rect.Max().Y))),
                static_cast<int>(std::floor(x(rect.Max().X))) - 1, static_cast<int>(std::floor(y(rect.Min.Y))) - 1};
    }
};

// A window that scales the game by a fraction, as most do, puts the edges of the discount's pill between pixels. Its
// ends, left and right of the words, are the offer's colour through their middle rows: no line runs through the pill.
TEST_F(HolidayPrompt, TheDiscountsPillHasNoLineThroughItInAWindowThatScalesTheGame) {
    WrapErrors(LTOPromptDialog::Display(Etid("e_lto_holiday")));
    for (const auto [width, height] : {std::pair{518, 922}, {528, 939}, {540, 960}, {506, 900}, {720, 960}}) {
        Window::Resize(width, height);
        RunFor(1s);
        GameObject& badge = WaitFor("HolidayLTODialog/badge");
        const Pixels pill = PixelsOf(badge.WorldRect());
        const Pixels words = PixelsOf(Find("label", badge)->WorldRect());
        const Texture shot = Window::Grab();
        const std::vector<Color> pixels = shot.Pixels();
        const auto at = [&](int x, int y) { return pixels.at(static_cast<std::size_t>(y * shot.Width() + x)); };
        // Where the round ends are whole from top to bottom, and clear of the words' room.
        const int radius = (pill.Bottom - pill.Top + 1) / 2;
        const int middle = (pill.Top + pill.Bottom) / 2;
        int uneven = 0;
        for (const auto [from, to] :
             {std::pair{pill.Left + radius / 3, words.Left}, {words.Right, pill.Right - radius / 3}}) {
            const Color color = at(from, middle - radius / 3);
            for (int y = middle - radius / 3; y <= middle + radius / 3; ++y) {
                for (int x = from; x <= to; ++x) {
                    const Color pixel = at(x, y);
                    const float difference =
                        std::abs(pixel.R - color.R) + std::abs(pixel.G - color.G) + std::abs(pixel.B - color.B);
                    uneven += difference < 0.02f ? 0 : 1;
                }
            }
        }
        EXPECT_EQ(uneven, 0) << "in a window of " << width << " by " << height << ", the pill from " << pill.Left
                             << ", " << pill.Top << " to " << pill.Right << ", " << pill.Bottom;
    }
}

} // namespace
} // namespace glimmer::test
