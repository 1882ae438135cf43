/*
 * Renders small QML layouts into the test window, compares the pixels that come out, and looks
 * into Qt's private item data to see what is kept for drawing. A typical test shows a layout,
 * takes a picture with Window::Grab, changes an item found by Named and grabs again; a grab
 * matters beyond its picture, since drawing a frame is what carries out pending changes. The
 * canvas has 1080 by 1920 units, which the default window of 540 by 960 shows at half size. The
 * tests at the end need no window: they check FittedPictures, a store of pictures limited by bytes
 * and by age.
 */
#include "engine/internal/FittedPictures.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/QtInternals.h"
#include "engine/internal/Stage.h"
#include "engine/internal/qml/Picture.h"
#include "engine/internal/qml/RoundedRectangle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "support/EngineTest.h"

#include <QQuickItem>
#include <QString>
#include <QtQuick/qsgnode.h>
#include <fmt/format.h>
#include <private/qfont_p.h>
#include <private/qquickitem_p.h>

#include <tuple>
#include <vector>

// How layouts are turned into pixels: what is drawn, and what is kept to draw it.

namespace glimmer::test {
namespace {

// Searches below the canvas by objectName and by type, so an item of that name but of another type
// counts as missing. The error says which name was sought, where a null pointer would say nothing.
// The item stays owned by its layout, so the reference is good only until that item is destroyed.
template <typename Item>
Item& Named(const QString& name) {
    Item* const item = Stage::Canvas().findChild<Item*>(name);
    if (!item) {
        throw std::runtime_error("Nothing is named " + name.toStdString());
    }
    return *item;
}

// The window's size is put back after each test, before the base class tears down, since some
// tests resize the window while others count on two canvas units for one pixel.
class Drawing : public EngineTest {
protected:
    void TearDown() override {
        Window::Resize(DefaultSize.width(), DefaultSize.height());
        EngineTest::TearDown();
    }

    static constexpr QSize DefaultSize{540, 960};
};

TEST_F(Drawing, APictureIsMadeAtThePixelsThatItCoversOnTheScreen) {
    const GameObject& root = ShowLayout(R"(Item {
        Icon { objectName: "art"; source: "UI/Art/Mascot"; width: 300; height: 300 }
        Icon { objectName: "shot"; x: 300; width: 300; height: 150; cover: true }
    })");
    // The second icon has no source, so a texture of 2 by 1 pixels is set by hand; back() picks
    // that icon as the last image of the layout. DrawnPixels tells the size made for the screen,
    // 150 by 75 for a place of 300 by 150, and not the size of the texture.
    root.GetComponentsInChildren<Image>().back()->SetTexture(Texture::FromPixels(2, 1, std::array{Color{}, Color{}}));
    const auto drawn = [](const char* name) { return Named<Picture>(name).DrawnPixels(); };

