/*
 * Runs small widgets and their helpers in a live scene and checks what a player would see or
 * touch. Most tests build a layout from inline markup, find its parts by id, let frames or seconds
 * pass, and then read sizes, states or positions. Time has to be advanced explicitly, so the
 * durations are chosen to fall before, inside or after an animation. Events are gathered in local
 * strings or lists, which lets a test check their order and number as well as that they came.
 */
#include "engine/ui/Image.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "platform/UrlOpener.h"
#include "support/game/UITest.h"
#include "ui/helpers/GameObjectExtensions.h"
#include "ui/helpers/GameObjectPool.h"
#include "ui/helpers/SafeSet.h"
#include "ui/helpers/TextureUtils.h"
#include "ui/widgets/Bouncer.h"
#include "ui/widgets/KeyboardButton.h"
#include "ui/widgets/layout/SmallBehaviours.h"
#include "ui/widgets/lists/Carousel.h"
#include "ui/widgets/lists/TestCells.h"

#include <numbers>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using Widgets = UITest;

TEST_F(Widgets, FiguresGiveEveryDigitTheSameRoomAndAreSetLikeALabel) {
    TextLabel& figures = *ShowLayout("Figures { size: 88 }").GetComponent<TextLabel>();
    const auto widthOf = [&](const char* number) {
        figures.SetText(number);
        // The frame lets the label take up the new text before its width is read.
        RunFrames(1);
        return figures.PreferredSize().X;
    };
    // In many fonts a 1 is narrower than an 8 or a 0, so equal widths for 111 and 808 show that
    // the digits share one width and a changing number does not jitter.
    const float ones = widthOf("111");
    EXPECT_FLOAT_EQ(widthOf("808"), ones);
    EXPECT_GT(widthOf("1,111"), ones);
    EXPECT_EQ(figures.Text(), "1,111");
}

// Each later pill is given its room relative to the free one, so the steps hold whatever the font
// measures: 15 less, 40 less, then half.
TEST_F(Widgets, APillDrawsItsEndsCloserThenShrinksItsFigureDownToTheCaptionAndThenShowsItsPictureAlone) {
    ShowLayout(R"(Column {
        Pill { id: free; emoji: "👑"; text: "Members only" }
        Pill { id: ends; emoji: "👑"; text: "Members only"; room: free.width - 15 }
        Pill { id: tight; emoji: "👑"; text: "Members only"; room: free.width - 40 }
        Pill { id: bare; emoji: "👑"; text: "Members only"; room: free.width / 2 }
        Pill { id: words; text: "Members only"; room: free.width / 2 }
    })");
    RunFrames(1);
    // What shows of each pill's figure, if anything.
    const auto label = [&](const char* pill) { return Find(fmt::format("{}/row/label", pill)); };
    // The fitted size may be absent; value() then throws and fails the test instead of comparing a
    // made-up number.
    const auto fittedSize = [&](const char* pill) {
        return label(pill)->GetComponent<TextLabel>()->FittedSize().value();
    };
    const float natural = Find("free")->Size().X;

    // A little short: the ends come closer and the figure keeps its size.
    EXPECT_LE(Find("ends")->Size().X, natural - 15);
    EXPECT_FLOAT_EQ(fittedSize("ends"), fittedSize("free"));
    EXPECT_FALSE(label("ends")->Get<bool>("truncated"));
    // Shorter than the ends can give: the figure shrinks to the room.
    EXPECT_FLOAT_EQ(Find("tight")->Size().X, natural - 40);
    // The next lines dereference the label, so the test has to stop here if the pill has already
    // dropped it.
    ASSERT_TRUE(label("tight"));
    EXPECT_LT(fittedSize("tight"), fittedSize("free"));
    // The figure may shrink down to 34 and no further; the half unit leaves room for rounding in
    // the fitting.
    EXPECT_GE(fittedSize("tight") + 0.5f, 34);
    EXPECT_FALSE(label("tight")->Get<bool>("truncated"));

    // Too little room for the caption size: a round pill with the picture.
    EXPECT_FALSE(label("bare"));
    EXPECT_FLOAT_EQ(Find("bare")->Size().X, Find("bare")->Size().Y);
    // Without a picture it keeps its words, however small.
    EXPECT_TRUE(label("words"));
    EXPECT_LE(Find("words")->Size().X, natural / 2);
}

