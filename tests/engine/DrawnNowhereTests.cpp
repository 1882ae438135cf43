#include "engine/scene/Window.h"
#include "engine/ui/Texture.h"
#include "support/EngineTest.h"

#include <string>

// What the kit paints itself for an item put at no number (a position, scale or move worked out from nothing, such
// as a share of zero): the raster engine, handed such a place, reads pixels far outside the picture it draws from,
// so the kit paints nothing there, and the rest of the screen is drawn.

namespace glimmer::test {
namespace {

class DrawnNowhere : public EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(DrawnNowhere, ARoundedRectangleAtNoNumberIsLeftOutAndTheRestOfTheScreenIsDrawn) {
    const std::string nowhere = GetParam();
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        Rectangle { anchors.fill: parent; color: "black" }
        Item {
            )" +
               nowhere + R"(
            RoundedRectangle { x: 100; y: 100; width: 300; height: 200; radius: 40; color: "#80ffffff" }
            RoundedRectangle { x: 100; y: 400; width: 300; height: 200; radius: 40; color: "white" }
        }
        RoundedRectangle { x: 600; y: 1200; width: 300; height: 300; radius: 60; color: "white" }
    })");
    const Texture shot = Window::Grab();
    const auto pixels = shot.Pixels();
    const Color& beside = pixels.at(static_cast<std::size_t>(1350 / 2 * shot.Width() + 750 / 2)); // at half size
    EXPECT_EQ(beside.R + beside.G + beside.B, 3) << "the rectangle beside what stands nowhere";
}

INSTANTIATE_TEST_SUITE_P(Places, DrawnNowhere,
                         testing::Values("transform: Translate { x: Infinity - Infinity }",
                                         "transform: Translate { y: 0 / 0 }", "transform: Scale { yScale: 0 / 0 }"));

} // namespace
} // namespace glimmer::test
