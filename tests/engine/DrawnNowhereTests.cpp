#include "engine/scene/Window.h"
#include "engine/ui/Texture.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

// What the kit paints itself for an item put at no number (a position, scale or move worked out from nothing, such
// as a share of zero), or at a number far beyond the screen's pixels: the raster engine, handed such a place, reads
// pixels far outside the picture it draws from, so the kit paints nothing there, or only what lands on the screen,
// and the rest of the screen is drawn.

namespace glimmer::test {
namespace {

/// The sum of the red, green and blue of the grabbed window at a point of the layout, which is drawn at half size: 0
/// for black, 3 for white.
float BrightnessAt(const Texture& shot, int x, int y) {
    const auto pixels = shot.Pixels();
    const Color& pixel = pixels.at(static_cast<std::size_t>(y / 2 * shot.Width() + x / 2));
    return pixel.R + pixel.G + pixel.B;
}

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
    EXPECT_EQ(BrightnessAt(Window::Grab(), 750, 1350), 3) << "the rectangle beside what stands nowhere";
}

INSTANTIATE_TEST_SUITE_P(Places, DrawnNowhere,
                         testing::Values("transform: Translate { x: Infinity - Infinity }",
                                         "transform: Translate { y: 0 / 0 }", "transform: Scale { yScale: 0 / 0 }"));

/// A rounded rectangle of a look or at a place that no screen means, among others drawn as they always are: the
/// screen is drawn whole, and the point in the middle of the layout shows what the case puts there.
struct OutOfRange {
    const char* Name;
    /// Whatever else the rounded rectangle under test is given, with the transform of what holds it.
    const char* Shape;
    const char* Holder;
    /// At the layout's middle: black where the shape leaves it, white where it covers it.
    bool CoversTheMiddle;
};

class DrawnOutOfRange : public EngineTest, public testing::WithParamInterface<OutOfRange> {};

TEST_P(DrawnOutOfRange, IsDrawnWhereItMeetsTheScreenAndTheRestOfTheScreenIsDrawn) {
    const OutOfRange& shape = GetParam();
    ShowLayout(fmt::format(R"(Item {{
        width: 1080; height: 1920
        Rectangle {{ anchors.fill: parent; color: "black" }}
        Item {{
            {}
            RoundedRectangle {{ color: "white"; {} }}
            RoundedRectangle {{ color: "#80ffffff"; {} }}
        }}
        RoundedRectangle {{ x: 100; y: 1500; width: 300; height: 300; radius: 60; color: "white" }}
        RoundedRectangle {{ x: 600; y: 1500; width: 300; height: 300; radius: 60; color: "#c0ffffff"; border.width: 10; border.color: "white" }}
    }})",
                           shape.Holder, shape.Shape, shape.Shape));
    const Texture shot = Window::Grab();
    EXPECT_EQ(BrightnessAt(shot, 250, 1650), 3) << "the rectangle beside it";
    EXPECT_GT(BrightnessAt(shot, 750, 1650), 2.1) << "the one beside it seen through";
    EXPECT_EQ(BrightnessAt(shot, 540, 960), shape.CoversTheMiddle ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawnOutOfRange,
    testing::Values(
        OutOfRange{"FarRight", "x: 100; y: 100; width: 300; height: 200; radius: 40", "transform: Translate { x: 3e9 }",
                   false},
        OutOfRange{"FarUpAndLeft", "x: 100; y: 100; width: 300; height: 200; radius: 40",
                   "transform: Translate { x: -5e12; y: -3e9 }", false},
        OutOfRange{"JustPastTheRangeOfWholeNumbers", "x: 0; y: 0; width: 300; height: 200; radius: 40",
                   "transform: Translate { x: 2147483000; y: 2147483000 }", false},
        OutOfRange{"ScaledUpOverTheScreen", "x: 500; y: 900; width: 80; height: 120; radius: 30",
                   "transform: Scale { origin.x: 540; origin.y: 960; xScale: 1e8; yScale: 1e8 }", true},
        OutOfRange{"ScaledUpWithACornerOnTheScreen", "x: 540; y: 960; width: 80; height: 120; radius: 30",
                   "transform: Scale { origin.x: 540; origin.y: 960; xScale: 1e7; yScale: 1e7 }", false},
        OutOfRange{"ScaledDownToNothing", "x: 500; y: 900; width: 80; height: 120; radius: 30",
                   "transform: Scale { origin.x: 540; origin.y: 960; xScale: 1e-9; yScale: 1e-9 }", false},
        OutOfRange{"ScaledToZero", "x: 500; y: 900; width: 80; height: 120; radius: 30", "scale: 0", false},
        OutOfRange{"FlattenedToZero", "x: 500; y: 900; width: 80; height: 120; radius: 30",
                   "transform: Scale { origin.y: 960; yScale: 0 }", false},
        OutOfRange{"MirroredOverTheMiddle", "x: 400; y: 800; width: 300; height: 200; radius: 40",
                   "transform: Scale { origin.x: 540; origin.y: 960; xScale: -1; yScale: -1 }", true},
        OutOfRange{"TurnedHalfWayRound", "x: 480; y: 900; width: 136; height: 136; radius: 68",
                   "transform: Rotation { origin.x: 540; origin.y: 960; angle: 180 }", true},
        OutOfRange{"NoWidth", "x: 500; y: 900; width: 0; height: 120; radius: 30", "", false},
        OutOfRange{"LessThanNoSize", "x: 500; y: 900; width: -80; height: -120; radius: 30", "", false},
        OutOfRange{"ACornerLargerThanTheShape", "x: 500; y: 900; width: 80; height: 120; radius: 5000", "", true},
        OutOfRange{"ACornerOfAHairsBreadth", "x: 500; y: 900; width: 80; height: 120; radius: 0.6", "", true},
        OutOfRange{"ASizeFarPastTheScreen", "x: -1e9; y: -1e9; width: 3e9; height: 3e9; radius: 30", "", true},
        OutOfRange{"AHugeCornerFarPastTheScreen", "x: -2e6; y: -2e6; width: 4e6; height: 4e6; radius: 1e6", "", true},
        OutOfRange{"ABorderAsWideAsItsCorner", "x: 500; y: 900; width: 80; height: 120; radius: 30; border.width: 29.9",
                   "", true}),
    [](const testing::TestParamInfo<OutOfRange>& info) { return std::string(info.param.Name); });