    // Pictures are made while a frame is drawn, so each size below is read after a grab.
    Window::Grab();
    EXPECT_EQ(drawn("art").width(), 150) << "the canvas is drawn at half its size";
    EXPECT_EQ(drawn("shot"), QSize(150, 75));
    // A width of 360 is a third of the canvas, so 300 units become 100 pixels. At 2160 the scale
    // is 2 and the place covers 600 pixels, but the picture stops at 300.
    Window::Resize(360, 640);
    Window::Grab();
    EXPECT_EQ(drawn("art").width(), 100) << "made again for the smaller window";
    Window::Resize(2160, 3840);
    Window::Grab();
    EXPECT_EQ(drawn("art").width(), 300) << "never made larger than its size in the layout";
}

// The table runs through the limits of the drawing: a radius of 75 on a square of 150, which gives
// a disc, a radius of 90 on a height of 120, which is more than fits, no radius at all, and shapes
// that are turned, shrunk, see-through or clipped. Both halves get the same table and differ only
// in the type that draws it, so Qt's Rectangle is the measure. The six named shapes below serve
// the checks on corner images.
TEST_F(Drawing, ARoundedRectangleDrawsAsARectangleDoesFromOneCornerImageForEachLook) {
    // Each look twice: on the left as a rectangle, and on the right as a rounded one.
    ShowLayout(R"(Item {
        id: root
        width: 1080; height: 1920
        component Looks: Item {
            property Component shape
            width: 540; height: 1920
            Repeater {
                model: [
                    {x: 20, y: 20, width: 300, height: 200, radius: 44, gradient: false, rotation: 0, opacity: 1, scale: 1},
                    {x: 340, y: 20, width: 150, height: 150, radius: 75, gradient: true, rotation: 0, opacity: 1, scale: 1},
                    {x: 20, y: 260, width: 400, height: 120, radius: 90, gradient: true, rotation: 0, opacity: 0.6, scale: 1},
                    {x: 60, y: 420, width: 250, height: 250, radius: 30, gradient: false, rotation: 12, opacity: 1, scale: 1},
                    {x: 330, y: 420, width: 160, height: 300, radius: 44, gradient: true, rotation: -8, opacity: 1, scale: 1},
                    {x: 20, y: 760, width: 37, height: 61, radius: 13, gradient: false, rotation: 0, opacity: 0.8, scale: 1},
                    // Seen through and tall, so that it is painted in bands, which start between two rows.
                    {x: 420, y: 760.5, width: 100, height: 265, radius: 20, gradient: false, rotation: 0, opacity: 0.7, scale: 1},
                    {x: 20, y: 830.5, width: 60, height: 200, radius: 0, gradient: true, rotation: 0, opacity: 0.7, scale: 1},
                    {x: 20, y: 1050, width: 300, height: 120, radius: 44, gradient: true, rotation: 0, opacity: 1, scale: 0.75},
                    {x: 340, y: 1050, width: 150, height: 150, radius: 44, gradient: false, rotation: 0, opacity: 1, scale: 0.75},
                    // Bordered, around a colour, one seen through, and a disc.
                    {x: 110, y: 770, width: 180, height: 110, radius: 40, border: 6.6, gradient: false, rotation: 0, opacity: 1, scale: 1},
                    {x: 300, y: 770, width: 110, height: 110, radius: 55, border: 5, gradient: false, rotation: 0, opacity: 0.7, scale: 1}
                ]
                delegate: Loader {
                    x: modelData.x; y: modelData.y; width: modelData.width; height: modelData.height
                    rotation: modelData.rotation; opacity: modelData.opacity; scale: modelData.scale
                    property var look: modelData
                    sourceComponent: shape
                }
            }
            Item {
                x: 100; y: 900; width: 300; height: 100; clip: true
                Loader { y: -60; width: 400; height: 200; property var look: ({radius: 44, gradient: false}); sourceComponent: shape }
            }
        }
        Gradient { id: sunset; GradientStop { position: 0; color: "#f8e0c0" } GradientStop { position: 1; color: "#e08040" } }
        Looks {
            shape: Component {
                Rectangle {
                    radius: parent.look.radius; color: "#c8b070"; gradient: parent.look.gradient ? sunset : null
                    border { width: parent.look.border || 0; color: "#604020" }
                }
            }
        }
        Looks {
            x: 540
            shape: Component {
                RoundedRectangle {
                    radius: parent.look.radius; color: "#c8b070"; gradient: parent.look.gradient ? sunset : null
                    border { width: parent.look.border || 0; color: "#604020" }
                }
            }
        }
        RoundedRectangle { objectName: "plain"; y: 1300; width: 200; height: 100; radius: 40; color: "#c8b070" }
        RoundedRectangle { objectName: "twin"; y: 1420; width: 300; height: 300; radius: 40; color: "#c8b070" }
        RoundedRectangle { objectName: "other"; y: 1740; width: 200; height: 100; radius: 40; color: "#336699" }
        RoundedRectangle { objectName: "graded"; x: 300; y: 1300; width: 200; height: 100; radius: 40; gradient: sunset }
        RoundedRectangle { objectName: "square"; x: 300; y: 1420; width: 200; height: 100; color: "#c8b070" }
        RoundedRectangle { objectName: "bordered"; x: 300; y: 1540; width: 200; height: 100; radius: 40; color: "#c8b070"; border.width: 6 }
    })");
    const Texture shot = Window::Grab();
    const auto pixels = shot.Pixels();
    const int half = shot.Width() / 2;
    int differing = 0;
    // The looks end above canvas row 1280, while the named shapes from 1300 on have no twin in the
    // other half and must stay out of the comparison. At 960 rows the limit is 960 * 1280 / 1920 =
    // 640; multiplying first keeps the integer division from losing the fraction.
    for (int y = 0; y < shot.Height() * 1280 / 1920; ++y) {
        for (int x = 0; x < half; ++x) {
            const Color& left = pixels.at(static_cast<std::size_t>(y * shot.Width() + x));
            const Color& right = pixels.at(static_cast<std::size_t>(y * shot.Width() + x + half));
            // The gradient's rounding, in a few rows, and a turned edge's smoothing, where a band of rows cuts it.
            constexpr float Step = 3.5f / 255;
            // A channel may be off by three steps of 255; the half step on top keeps float
            // rounding from deciding a difference of exactly three.
            const bool near = std::abs(left.R - right.R) <= Step && std::abs(left.G - right.G) <= Step &&
                              std::abs(left.B - right.B) <= Step;
            differing += near ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);

    // A null image has the cache key 0, so two missing images would compare as equal; that is why
    // `plain` is first checked to have one. `twin` differs from `plain` in size alone and still
    // shares its image.
    const auto corner = [](const char* name) { return Named<RoundedRectangle>(name).CornerImage(); };
    EXPECT_FALSE(corner("plain").isNull());
    EXPECT_EQ(corner("plain").cacheKey(), corner("twin").cacheKey()) << "one rounding and colour, one image";
    EXPECT_NE(corner("plain").cacheKey(), corner("other").cacheKey());
    EXPECT_TRUE(corner("graded").isNull()) << "a gradient's corners come from none";
    EXPECT_TRUE(corner("square").isNull());
    EXPECT_FALSE(corner("bordered").isNull());
    EXPECT_NE(corner("plain").cacheKey(), corner("bordered").cacheKey()) << "a border is drawn into its corners";
}

// Both halves read their two colours from the root, so setting one property there recolours the
// gradients on the left and the `topColor` shapes on the right together.
TEST_F(Drawing, ARoundedRectangleWithATopColourDrawsAsOneWithAGradientOfThoseTwoColours) {
    // Each look twice: on the left with a `Gradient` from the top colour down to the colour, on the right with
    // `topColor`; then both are given other colours.
    GameObject& root = ShowLayout(R"(Item {
        id: root
        property color upper: "#f8e0c0"
        property color lower: "#e08040"
        width: 1080; height: 1920
        component Looks: Item {
            property bool twoColours
            width: 540; height: 1920
            Repeater {
                model: [
                    {x: 20, y: 20, width: 300, height: 200, radius: 44, opacity: 1, scale: 1},
                    {x: 340, y: 20, width: 150, height: 150, radius: 75, opacity: 0.6, scale: 1},
                    {x: 20, y: 260, width: 60, height: 200, radius: 0, opacity: 1, scale: 1},
                    {x: 100, y: 260, width: 300, height: 120, radius: 44, opacity: 1, scale: 0.75}
                ]
                delegate: Item {
                    x: modelData.x; y: modelData.y; width: modelData.width; height: modelData.height
                    opacity: modelData.opacity; scale: modelData.scale
                    RoundedRectangle {
                        visible: !twoColours
                        anchors.fill: parent; radius: modelData.radius
                        gradient: Gradient {
                            GradientStop { position: 0; color: root.upper }
                            GradientStop { position: 1; color: root.lower }
                        }
                    }
                    RoundedRectangle {
                        visible: twoColours
                        anchors.fill: parent; radius: modelData.radius; topColor: root.upper; color: root.lower
                    }
                }
            }
        }
        Looks { twoColours: false }
        Looks { x: 540; twoColours: true }
    })");
    // Returns the number of pixels that differ, so 0 is a match. The top quarter is enough: 960 /
    // 4 = 240 rows are 480 canvas units, and the lowest look ends at 260 + 200 = 460. No tolerance
    // is granted here, as both halves are drawn by the same type.
    const auto halvesMatch = [] {
        const Texture shot = Window::Grab();
        const auto pixels = shot.Pixels();
        const int half = shot.Width() / 2;
        int differing = 0;
        for (int y = 0; y < shot.Height() / 4; ++y) {
            for (int x = 0; x < half; ++x) {
                const auto at = [&](int column) {
                    return pixels.at(static_cast<std::size_t>(y * shot.Width() + column));
                };
                differing +=
                    at(x).R == at(x + half).R && at(x).G == at(x + half).G && at(x).B == at(x + half).B ? 0 : 1;
            }
        }
        return differing;
    };
    EXPECT_EQ(halvesMatch(), 0);
    // The colours change on shapes that have already been drawn, so this also checks that nothing
    // made for the old colours shows on.
    root.Set("upper", std::string("#336699"));
    EXPECT_EQ(halvesMatch(), 0) << "a new top colour";
    root.Set("lower", std::string("#80c8b070"));
    EXPECT_EQ(halvesMatch(), 0) << "a new colour, seen through";
}