TEST_F(Widgets, SelfSettingSwitchesFollowTheRegionAndTheExperiment) {
    ShowLayout(R"(Item {
        EuOrUkStateSwitch { id: region; cases: ({ eu: [], other: [] }) }
        ExperimentStateSwitch { id: known; experimentName: "x"; variants: ({ 1: "new", 0: "old" }); cases: ({ "new": [], old: [] }) }
        ExperimentStateSwitch { id: unknown; experimentName: "x"; initial: "kept"; variants: ({ 2: "new" }); cases: ({ "new": [], kept: [] }) }
    })");
    const auto stateOf = [](const char* name) { return Find(name)->GetComponent<StateSwitch>()->State(); };
    EXPECT_EQ(stateOf("region"), "other");
    // Nothing in this test sets a variant for x, and the switch ends on the state listed for 0.
    EXPECT_EQ(stateOf("known"), "old");
    // This switch lists only variant 2, so nothing matches and it stays on its initial state.
    EXPECT_EQ(stateOf("unknown"), "kept");
}

TEST_F(Widgets, ABouncerReachesItsTargetAndStopsOnItsOrigin) {
    ShowLayout("Item { Item { id: goal; y: 300 } Item { id: hand; Bouncer { target: goal } } }");
    Bouncer& hand = *FindView<Bouncer>();
    const Vector2 origin = hand.Origin();
    RunFor(0.48s);
    // The goal lies 300 down in the layout, where y grows downwards; in the world y grows upwards,
    // hence the minus.
    EXPECT_NEAR(hand.WorldPosition().Y, origin.Y - 300, 3);
    // While the widget is away its origin must stay put, since that is where stopping returns it.
    EXPECT_NEAR(hand.Origin().Y, origin.Y, 0.01);
    hand.Stop();
    RunFor(0.2s);
    // The comparison is exact: stopping sets the hand back on its origin, not just near it.
    EXPECT_EQ(hand.WorldPosition(), origin);
}

TEST_F(Widgets, APulseSwellsByItsFactorAtHalfTimeAndSettlesBack) {
    GameObject& heart = ShowLayout("Item { width: 40; height: 40 }");
    heart.SetScale(2);
    // The factor applies to the scale the object already has: 2 times 1.5 is 3 at 0.2 seconds, and
    // after 0.45 seconds the pulse of 0.4 is over and the scale is 2 again, not 1.
    DoPulse(heart, 1.5f, 0.4f);
    RunFor(0.2s);
    EXPECT_NEAR(heart.Scale(), 3, 0.02);
    RunFor(0.25s);
    EXPECT_FLOAT_EQ(heart.Scale(), 2);
}

TEST(VectorRotation, TurnsCounterClockwiseByDegrees) {
    struct Case {
        Vector2 From;
        float Degrees;
        Vector2 To;
    };
    // The cases cover quarter turns both ways, a half turn, a full turn and one off the axes: (1,
    // 1) has length √2, so 45 degrees puts it on the y axis at that height.
    for (const Case& turn :
         {Case{{1, 0}, 90, {0, 1}}, Case{{0, 1}, 90, {-1, 0}}, Case{{2, 0}, -90, {0, -2}}, Case{{3, 4}, 180, {-3, -4}},
          Case{{1, 1}, 45, {0, std::numbers::sqrt2_v<float>}}, Case{{5, -2}, 360, {5, -2}}}) {
        const Vector2 turned = Rotate(turn.From, turn.Degrees);
        // Sine and cosine of a right angle are not exact in floats, so the results are compared
        // with a small tolerance.
        EXPECT_NEAR(turned.X, turn.To.X, 1e-5f) << turn.Degrees;
        EXPECT_NEAR(turned.Y, turn.To.Y, 1e-5f) << turn.Degrees;
    }
}

TEST_F(Widgets, ATapOnALinkOpensIt) {
    GameObject& page = ShowLayout("Item { width: 900; LinkText { id: terms; y: 300 } }");
    std::string opened;
    UrlOpener::Opened.Subscribe(&page, [&](const std::string& url) { opened = url; });
    // The whole label is one link, so a tap anywhere on its words hits it. What is passed on is
    // the address in the tag, not the words shown.
    Find("terms")->GetComponent<TextLabel>()->SetText("<link=https://a.example/terms>Termsofuse</link>");
    TapOn("terms");
    EXPECT_EQ(opened, "https://a.example/terms");
}