/// Round shapes seen through, of a size and at a scale of a prize wheel's wedges, spread over the window at places
/// between whole pixels, each turned by `turn` degrees about its middle.
std::string WedgeGlows(int turn) {
    std::string shapes;
    for (int index = 0; index < 120; ++index) {
        shapes +=
            fmt::format("Item {{ x: {}; y: {}; width: 136; height: 136; scale: {}; rotation: {}; RoundedRectangle {{ "
                        "width: 136; height: 136; radius: {}; color: \"#29ffffff\" }} }}\n",
                        20 + index % 8 * 130 + index * 0.0737, 20 + index / 8 * 125 + index * 0.0291,
                        0.5 + index % 5 * 0.1, turn, index % 3 == 0 ? 68 : 2 + index % 7);
    }
    return "Item { width: 1080; height: 1920\n Rectangle { anchors.fill: parent; color: \"black\" }\n" + shapes + "}";
}

class DrawnMirrored : public EngineTest {
protected:
    void TearDown() override {
        Window::Resize(540, 960);
        EngineTest::TearDown();
    }
};

// A shape turned half way round, as the wedge of a wheel opposite its pointer is, or flipped, has a transform that
// mirrors it: the raster engine, copying its corners mirrored and scaled, read and wrote outside the corner image and
// the screen. Its rounded rectangle is the same either way round, and is drawn so.
TEST_F(DrawnMirrored, AShapeTurnedHalfWayRoundIsDrawnAsItIsUpright) {
    for (const auto [width, height] : {std::pair{518, 922}, {540, 960}, {529, 941}}) {
        SCOPED_TRACE(fmt::format("{} by {}", width, height));
        Window::Resize(width, height);
        ShowLayout(WedgeGlows(0));
        const auto upright = Window::Grab().Pixels();
        ShowLayout(WedgeGlows(180));
        const auto turned = Window::Grab().Pixels();
        ASSERT_EQ(turned.size(), upright.size());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < upright.size(); ++index) {
            const Color& a = upright[index];
            const Color& b = turned[index];
            differing += std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B) > 0.02f ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "pixels that differ from the upright shapes'";
    }
}

} // namespace
} // namespace glimmer::test