// The row of texts defines what Figures must draw: each digit gets the advance of a 0, other
// characters keep their own width, and a row wider than its place is shrunk towards its alignment,
// as the longest text of size 48 is in a width of 150. A width of 0 sets no limit.
TEST_F(Drawing, FiguresDrawAsARowOfTextsThatGivesEachDigitOneDigitsRoom) {
    // Each number is drawn as a row with a text for each character, and then as figures in its place.
    GameObject& root = ShowLayout(R"(Item {
        id: root
        property bool figures: false
        property int shown: 0
        width: 1080; height: 1920
        component Texts: Item {
            id: texts
            property string text
            property int size
            property color color
            property int horizontalAlignment
            implicitWidth: row.width
            implicitHeight: row.height
            TextMetrics { id: digit; font { family: Theme.font; bold: true; pixelSize: texts.size } text: "0" }
            Row {
                id: row
                scale: texts.width > 0 && implicitWidth > texts.width ? texts.width / implicitWidth : 1
                transformOrigin: texts.horizontalAlignment === Text.AlignRight ? Item.Right
                               : texts.horizontalAlignment === Text.AlignHCenter ? Item.Center : Item.Left
                x: texts.horizontalAlignment === Text.AlignRight ? texts.width - width
                 : texts.horizontalAlignment === Text.AlignHCenter ? (texts.width - width) / 2 : 0
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: texts.text.length
                    Text {
                        required property int index
                        text: texts.text.charAt(index)
                        width: text >= "0" && text <= "9" ? digit.advanceWidth : implicitWidth
                        horizontalAlignment: Text.AlignHCenter
                        color: texts.color
                        font { family: Theme.font; bold: true; pixelSize: texts.size }
                    }
                }
            }
        }
        Column {
            spacing: 20
            Repeater {
                model: [
                    {texts: ["1,234,567", "7", ""], size: 44, width: 0, align: Text.AlignLeft, color: "#ffffff"},
                    {texts: ["12:05", "10:00:00", "0"], size: 88, width: 0, align: Text.AlignLeft, color: "#ffc531"},
                    {texts: ["3h 20m", "59s", "1d 2h"], size: 34, width: 0, align: Text.AlignLeft, color: "#2b2350"},
                    {texts: ["00:59:59", "1:00", "100,000,000"], size: 48, width: 150, align: Text.AlignHCenter, color: "#ffffff"},
                    {texts: ["99+", "1,000", "8"], size: 40, width: 300, align: Text.AlignRight, color: "#ffffff"},
                    {texts: ["808", "", "x2"], size: 57, width: 400, align: Text.AlignHCenter, color: "#ffffff"}
                ]
                delegate: Item {
                    id: line
                    property var number: modelData
                    width: 1080
                    height: number.size * 1.4
                    Texts {
                        visible: !root.figures
                        width: line.number.width; anchors.verticalCenter: parent.verticalCenter
                        text: line.number.texts[root.shown]; size: line.number.size; color: line.number.color; horizontalAlignment: line.number.align
                    }
                    Figures {
                        visible: root.figures
                        width: line.number.width; anchors.verticalCenter: parent.verticalCenter
                        text: line.number.texts[root.shown]; size: line.number.size; color: line.number.color; horizontalAlignment: line.number.align
                    }
                }
            }
        }
    })");
    // Switches to one of the two ways of drawing before it grabs, so the two calls in a comparison
    // may run in either order.
    const auto drawn = [&](bool figures) {
        root.Set("figures", figures);
        return Window::Grab().Pixels();
    };
    // The texts that are set after the first add characters, drop some, and leave none.
    for (int shown = 0; shown < 3; ++shown) {
        root.Set("shown", shown);
        // The pictures are compared inside EXPECT_TRUE, so a failure does not print two whole
        // lists of pixels.
        EXPECT_TRUE(drawn(false) == drawn(true)) << "texts " << shown;
    }
}

TEST_F(Drawing, ALabelIsLaidOutAgainWhenWhatHoldsItMovesOnlyIfItsTextIsTooLongToDrawWhole) {
    ShowLayout(R"(Item {
        Item {
            objectName: "holder"
            Label { objectName: "empty" }
            Label { objectName: "short"; text: "Hop" }
            Label { objectName: "emptied"; text: "Hop" }
            Label { objectName: "long" }
        }
    })");
    // Emptied only after the layout is made, so this label has held a text, unlike `empty`, which
    // never had one.
    Named<QQuickItem>("emptied").setProperty("text", "");
    // Qt draws only the lines in sight of a text this long, and so looks again wherever it goes.
    Named<QQuickItem>("long").setProperty("text", QString(10'001, u'o'));
    Window::Grab();
    // The grab before has drawn the labels and cleared their flags, and no other frame may run
    // before these are read: what is flagged below then comes from the move alone.
    Named<QQuickItem>("holder").setX(10);
    const auto isLaidOutAgain = [](const char* name) {
        // Content is the flag that makes Qt ask an item for its paint node anew with the next
        // frame.
        return (QQuickItemPrivate::get(&Named<QQuickItem>(name))->dirtyAttributes & QQuickItemPrivate::Content) != 0;
    };
    EXPECT_FALSE(isLaidOutAgain("empty"));
    EXPECT_FALSE(isLaidOutAgain("short"));
    EXPECT_FALSE(isLaidOutAgain("emptied"));
    EXPECT_TRUE(isLaidOutAgain("long"));
}

TEST_F(Drawing, ALabelDrawsNoMoreThanALineAboveOrBelowItsPlaceButItsChildrenDo) {
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        Rectangle { anchors.fill: parent; color: "black" }
        Label {
            objectName: "tower"
            x: 100; y: 1400; width: 880; height: 60
            size: 44; color: "white"
            Rectangle { objectName: "child"; y: -1300; width: 10; height: 10; color: "white"; visible: false }
        }
    })");
    // Counts the bright pixels above a height given in canvas units: 1400 - 2 * 60 = 1280 becomes
    // row 960 * 1280 / 1920 = 640, so rows 0 to 639 are looked through. The background is black,
    // so what is counted was drawn by the label or its child.
    const auto litAbove = [](double canvasY) {
        const Texture shot = Window::Grab();
        const std::vector<Color> pixels = shot.Pixels();
        const auto rows = static_cast<std::size_t>(shot.Height() * canvasY / 1920);
        return std::ranges::count_if(pixels.begin(), pixels.begin() + rows * shot.Width(),
                                     [](const Color& pixel) { return pixel.R > 0.5f; });
    };
    // The 29 combining accents stack on the last letter, so without a limit they would climb far
    // above the label's 60 units.
    QString tower = QStringLiteral("Zorbick Z");
    tower += QString(29, QChar(0x0301));
    Named<QQuickItem>("tower").setProperty("text", tower);
    EXPECT_EQ(litAbove(1400 - 2 * 60), 0) << "the marks stop within a line of the label";
    // The label's own line must be seen, or the check before it would also pass with nothing drawn
    // at all.
    EXPECT_GT(litAbove(1400 + 60), 0);
    // The child lies at 1400 - 1300 = 100 on the canvas, far outside the label. It stays hidden
    // until now so that it does not add to the first count.
    Named<QQuickItem>("child").setVisible(true);
    EXPECT_GT(litAbove(1400 - 2 * 60), 0) << "what the label holds is not clipped";
}