TEST_F(Widgets, SafeSettersSkipWhatIsMissing) {
    auto labels = ShowLayout("Column { Label {} Label {} Label {} }").GetComponentsInChildren<TextLabel>();
    // The list still holds an entry for the destroyed label, so the setters below meet a dead
    // object between two live ones.
    labels[1]->DestroyImmediate();
    game::ProtoColor orange;
    orange.set_r(255);
    orange.set_g(51);

    SafeSetText(labels, "hi");
    SafeSetColor(labels, orange);
    // This must follow the colour, which also sets alpha: the message leaves its alpha unset,
    // which reads as 0. The first label therefore ends at 0, and only the third is raised to 1.
    SafeSetAlpha(labels[2], 1);
    SafeSetActive(static_cast<GameObject*>(nullptr), true);

    EXPECT_EQ(labels[0]->Text(), "hi");
    // 51 of 255 is 0.2, so the message's 0 to 255 range is converted to the label's 0 to 1.
    EXPECT_NEAR(labels[2]->GetColor().G, 0.2f, 0.001);
    EXPECT_EQ(labels[0]->GetColor().A, 0);
    EXPECT_EQ(labels[2]->GetColor().A, 1);
}

TEST_F(Widgets, APoolHandsOutItsEarliestFreeObject) {
    AddAsset("Coin.qml", "import Kit\nItem {}");
    GameObject& table = ShowLayout("Item {}");
    // The pool starts with one object. The second request below finds none free, and the pool
    // grows instead of failing.
    GameObjectPool pool(Prefab::Load("Coin"), 1, GameObjectPool::CreatePoolContainer(Scene::Root(), "pool"));
    const auto first = pool.GetObject(table);
    EXPECT_FALSE(pool.HasFreeObject());
    const auto second = pool.GetObject(table);
    EXPECT_TRUE(second->ActiveInHierarchy());

    // Returning takes the objects off the table and switches them off, so they neither show nor
    // count as its children.
    GameObjectPool::ReturnChildObjectsToPool(table);
    EXPECT_TRUE(table.Children().empty());
    EXPECT_FALSE(second->ActiveSelf());
    // Both objects are free now, and the one made first is handed out first.
    EXPECT_EQ(pool.GetObject(), first);

    // The table did not come from a pool, so the call is answered with a log entry.
    GameObjectPool::ReturnObjectToPool(table);
    EXPECT_TRUE(Logged("does not belong to any pool"));
}

TEST_F(Widgets, TexturesAreResampledByEachRule) {
    // Pixel n has red 10 × n, so each value in the results tells which source pixels went into it.
    std::vector<Color> pixels;
    for (int index = 0; index < 16; ++index) {
        pixels.push_back({static_cast<float>(index) * 10 / 255, 0, 0});
    }
    const auto reds = [&](TextureUtils::ImageFilterMode mode, float scale) {
        std::vector<long> values;
        for (const Color pixel : ResizeTexture(Texture::FromPixels(4, 4, pixels), mode, scale).Pixels()) {
            // Colours are floats, so they are rounded back to whole steps before comparing.
            values.push_back(std::lround(pixel.R * 255));
        }
        return values;
    };
    using enum TextureUtils::ImageFilterMode;
    // 4 × 0.625 is 2.5, which is cut to 2 pixels a side; the values come from pixels 0, 2, 8 and
    // 10.
    EXPECT_THAT(reds(Nearest, 0.625f), ElementsAre(0, 20, 80, 100));
    // The values equal the means of pixel 0 alone, of 1 and 2, of 4 and 8, and of 5, 6, 9 and 10.
    EXPECT_THAT(reds(Average, 0.5f), ElementsAre(0, 15, 60, 75));
    // Doubled to 8 a side, index 9 is column 1 of row 1, halfway between pixels 0, 1, 4 and 5: (0
    // + 10 + 40 + 50) / 4 = 25. The last pixel would reach past the edge and keeps the value 150.
    EXPECT_EQ(reds(Biliner, 2)[9], 25);
    EXPECT_EQ(reds(Biliner, 2).back(), 150);
}