// The half-transparent white tells overlaps and gaps apart: over black, one layer gives about 0.5,
// two layers about 0.75 and a gap 0. A shape without a flaw has one exact colour inside, whatever
// fraction of a pixel its edges fall on.
TEST_F(Drawing, ARoundedRectangleSeenThroughIsEvenInsideAtAScaleBetweenWholePixels) {
    // Half size on the screen, and windows that scale the canvas by a fraction, as most windows do (the last as one
    // fitted to a screen of 1024 rows): the edges of the corners fall between pixels. On black, a corner and a side
    // painted over each other, or apart, show as a line. Two shapes are sized between whole units too, as the
    // tiles of a board that fits its rows to the screen. A border is even too, along the sides between the corners.
    struct Case {
        // Sizes and places are in canvas units, before the window's scale; a case that gives no
        // border has none.
        qreal Width, Height, X, Y, Radius, Border = 0;
    };
    const std::vector<Case> cases{{300, 200, 21, 21, 22},
                                  {210, 120, 340, 33.5, 45, 6},
                                  {104, 111, 620.25, 17, 22},
                                  {251, 163, 40.5, 301, 31, 6},
                                  {160, 160, 700, 300.75, 24},
                                  {104, 104, 61.3, 600.6, 22},
                                  {150, 90, 333.7, 620.2, 30},
                                  {220, 140, 700.45, 640.55, 36, 6},
                                  {164.4, 164.4, 96.535, 1180.2, 32.88},
                                  {157.8, 157.8, 270.2, 1354, 31.56},
                                  // Three of the above with a border, moved by whole pixels in each window.
                                  {104, 104, 601.3, 1140.6, 22, 4},
                                  {164.4, 164.4, 636.535, 1720.2, 32.88, 6},
                                  {157.8, 157.8, 810.2, 1354, 31.56, 6}};
    for (const QSize window : {DefaultSize, QSize(528, 939), QSize(518, 922)}) {
        Window::Resize(window.width(), window.height());
        std::string shapes;
        for (const Case& shape : cases) {
            // Doubled braces come out of fmt as single ones. The name holds the shape's index, got
            // from its address, which works only because the loops go through the vector by
            // reference.
            shapes += fmt::format("RoundedRectangle {{ objectName: \"shape{}\"; x: {}; y: {}; width: {}; height: {}; "
                                  "radius: {}; color: \"#80ffffff\"; border {{ width: {}; color: \"#80ff8000\" }} }}\n",
                                  &shape - cases.data(), shape.X, shape.Y, shape.Width, shape.Height, shape.Radius,
                                  shape.Border);
        }
        ShowLayout(fmt::format(
            "Item {{ width: 1080; height: 1920\nRectangle {{ anchors.fill: parent; color: \"black\" }}\n{}}}", shapes));
        const Texture shot = Window::Grab();
        const auto pixels = shot.Pixels();
        for (const Case& shape : cases) {
            // Inside the rounding wherever it is inset by a third of the radius and the border, and a pixel for the
            // smoothing.
            const auto& item = Named<RoundedRectangle>(QString("shape%1").arg(&shape - cases.data()));
            // A unit square mapped to the window gives the pixels per canvas unit, so the insets
            // below need not know how the canvas is fitted to the window.
            const qreal scale = item.mapRectToScene(QRectF(0, 0, 1, 1)).width();
            // On its diagonal an arc of radius r lies r * (1 - 1 / sqrt(2)), about 0.29 r, from
            // each side, so an inset of a third of r clears it. With a radius of 22, no border and
            // a scale of 0.5 that is 3.7 pixels, on top of the one for smoothing.
            const QRectF inside =
                item.mapRectToScene(item.boundingRect())
                    .adjusted(1, 1, -1, -1)
                    .marginsRemoved(QMarginsF(1, 1, 1, 1) * ((shape.Radius / 3 + shape.Border) * scale));
            const auto at = [&](int x, int y) { return pixels.at(static_cast<std::size_t>(y * shot.Width() + x)); };
            // The centre's pixel sets the colour that the whole inside must have.
            const Color middle = at(static_cast<int>(inside.center().x()), static_cast<int>(inside.center().y()));
            int uneven = 0;
            // Rounding the start up leaves out a first row that lies only partly inside; the
            // columns are treated alike.
            for (int y = static_cast<int>(std::ceil(inside.top())); y < inside.bottom(); ++y) {
                for (int x = static_cast<int>(std::ceil(inside.left())); x < inside.right(); ++x) {
                    const Color pixel = at(x, y);
                    uneven += pixel.R == middle.R && pixel.G == middle.G && pixel.B == middle.B ? 0 : 1;
                }
            }
            EXPECT_EQ(uneven, 0) << "a " << shape.Width << " by " << shape.Height << " shape at " << shape.X << ", "
                                 << shape.Y << " in a window of " << window.width() << " by " << window.height();
            if (shape.Border > 0) {
                // The middle row of its top border and the middle column of its left one, a pixel short of the corners.
                const QRectF box = item.mapRectToScene(item.boundingRect());
                const qreal rounding = shape.Radius * scale;
                // Half the border's width in from the edge, cut to a whole pixel: for the shape at
                // y 33.5 with a border of 6, at half size, 16.75 + 1.5 = 18.25 gives row 18.
                const auto row = static_cast<int>(box.top() + shape.Border * scale / 2);
                const auto column = static_cast<int>(box.left() + shape.Border * scale / 2);
                const Color border = at(static_cast<int>(box.center().x()), row);
                int unevenBorder = 0;
                // Only the straight part of the side is followed, since the rounding takes up one
                // radius at either end, where the colour changes rightly.
                for (auto x = static_cast<int>(std::ceil(box.left() + rounding)); x < box.right() - rounding - 1; ++x) {
                    const Color pixel = at(x, row);
                    unevenBorder += pixel.R == border.R && pixel.G == border.G && pixel.B == border.B ? 0 : 1;
                }
                for (auto y = static_cast<int>(std::ceil(box.top() + rounding)); y < box.bottom() - rounding - 1; ++y) {
                    const Color pixel = at(column, y);
                    unevenBorder += pixel.R == border.R && pixel.G == border.G && pixel.B == border.B ? 0 : 1;
                }
                // Red is full in both colours, so green is what tells them apart. If the two were
                // equal here, the row would have missed the border and its evenness would prove
                // nothing.
                EXPECT_NE(border.G, middle.G) << "the border's colour is not the inside's";
                EXPECT_EQ(unevenBorder, 0)
                    << "the border of a " << shape.Width << " by " << shape.Height << " shape at " << shape.X << ", "
                    << shape.Y << " in a window of " << window.width() << " by " << window.height();
            }
        }
    }
}

// A frame draws again only where something changed, a band of rows at a time, and a rounded shape leaves out the
// corners and sides that a band does not reach: what it shows must be what a shape drawn whole shows. A square passes
// over the corners and sides of a rounded one on the left, whose twin on the right has never been drawn in part.
TEST_F(Drawing, ARoundedRectangleDrawnAgainInPartShowsWhatItShowsDrawnWhole) {
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        Rectangle { anchors.fill: parent; color: "black" }
        component Card: Item {
            width: 540; height: 1920
            property alias spot: spot
            RoundedRectangle { x: 60; y: 100; width: 420; height: 330; radius: 70; color: "#c0d0a060" }
            RoundedRectangle { x: 80; y: 520; width: 380; height: 300; radius: 44; color: "#ffffff" }
            Rectangle { id: spot; x: 430; y: 1000; width: 50; height: 36; color: "#ff2040" }
        }
        Card { objectName: "drawnInPart" }
        Card { x: 540 }
    })");
    // This first frame draws both cards whole. The right one is not changed after it and is the
    // measure for the left.
    Window::Grab();
    // The alias on the card leads to the card's own square, which has no objectName to be found
    // by.
    QQuickItem& spot = *Named<QQuickItem>("drawnInPart").property("spot").value<QQuickItem*>();
    // Over each corner, along a side and into the middle of each shape, then away.
    const std::vector<QPointF> path{{40, 80},  {450, 90},  {455, 410}, {45, 400}, {240, 85},  {250, 250},
                                    {60, 500}, {440, 505}, {445, 800}, {70, 805}, {250, 660}, {430, 1000}};
    // The grab after each step gives the square's old and new places a frame of their own to be
    // drawn again in; without it the moves would merge into one. The last place is the one that
    // the square started from, so both halves should end with the same picture.
    for (const QPointF& place : path) {
        spot.setPosition(place);
        Window::Grab();
    }
    const Texture shot = Window::Grab();
    const auto pixels = shot.Pixels();
    const int half = shot.Width() / 2;
    int differing = 0;
    // Half the height is 960 canvas units, which covers both rounded shapes: the lower one ends at
    // 520 + 300 = 820.
    for (int y = 0; y < shot.Height() / 2; ++y) {
        for (int x = 0; x < half; ++x) {
            const Color& left = pixels.at(static_cast<std::size_t>(y * shot.Width() + x));
            const Color& right = pixels.at(static_cast<std::size_t>(y * shot.Width() + x + half));
            differing += left.R == right.R && left.G == right.G && left.B == right.B ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
}

// An opaque gradient that stays where it is keeps its pixels and is copied from them when it is drawn again in part:
// what it shows must be what it showed when it was painted anew. A square passes over a backdrop that fills the window
// and over a panel that lies elsewhere, and goes back to where it was; then the backdrop changes its colours.
TEST_F(Drawing, AStillGradientDrawnAgainShowsWhatItShowedWhenPaintedAnew) {
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        RoundedRectangle { objectName: "backdrop"; anchors.fill: parent; topColor: "#102040"; color: "#d08060" }
        RoundedRectangle {
            x: 100; y: 700; width: 600; height: 500
            gradient: Gradient {
                GradientStop { position: 0; color: "#f0e0b0" }
                GradientStop { position: 0.52; color: "#405080" }
                GradientStop { position: 1; color: "#c8b070" }
            }
        }
        Rectangle { objectName: "spot"; x: 900; y: 1800; width: 50; height: 36; color: "#ff2040" }
    })");
    QQuickItem& spot = Named<QQuickItem>("spot");
    // The indices of the first picture are used for both, so the two must have the same size; the
    // window is not resized in between.
    const auto differing = [](const Texture& one, const Texture& other) {
        const auto first = one.Pixels();
        const auto second = other.Pixels();
        int count = 0;
        for (std::size_t index = 0; index < first.size(); ++index) {
            count += first[index].R == second[index].R && first[index].G == second[index].G &&
                             first[index].B == second[index].B
                         ? 0
                         : 1;
        }
        return count;
    };
    // Taken from the first frame of this layout, and so the measure for later frames with the
    // square at rest.
    const Texture anew = Window::Grab();
    // The path crosses the backdrop alone, then the panel's upper edge (690 to 726, with the panel
    // starting at 700), then runs along its right side and over its middle.
    for (const QPointF& place : std::vector<QPointF>{{40, 80}, {500, 300}, {120, 690}, {650, 1150}, {400, 900}}) {
        spot.setPosition(place);
        Window::Grab();
    }
    // Back at its first place, the square itself adds no difference; what would show is a trail
    // left where it passed.
    spot.setPosition({900, 1800});
    EXPECT_EQ(differing(Window::Grab(), anew), 0);

    // New colours must do away with the pixels kept for the old ones. The square then passes once
    // more, so that the recoloured backdrop too is drawn again in part before it is compared.
    Named<QQuickItem>("backdrop").setProperty("topColor", QColor("#204060"));
    const Texture recoloured = Window::Grab();
    EXPECT_GT(differing(recoloured, anew), 0) << "the backdrop shows its new colours";
    spot.setPosition({400, 900});
    Window::Grab();
    spot.setPosition({900, 1800});
    EXPECT_EQ(differing(Window::Grab(), recoloured), 0) << "and keeps them";
}