TEST_F(Widgets, PicturesAndBoxesFitTheirParents) {
    ShowLayout(R"(Item {
        width: 400; height: 200
        Icon { id: photo }
        Item { id: fit; width: 100; height: 100; FitParentScaler {} }
        Item { id: fill; width: 100; height: 100; FitParentScaler { fillParent: true } }
        Item { id: kept; width: 800; height: 100; FitParentScaler { shrink: false } }
    })");
    RunFor(0.1s);
    // The parent allows a 100 by 100 box a factor of 4 across and 2 down. Fitting takes the
    // smaller, filling the larger.
    EXPECT_EQ(Find("fit")->Scale(), 2);
    EXPECT_EQ(Find("fill")->Scale(), 4);
    // Fitting 800 into 400 would need a factor of 0.5, but with shrink off the scale does not go
    // below 1.
    EXPECT_EQ(Find("kept")->Scale(), 1);

    Image& photo = *Find("photo")->GetComponent<Image>();
    // The texture gives the picture its 2 to 1 shape, which the fitting needs. At full size it
    // would be 400 by 200, and the 0.5 halves both.
    photo.SetTexture(Texture::FromPixels(2, 1, std::vector<Color>(2)));
    EXPECT_EQ(SizeToParent(photo, 0.5f), (Vector2{200, 100}));
    photo.SetRotation(-90);
    // Turned on its side, the picture's width runs along the parent's height of 200, so the size
    // before rotation is 200 by 100.
    EXPECT_EQ(SizeToParent(photo), (Vector2{200, 100}));
}

TEST_F(Widgets, TheMenuPanelShowsWhenAskedAndItsCloseButtonPutsItAway) {
    ShowLayout(R"(Item {
        width: 400; height: 400
        Item {
            id: menu; width: 400; height: 400
            Script { name: "HamburgerSettingsWindow" }
            Item { id: closeButton; width: 100; height: 100 }
        }
    })");
    GameObject& menu = *Find("menu");
    HamburgerSettingsWindow& panel = *menu.GetComponent<HamburgerSettingsWindow>();
    // Hidden first, so that the later check proves that Display switched the menu on.
    panel.Hide();
    EXPECT_FALSE(menu.ActiveSelf());
    panel.Display();
    RunFrames(1);
    ASSERT_TRUE(menu.ActiveSelf());
    TapOn("closeButton");
    EXPECT_FALSE(menu.ActiveSelf());
}

// Gives each entry a text such as "#50;". The closing semicolon keeps a search for it from
// matching "#500;".
template <class Data>
std::vector<std::shared_ptr<Data>> Numbered(int count) {
    std::vector<std::shared_ptr<Data>> entries;
    for (int number = 0; number < count; ++number) {
        entries.emplace_back(std::make_shared<Data>())->TestPayload = fmt::format("#{};", number);
    }
    return entries;
}

TEST_F(Widgets, AListMakesOnlyTheCellsInSightAtTheirHeights) {
    auto& list = *ShowLayout(R"(ScrollingListView {
        width: 500; height: 480; spacing: 0
        cell: Icon { id: backgroundColor; height: 100; Script { name: "TestListCellItem" } Label { id: label } }
    })")
                      .GetComponent<ScrollingListView>();
    // A height of 0 leaves a cell at the height of its template, here 100.
    list.CellHeightCallback = [](const ListCellData& entry) { return entry.CellIndex == 0 ? 300.f : 0.f; };
    list.Populate(Numbered<TestListCellData>(1000));
    RunFor(0.1s);
    // The first cell takes 300 and the next two 100 each: 400 is short of the view's 480 and 500
    // covers it, so three cells are enough.
    EXPECT_EQ(list.Scroller->ActiveCellViews().size(), 3u);

    Await(list.SnapToCell(500));
    RunFor(0.1s);
    EXPECT_THAT(VisibleText(list), testing::HasSubstr("#500;"));
    // After a jump over hundreds of entries the list still has only a handful of cells, so it does
    // not leave one behind for each entry passed.
    EXPECT_LT(list.GetComponentsInChildren<ListCellItem>().size(), 10u);
}