TEST_F(Drawing, WhatTheKitPaintsItselfStaysInsideWhatClipsItAndGoesWhenHiddenOrClear) {
    // Pictures and square gradients, on black: each must leave its place black.
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        component Art: Icon { source: "UI/Art/Mascot"; width: 300; height: 300 }
        component Dusk: RoundedRectangle {
            width: 300; height: 300
            gradient: Gradient { GradientStop { position: 0; color: "#ff0000" } GradientStop { position: 1; color: "#00ff00" } }
        }
        Rectangle { anchors.fill: parent; color: "black" }
        Item {
            x: 0; y: 0; width: 100; height: 100; clip: true
            Art { x: 200 }
            Dusk { x: 600 }
            RoundedRectangle { x: 200; y: 200; width: 200; height: 200; radius: 40; color: "white" }
        }
        Item { x: 0; y: 400; opacity: 0; Art {} }
        Item { objectName: "hidden"; x: 400; y: 400; Art {} Dusk { x: 300 } }
        Item { objectName: "clear"; x: 0; y: 800; Art {} Dusk { x: 300 } }
    })");
    // This frame draws what is hidden or made clear afterwards, so the next one has to take it
    // away and not merely leave it out from the start.
    Window::Grab();
    Named<QQuickItem>("hidden").setVisible(false);
    Named<QQuickItem>("clear").setOpacity(0);
    const Texture shot = Window::Grab();
    const auto pixels = shot.Pixels();
    // Takes canvas units. The background is black, so a trace of any channel means that something
    // was drawn there.
    const auto lit = [&](int x, int y) {
        const Color& color = pixels.at(static_cast<std::size_t>(y / 2 * shot.Width() + x / 2)); // at half size
        return color.R + color.G + color.B > 0;
    };
    // Each place is the middle of its shape: the clipped picture spans 200 to 500, so x is 350,
    // and the clipped gradient spans 600 to 900, so x is 750. The clipped shapes lie wholly
    // outside the 100 by 100 units of the item that holds them.
    const std::vector<std::tuple<int, int, const char*>> places{
        {350, 150, "a picture wholly outside what clips it"},
        {750, 150, "a gradient wholly outside what clips it"},
        {300, 300, "a rounded shape wholly outside what clips it"},
        {150, 550, "a picture under a clear item"},
        {550, 550, "a hidden picture"},
        {850, 550, "a hidden gradient"},
        {150, 950, "a picture made clear"},
        {450, 950, "a gradient made clear"}};
    for (const auto& [x, y, what] : places) {
        EXPECT_FALSE(lit(x, y)) << what;
    }
}

// A drawn frame walks every node of the scene graph, so what is hidden leaves it, however it was hidden: the last of
// its parent's items, one of several hidden at once, or one in the middle. Shown again, it is drawn again.
TEST_F(Drawing, AHiddenItemLeavesTheSceneGraphAndComesBackWhenShown) {
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        Rectangle { anchors.fill: parent; color: "black" }
        Rectangle { objectName: "middle"; x: 0; width: 200; height: 200; color: "white" }
        Rectangle { objectName: "shown"; x: 200; width: 200; height: 200; color: "white" }
        Rectangle { objectName: "nextToLast"; x: 400; width: 200; height: 200; color: "white" }
        Rectangle { objectName: "last"; x: 600; width: 200; height: 200; color: "white" }
    })");
    // An item may keep its node while it is out of the graph, so having a node is not enough: it
    // must also hang under a parent.
    const auto isInGraph = [](const char* name) {
        const QSGNode* const node = QQuickItemPrivate::get(&Named<QQuickItem>(name))->itemNodeInstance;
        return node && node->parent();
    };
    // Pixel row 50 is canvas height 100, which runs through the middle of the squares.
    const auto litAt = [](const Texture& shot, int x) {
        const auto pixels = shot.Pixels();
        const Color& color = pixels.at(static_cast<std::size_t>(50 * shot.Width() + x / 2)); // at half size
        return color.R + color.G + color.B > 0;
    };
    const std::vector<const char*> hidden{"middle", "nextToLast", "last"};
    Window::Grab();
    // Each group is hidden in a frame of its own. When the second group goes, `nextToLast` is the
    // last item still in sight, while `middle` has a shown one after it.
    for (const std::vector<const char*>& together : {std::vector{"last"}, std::vector{"middle", "nextToLast"}}) {
        for (const char* name : together) {
            Named<QQuickItem>(name).setVisible(false);
        }
        Window::Grab();
    }
    for (const char* name : hidden) {
        EXPECT_FALSE(isInGraph(name)) << name;
    }
    // An item that stays visible must not be taken along when its neighbours on both sides leave.
    EXPECT_TRUE(isInGraph("shown"));

    for (const char* name : hidden) {
        Named<QQuickItem>(name).setVisible(true);
    }
    const Texture shot = Window::Grab();
    // Each x is the middle of its square. The graph and the picture are both checked, since a node
    // could be back in the graph and still not be seen.
    for (const auto& [name, x] :
         std::vector<std::pair<const char*, int>>{{"middle", 100}, {"nextToLast", 500}, {"last", 700}}) {
        EXPECT_TRUE(isInGraph(name)) << name;
        EXPECT_TRUE(litAt(shot, x)) << name;
    }
}

// A screen kept for later, a tab not chosen: what a hidden item draws with (a picture's pixels, the corner image of
// Qt's own rounded rectangle, its glyphs) is given back, and drawn again as it was when the item shows, though what
// is hidden inside it stays given back until it shows too.
TEST_F(Drawing, WhatHiddenItemsDrawWithIsGivenBackAndDrawnAgainWhenTheyShow) {
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        Rectangle { anchors.fill: parent; color: "black" }
        Item {
            objectName: "kept"
            Rectangle { objectName: "framed"; width: 300; height: 300; radius: 60; color: "red"; border.width: 8 }
            Icon { objectName: "art"; x: 400; source: "UI/Art/Mascot"; width: 300; height: 300 }
            Text { objectName: "words"; y: 400; text: "Glimmer"; color: "white"; font.pixelSize: 90 }
            Item {
                objectName: "inner"
                visible: false
                Rectangle { objectName: "innerFramed"; y: 600; width: 300; height: 300; radius: 60; color: "blue"; border.width: 8 }
            }
        }
    })");
    const std::vector<const char*> drawn{"framed", "art", "words"};
    // The paint node holds what an item draws with; null means that it was given back or has not
    // been made yet.
    const auto isDrawn = [](const char* name) {
        return QQuickItemPrivate::get(&Named<QQuickItem>(name))->paintNode != nullptr;
    };
    const auto same = [](const Texture& one, const Texture& other) { return one.RawPixels() == other.RawPixels(); };
    QQuickItem& kept = Named<QQuickItem>("kept");
    QQuickItem& inner = Named<QQuickItem>("inner");
    // Two measures are taken, with the inner item and without it. They have to differ, or the
    // comparisons below could not tell whether the inner item is drawn.
    inner.setVisible(true);
    const Texture shown = Window::Grab();
    inner.setVisible(false);
    const Texture shownWithoutInner = Window::Grab();
    ASSERT_FALSE(same(shown, shownWithoutInner));
    // The inner item is shown for one more frame before both are hidden, so it too has a drawing
    // to give back.
    inner.setVisible(true);
    Window::Grab();
    inner.setVisible(false);
    kept.setVisible(false);
    Window::Grab();
    EXPECT_TRUE(isDrawn("framed")) << "hidden, it keeps what it draws with until it is given back";

    // The nodes are looked at only after one more frame, because Qt gives up paint nodes while it
    // brings the scene graph up to date for a frame.
    Window::ReleaseWhatNoScreenShows();
    Window::Grab();
    for (const char* name : drawn) {
        EXPECT_FALSE(isDrawn(name)) << name;
    }
    EXPECT_FALSE(isDrawn("innerFramed"));

    // Showing the outer item must bring back its own drawing pixel for pixel and leave the inner
    // one, still hidden, without any.
    kept.setVisible(true);
    EXPECT_TRUE(same(Window::Grab(), shownWithoutInner));
    for (const char* name : drawn) {
        EXPECT_TRUE(isDrawn(name)) << name;
    }
    EXPECT_FALSE(isDrawn("innerFramed")) << "still hidden";
    inner.setVisible(true);
    EXPECT_TRUE(same(Window::Grab(), shown));
    EXPECT_TRUE(isDrawn("innerFramed"));

    // The inner item stays hidden through three rounds. What shows with the outer item takes up
    // its drawing again each time and drops out of the count, while the inner one must not be
    // added anew: the result is 1, not 3.
    inner.setVisible(false);
    for (int visit = 0; visit < 3; ++visit) {
        kept.setVisible(false);
        Window::ReleaseWhatNoScreenShows();
        Window::Grab();
        kept.setVisible(true);
        Window::Grab();
    }
    EXPECT_EQ(CountItemsThatLetGoOfTheirDrawing(), 1) << "the inner item, once however often the outer comes back";
}

// What moves out from under a hidden item that let go of its drawing is drawn where it lands, once it shows there.
TEST_F(Drawing, WhatMovesFromAHiddenItemThatLetGoOfItsDrawingIsDrawnWhereItShows) {
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        Item {
            objectName: "kept"
            visible: false
            Rectangle { objectName: "first"; width: 300; height: 300; radius: 60; color: "red"; border.width: 8 }
            Rectangle { objectName: "second"; width: 300; height: 300; radius: 60; color: "red"; border.width: 8 }
        }
        Item { objectName: "shown" }
        Item { objectName: "later"; visible: false }
    })");
    const auto isDrawn = [](const char* name) {
        return QQuickItemPrivate::get(&Named<QQuickItem>(name))->paintNode != nullptr;
    };
    // The rectangles have to be drawn once, or they would have nothing to let go of. The assertion
    // below makes sure that both are without a drawing before they move.
    Named<QQuickItem>("kept").setVisible(true);
    Window::Grab();
    Named<QQuickItem>("kept").setVisible(false);
    Window::ReleaseWhatNoScreenShows();
    Window::Grab();
    ASSERT_FALSE(isDrawn("first") || isDrawn("second"));

    // setParentItem changes where an item is shown, not which QObject owns it, so Named goes on
    // finding both. The first lands under a visible item and is drawn in the next frame; the
    // second moves from one hidden item to another and has to wait until that one shows.
    Named<QQuickItem>("first").setParentItem(&Named<QQuickItem>("shown"));
    Named<QQuickItem>("second").setParentItem(&Named<QQuickItem>("later"));
    Window::Grab();
    EXPECT_TRUE(isDrawn("first"));
    Named<QQuickItem>("later").setVisible(true);
    Window::Grab();
    EXPECT_TRUE(isDrawn("second"));
}

// A fitted text tries sizes, and a closed screen's texts leave theirs: at a switch of screens the fonts that no text
// holds are let go, while a text that lives keeps drawing with its own, and a new text finds its font again.
TEST_F(Drawing, FontsThatNoTextHoldsAreLetGoAtASwitchOfScreens) {
    GameObject& root = ShowLayout(R"(Item {
        width: 1080; height: 1920
        Rectangle { anchors.fill: parent; color: "black" }
        Text { objectName: "kept"; text: "Kept"; color: "white"; font.pixelSize: 71 }
        Text { objectName: "gone"; y: 200; text: "Gone"; color: "white"; font.pixelSize: 83 }
    })");
    // Looks through Qt's private cache of font engines for one of this pixel size. The layout uses
    // 71 and 83 for one text each, so a size stands for its text.
    const auto isKnown = [](int pixelSize) {
        const QFontCache::EngineCache& engines = QFontCache::instance()->engineCache;
        return std::ranges::any_of(engines.keys(),
                                   [&](const QFontCache::Key& key) { return key.def.pixelSize == pixelSize; });
    };
    const auto same = [](const Texture& one, const Texture& other) { return one.RawPixels() == other.RawPixels(); };
    const Texture both = Window::Grab();
    // The text is gone at once, yet its font engine is still in the cache. The assertion after it
    // ties the font's later absence to the release and not to the text's end.
    ItemNode::Of(Named<QQuickItem>("gone")).Primary().DestroyImmediate();
    const Texture kept = Window::Grab();
    ASSERT_TRUE(isKnown(83));

    Window::ReleaseWhatNoScreenShows();
    EXPECT_FALSE(isKnown(83));
    auto& keptText = Named<QQuickItem>("kept");
    // Setting another text and then the old one makes the item lay out its glyphs anew, so it
    // cannot pass by showing what it had drawn before. The same pixels then mean that its font
    // still serves.
    keptText.setProperty("text", "Kept!");
    Window::Grab();
    keptText.setProperty("text", "Kept");
    EXPECT_TRUE(same(Window::Grab(), kept));

    // This is the text that was destroyed, at its old place but from a new layout. Its font was
    // let go and has to be found again, and the picture must match the one that showed both texts.
    AddAsset("Again/Gone.qml", R"(import Kit
        Text { y: 200; text: "Gone"; color: "white"; font.pixelSize: 83 })");
    Prefab::Load("Again/Gone").Instantiate(root);
    EXPECT_TRUE(same(Window::Grab(), both));
}