TEST_F(Widgets, AGridFillsRowsAndHidesWhatIsLeftOver) {
    auto& grid = *ShowLayout(R"(ScrollingGridView {
        width: 600; height: 900
        cell: Icon { id: backgroundColor; Script { name: "TestGridCellItem" } Label { id: label } }
    })")
                      .GetComponent<ScrollingGridView>();
    grid.Populate(Numbered<TestGridCellData>(7));
    RunFor(0.1s);
    const auto cells = FindAll("TestGridCellItem");
    // Seven entries fill two rows of three and one place of a third, so the two cells left over in
    // that row must not be found.
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[6]->GetComponent<GridCellItem>()->CellIndex, 6);
    EXPECT_EQ(cells[6]->GetComponent<GridCellItem>()->RowIndex, 2);
    // Entry 1 stands in the second column and entry 6 in the first, so they are one column of 200
    // apart.
    EXPECT_EQ(cells[1]->WorldPosition().X - cells[6]->WorldPosition().X, 200);
}

// A key types when it is pressed and let go, and a finger that slides over the keyboard types the letter it is lifted
// from, once; a key that is not a letter takes no slide, and a finger lifted off the keys types nothing.
TEST_F(Widgets, AKeyTypesTheLetterThatTheFingerIsLiftedFrom) {
    ShowLayout(R"(Row {
        Item { id: a; width: 200; height: 200; Script { name: "KeyboardButton"; property string letter: "A" } }
        Item { id: b; width: 200; height: 200; Script { name: "KeyboardButton"; property string letter: "B" } }
        Item { id: erase; width: 200; height: 200; Script { name: "KeyboardButton"; property int keyType: 1 } }
        Item { width: 200; height: 200 }
    })");
    std::string typed;
    for (const Ref<GameObject>& key : FindAll("KeyboardButton")) {
        KeyboardButton& button = *key->GetComponent<KeyboardButton>();
        const auto type = [&typed](KeyboardButton& tapped) {
            // The delete key has no letter, so it is written as "<" to show in the same string.
            typed += tapped.KeyType() == KeyboardKeyType::Delete ? "<" : tapped.Letter();
        };
        button.Init(type);
    }
    // Places are counted in key widths from the first key, so column 3 is the empty item beside
    // the delete key.
    const auto middleOf = [](int column) {
        const Rect first = Find("a")->WorldRect();
        return first.Center() + Vector2{first.Size.X * static_cast<float>(column), 0};
    };
    const auto slide = [&](int from, int to) {
        std::vector<Vector2> way;
        // Nine points from middle to middle, so the finger passes over the keys between instead of
        // jumping to the last.
        for (int step = 0; step <= 8; ++step) {
            way.push_back(Lerp(middleOf(from), middleOf(to), static_cast<float>(step) / 8));
        }
        // Each slide starts from an empty string, so a letter typed by the key it began on, or
        // typed twice, would show in the result.
        typed.clear();
        Drag(way);
        RunFrames(2);
        return typed;
    };
    TapOn("a");
    TapOn("erase");
    EXPECT_EQ(typed, "A<");
    EXPECT_EQ(slide(0, 1), "B");
    EXPECT_EQ(slide(1, 0), "A");
    EXPECT_EQ(slide(0, 2), "") << "onto the delete key";
    EXPECT_EQ(slide(1, 3), "") << "off the keys";
}

// A script that a toggle switches off starts afresh in the next frame, however often the toggle is asked in one.
TEST_F(Widgets, AToggleSwitchesItsScriptOffForOneFrame) {
    GameObject& root = ShowLayout(R"(Item {
        Item { id: target; Script { name: "AdSensitiveUI" } }
        Script { name: "AutoToggleHack"; property Item targetComponent: target }
    })");
    const Behaviour& target = *Find("target")->GetComponent<Behaviour>();
    AutoToggleHack& toggle = *root.GetComponent<AutoToggleHack>();
    toggle.DoToggle();
    // The second request comes while the script is already off; a plain flip would switch it on
    // again within the frame.
    toggle.DoToggle();
    EXPECT_FALSE(target.Enabled());
    RunFrames(1);
    EXPECT_TRUE(target.Enabled());
    // One more frame shows that the second request was not kept for later.
    RunFrames(1);
    EXPECT_TRUE(target.Enabled());
}