// Qt's software renderer draws the line of an underlined run of glyphs a second time, shifted by where the text stands
// in the window, and shows it wherever that falls inside those glyphs: here, through the link's own lines while the
// text stands near the window's top. However the text stands, a link has one line under each of its lines, and no
// other.
TEST_F(Drawing, ALinkIsUnderlinedOnceUnderEachOfItsLinesWhereverItsTextStands) {
    ShowLayout(R"(Item {
        width: 1080; height: 1920
        Rectangle { anchors.fill: parent; color: "white" }
        Label {
            objectName: "terms"
            x: 40; width: 1000
            rich: true; size: 40; color: "black"
            wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone
        }
    })");
    QQuickItem& terms = Named<QQuickItem>("terms");
    terms.setProperty("text", QString::fromStdString(RichText::ToHtml(
                                  "Terms of use, and how we keep what you tell us:<br>Privacy policy: "
                                  "<link=https://quillfen.example/glimmerhop/privacy><color=#0000FF>"
                                  "https://quillfen.example/glimmerhop/privacy</color></link><br>Thank you!")));
    // The rows under the text's top that hold a line of link blue: strokes of glyphs are shorter than such a line.
    const auto underlinedRows = [](const Texture& shot, int top) {
        // A row counts once it holds this many blue pixels side by side. The loop over the row
        // stops there, so `run` never goes beyond it.
        constexpr int LineLength = 30;
        const std::vector<Color> pixels = shot.Pixels();
        std::vector<int> rows;
        for (int y = 0; y < shot.Height(); ++y) {
            int run = 0;
            for (int x = 0; x < shot.Width() && run < LineLength; ++x) {
                const Color& pixel = pixels[static_cast<std::size_t>(y * shot.Width() + x)];
                // Smoothing mixes the blue with the white behind it, hence limits instead of the
                // exact colour. A pixel outside them starts the count again.
                run = pixel.B > 0.7f && pixel.R < 0.5f && pixel.G < 0.5f ? run + 1 : 0;
            }
            if (run >= LineLength) {
                // Kept relative to the text's top, so that the lists can be compared wherever the
                // text stands.
                rows.push_back(y - top);
            }
        }
        return rows;
    };
    const std::vector<int> atTheTop = underlinedRows(Window::Grab(), 0);
    int lines = 0;
    for (std::size_t index = 0; index < atTheTop.size(); ++index) {
        // Neighbouring rows belong to one line, so a thick underline is not counted twice: rows
        // 70, 71, 95 and 96 would make two lines.
        lines += index == 0 || atTheTop[index] > atTheTop[index - 1] + 1 ? 1 : 0;
    }
    EXPECT_EQ(lines, 2) << "the link runs over two lines";
    // Steps of 10 canvas units are 5 whole pixels, so the glyphs fall on the pixel grid as they
    // did at the top and the rows have to match exactly.
    for (int y = 10; y <= 80; y += 10) {
        terms.setY(y);
        // The window is half the canvas.
        EXPECT_EQ(underlinedRows(Window::Grab(), y / 2), atTheTop) << "with its top at " << y;
    }
}

// fill takes the raw pixel value, and this format holds colours already multiplied by their alpha;
// the opaque colours and the 0 used below need no change for that. A side of 10 gives 10 * 10 * 4
// = 400 bytes, the unit in which the tests below reckon.
QImage Filled(int side, QRgb color) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(FittedPictures, HoldAtMostTheirBytesAndLetTheLeastRecentlyAskedForGoFirst) {
    const std::int64_t one = Filled(10, 0).sizeInBytes();
    FittedPictures fitted(3 * one, 4);
    fitted.Insert("lobby", Filled(10, 0xff0000ff));
    fitted.Insert("match", Filled(10, 0xff00ff00));
    fitted.Insert("shop", Filled(10, 0xffff0000));
    // Asking counts as use: `lobby` was put in first, but after this call `match` is the one
    // longest unasked for. It makes room for `chest`, which would otherwise bring the store from
    // its full 1200 bytes to 1600.
    ASSERT_TRUE(fitted.Find("lobby"));
    fitted.Insert("chest", Filled(10, 0xffffffff));
    EXPECT_EQ(fitted.Bytes(), 3 * one);
    EXPECT_FALSE(fitted.Find("match")) << "the least recently asked for";
    // 20 by 20 pixels take 1600 bytes, more than the 1200 allowed in all. The picture is not kept,
    // and the three already there must not be thrown out for it.
    fitted.Insert("sky", Filled(20, 0xff000000));
    EXPECT_FALSE(fitted.Find("sky")) << "larger than the whole";
    for (const char* kept : {"lobby", "shop", "chest"}) {
        EXPECT_TRUE(fitted.Find(kept)) << kept;
    }
    // The store is full, so the old picture's bytes have to be taken off when the new one comes in
    // under the same key; otherwise the sum would be wrong or another picture would go.
    fitted.Insert("shop", Filled(10, 0xff123456));
    EXPECT_EQ(fitted.Find("shop")->pixel(0, 0), 0xff123456) << "drawn anew, it takes the place of the old";
    EXPECT_EQ(fitted.Bytes(), 3 * one);
}

TEST(FittedPictures, GoAtASwitchOfScreensOnceNoViewAskedForThemThroughTheLastSwitches) {
    // Three small pictures never come near the limit of 1 << 20 bytes, so only the second limit
    // decides here: a picture goes at a switch once more than two switches have passed since it
    // was put in or asked for.
    FittedPictures fitted(1 << 20, 2);
    for (const char* look : {"lobby", "match", "temple"}) {
        fitted.Insert(look, Filled(10, 0xff00ff00));
    }
    // `temple` is last touched before the first switch, `lobby` after the first and `match` after
    // the second. At the third switch `temple` is three switches old and goes; at the fourth,
    // `lobby` is. `match` is two old by then and stays.
    fitted.SwitchScreens();
    fitted.Find("lobby");
    fitted.SwitchScreens();
    fitted.Find("match");
    // Count leaves the ages alone, while Find would renew one and change which picture goes next.
    EXPECT_EQ(fitted.Count(), 3);
    fitted.SwitchScreens();
    EXPECT_EQ(fitted.Count(), 2) << "the temple, not asked for since it was drawn three switches ago";
    fitted.SwitchScreens();
    EXPECT_EQ(fitted.Count(), 1);
    EXPECT_TRUE(fitted.Find("match"));
    EXPECT_EQ(fitted.Bytes(), Filled(10, 0).sizeInBytes());
}

} // namespace
} // namespace glimmer::test