// The drag-reporting scroll view scrolls as any does, and tells once that a drag began and once that it ended.
TEST_F(Widgets, ADragReportingScrollViewTellsWhereADragBeginsAndEnds) {
    auto& view = *ShowLayout(R"(ScrollView {
        width: 400; height: 400; script: "ScrollRectExtended"
        Item { width: 400; height: 1600 }
    })")
                      .GetComponent<ScrollRectExtended>();
    std::string told;
    view.DragBegan.Subscribe(&view, [&told] { told += "began "; });
    view.DragEnded.Subscribe(&view, [&told] { told += "ended "; });
    const Vector2 middle = view.WorldRect().Center();
    // The finger moves up in several steps, so an event raised for each move would repeat in the
    // string. The content is 1200 taller than the view, which leaves it room to scroll.
    Drag({middle, middle + Vector2{0, 60}, middle + Vector2{0, 120}, middle + Vector2{0, 180}});
    EXPECT_EQ(told, "began ended ");
    EXPECT_GT(view.ScrollPosition(), 0) << "it scrolled";
}

// A rubber banner springs open sideways from a strip, and a second after it started its group fades away, leaving it
// where it is.
TEST_F(Widgets, ARubberBannerSpringsOpenAndFadesAway) {
    GameObject& banner = ShowLayout(R"(Item {
        width: 400; height: 80
        Item { id: group; anchors.fill: parent }
        Script { name: "RubberBanner"; property Item containingGroup: group }
    })");
    const GameObject& group = *banner.Children().at(0);
    RunFrames(1);
    // After one frame the width is still on its way to 400, while the height is full from the
    // start.
    EXPECT_LT(banner.Size().X, 400);
    EXPECT_FLOAT_EQ(banner.Size().Y, 80);
    RunFor(0.6s);
    EXPECT_FLOAT_EQ(banner.Size().X, 400);
    // At about 0.6 seconds the banner is fully open and its group has not begun to fade; by about
    // 1.4 seconds the fade is over.
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    RunFor(0.8s);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FLOAT_EQ(banner.Alpha(), 1) << "only its group fades";
    EXPECT_TRUE(banner.ActiveInHierarchy());
}

// A spinner's arc grows at once, and then shrinks and grows again each after its pause, while it turns steadily.
TEST_F(Widgets, ASpinnerGrowsAtOnceAndPausesBeforeEachLaterSweep) {
    ShowLayout(R"(Item {
        Script {
            name: "LoadingSpinner"
            property real singleSideSpeed: 0.5; property real reverseDelay: 1
            property real minFill: 0.1; property real maxFill: 0.9; property real rotateSpeed: 90
        }
        Icon { id: arc; size: 100 }
    })");
    const Image& arc = *Find("arc")->GetComponent<Image>();
    const float startAngle = arc.Rotation();
    // The sweep up takes 0.5 seconds and the pause 1, so the checks fall after the growth (0.6),
    // within the pause (1.4) and after the shrinking, which ends at about 2.0 (2.1).
    RunFor(0.6s);
    EXPECT_NEAR(arc.Fill(), 0.9f, 0.001f) << "grown without a pause";
    RunFor(0.8s);
    EXPECT_NEAR(arc.Fill(), 0.9f, 0.001f) << "resting before it shrinks";
    RunFor(0.7s);
    EXPECT_NEAR(arc.Fill(), 0.1f, 0.001f);
    // 2.1 seconds at 90 degrees a second make 189 degrees. The absolute value leaves the direction
    // open, and the tolerance allows for frame timing.
    EXPECT_NEAR(std::abs(arc.Rotation() - startAngle), 2.1f * 90, 10);
}

// The carousel tests start here, so Init has run before they subscribe to events, tap or turn
// pages.
Carousel& SetUpCarousel(GameObject& root) {
    Carousel& carousel = *root.GetComponent<Carousel>();
    carousel.Init();
    return carousel;
}

TEST_F(Widgets, ACarouselTurnsOnePageASwipeAndStopsAtItsEnds) {
    Carousel& carousel =
        SetUpCarousel(ShowLayout("Carousel { width: 1000; height: 600; shouldLoop: false; Item {} Item {} Item {} }"));
    std::vector<std::string> told;
    carousel.OnAllContentViewed.Subscribe(&carousel, [&] { told.emplace_back("all"); });
    carousel.OnFinalSlideClicked.Subscribe(&carousel, [&] { told.emplace_back("final"); });
    EXPECT_FALSE(IsShowing("backButton"));
    EXPECT_EQ(FindAll("CarouselDot").size(), 3u);

    const Vector2 middle = carousel.WorldPosition();
    std::vector<Vector2> way;
    // The finger travels 760 of the carousel's 1000 units, and even so long a swipe turns just one
    // page.
    for (float x = 400; x > -400; x -= 40) {
        way.push_back(middle + Vector2{x, 0});
    }
    Drag(way);
    EXPECT_EQ(carousel.ActiveIndex(), 1);
    TapOn("forwardButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("forwardButton"));
    // On the last page without looping there is nowhere to go: the index stays at 2 and the
    // final-slide event is raised instead.
    carousel.AdvanceCarousel(false);
    EXPECT_EQ(carousel.ActiveIndex(), 2);
    // Reaching the third page raised "all" once, before the extra advance raised "final".
    EXPECT_THAT(told, ElementsAre("all", "final"));
}

TEST_F(Widgets, ACarouselShowsOnlyItsPageOnceTheSlideIsOver) {
    Carousel& carousel = SetUpCarousel(ShowLayout("Carousel { width: 1000; height: 600; Item {} Item {} }"));
    const std::vector<Ref<GameObject>> pages = carousel.Contents->Children();
    ASSERT_EQ(pages.size(), 2u);
    TapOn("forwardButton");
    RunFor(0.1s);
    // The old page has to stay active during the slide, or it would vanish instead of moving out.
    EXPECT_TRUE(pages[0]->ActiveSelf()) << "it slides out";
    RunFor(1s);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_TRUE(pages[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(pages[1]->AnchoredPosition().X, 0);
}

// Round and round, a page reached only by turning back is not counted as seen; all are seen once forward turns have
// shown each, and from then on every forward turn says so again.
TEST_F(Widgets, ALoopingCarouselCountsOnlyThePagesThatForwardTurnsShow) {
    Carousel& carousel = SetUpCarousel(
        ShowLayout("Carousel { width: 1000; height: 600; manualAnimationSpeed: 0; Item {} Item {} Item {} }"));
    // An animation speed of 0 makes turns take effect without waiting, so the index can be read
    // straight after each.
    std::string told;
    carousel.OnAllContentViewed.Subscribe(&carousel, [&] { told += "all "; });
    carousel.OnFinalSlideClicked.Subscribe(&carousel, [&] { told += "final "; });
    const auto turn = [&](bool forward) {
        forward ? carousel.AdvanceCarousel(false) : carousel.ReverseCarousel();
        return carousel.ActiveIndex();
    };
    // Turning back from page 0 wraps to page 2, which is shown but not counted.
    EXPECT_EQ(turn(false), 2);
    EXPECT_EQ(turn(true), 0);
    // Going forward from the last page raises "final" even though looping lets the turn happen.
    // "All" is still missing because page 1 is unseen and page 2 was reached backwards.
    EXPECT_EQ(told, "final ");
    EXPECT_EQ(turn(true), 1);
    EXPECT_EQ(turn(true), 2);
    EXPECT_EQ(told, "final all ");
    EXPECT_EQ(turn(true), 0);
    // This turn starts on the last page, so "final" comes first, and "all" follows as every page
    // has been seen by now.
    EXPECT_EQ(told, "final all final all ");
    EXPECT_EQ(std::ranges::count_if(carousel.Contents->Children(), &GameObject::ActiveSelf), 1);
}

TEST_F(Widgets, ACarouselTurnsByItselfOnceItIsDisplayed) {
    Carousel& carousel = SetUpCarousel(ShowLayout("Carousel { width: 900; doAutoRotation: true; Item {} Item {} }"));
    // Six seconds are longer than one interval, so the index would be 1 below if the clock ran
    // before the display began.
    RunFor(6s);
    carousel.BeginDisplay();
    // The turn falls between 4.9 and 5.1 seconds after the display began; a further 5.1 seconds
    // bring the next one, which wraps from the second page to the first.
    RunFor(4.9s);
    EXPECT_EQ(carousel.ActiveIndex(), 0);
    RunFor(0.2s);
    EXPECT_EQ(carousel.ActiveIndex(), 1);
    RunFor(5.1s);
    EXPECT_EQ(carousel.ActiveIndex(), 0);
}

} // namespace
} // namespace glimmer::test
