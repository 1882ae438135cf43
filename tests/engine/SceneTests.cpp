#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/core/Flows.h"
#include "engine/core/ScopeGuard.h"
#include "engine/internal/PointerRouter.h"
#include "engine/internal/Stage.h"
#include "engine/scene/Element.h"
#include "engine/scene/PlacementWatch.h"
#include "engine/scene/PointerEvents.h"
#include "engine/ui/TextLabel.h"
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/Stepping.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTouchEvent>
#include <ctime>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> calls;

class Probe final : public Behaviour {
    void Note(const char* hook) { calls.push_back(Setting<std::string>("tag") + hook); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("Enable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};
GLIMMER_SCRIPT(Probe);

class Greeter final : public Behaviour {
public:
    Task<bool> GreetLater() {
        co_await Delay(1s);
        Label->SetText("late");
        co_return static_cast<bool>(Label);
    }

    Element<TextLabel> Label{this, "label"};
    Element<Greeter> Partner{this, "partner", Presence::Optional};
    Elements<TextLabel> Rows{this, "rows", Presence::Optional};
    Template Row{this, "row", Presence::Optional};
    OnDemand Badge{this, "badge"};
};
GLIMMER_SCRIPT(Greeter);

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "is at " << arg.X << ", " << arg.Y;
    return (arg - Vector2{static_cast<float>(x), static_cast<float>(y)}).Magnitude() < 0.05f;
}

using Scenes = EngineTest;

TEST_F(Scenes, HooksFollowTheTreeAndDestructionWaitsForTheEndOfTheFrame) {
    calls.clear();
    const Ref<GameObject> outer = &ShowLayout(R"(Item {
        Script { name: "Probe"; property string tag: "outer" }
        Item { visible: false; Script { name: "Probe"; property string tag: "inner" } }
    })");
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("innerAwake", "outerAwake", "outerEnable", "outerStart"));

    const Ref<GameObject> inner = outer->Children().at(0);
    outer->SetActive(false);
    inner->SetActive(true);
    EXPECT_TRUE(inner->ActiveSelf());
    EXPECT_FALSE(inner->ActiveInHierarchy());
    outer->SetActive(true);
    outer->Destroy();
    EXPECT_TRUE(inner);
    RunFrames();
    EXPECT_FALSE(inner);
    EXPECT_THAT(calls, ElementsAre("outerDisable", "innerEnable", "outerEnable", "innerStart", "outerDisable",
                                   "outerDestroy", "innerDisable", "innerDestroy"));
}

/// Notes its frames, and shows the sibling that its layout names on its first one.
class Ticker final : public Behaviour {
    void Update() override {
        calls.push_back(Setting<std::string>("tag") + "Update");
        const std::string shows = Setting<std::string>("shows");
        for (const Ref<GameObject>& sibling : Parent()->Children()) {
            if (!shows.empty() && sibling && sibling->Name() == shows && !std::exchange(_shown, true)) {
                sibling->SetActive(true);
            }
        }
    }

    bool _shown = false;
};
GLIMMER_SCRIPT(Ticker);

TEST_F(Scenes, FramesReachTheRunningInTheOrderTheyWokeHoweverTheyStopAndStart) {
    calls.clear();
    const Ref<GameObject> root = &ShowLayout(R"(Item {
        Item { objectName: "a"; Script { name: "Ticker"; property string tag: "a"; property string shows: "c" } }
        Item { objectName: "b"; Script { name: "Ticker"; property string tag: "b" } }
        Item { objectName: "c"; visible: false; Script { name: "Ticker"; property string tag: "c" } }
        Item { objectName: "d"; Script { name: "Ticker"; property string tag: "d" } }
    })");
    // Shown during the frame, c has not started yet, so its first frame is the next one.
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("aUpdate", "bUpdate", "dUpdate"));
    RunFrames();
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("aUpdate", "bUpdate", "cUpdate", "dUpdate"));

    const Ref<GameObject> b = root->Children().at(1);
    b->SetActive(false);
    RunFrames();
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("aUpdate", "cUpdate", "dUpdate"));
    b->SetActive(true);
    RunFrames();
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("aUpdate", "bUpdate", "cUpdate", "dUpdate"));

    root->Children().at(2)->Destroy();
    RunFrames();
    calls.clear();
    RunFrames();
    EXPECT_THAT(calls, ElementsAre("aUpdate", "bUpdate", "dUpdate"));
}

/// Notes the ends of its frames, and nothing else.
class LateTicker final : public Behaviour {
    void LateUpdate() override { calls.push_back(Setting<std::string>("tag") + "Late"); }
};
GLIMMER_SCRIPT(LateTicker);

TEST_F(Scenes, EachPassReachesTheBehavioursThatHaveItsHookHoweverTheOthersStopAndStart) {
    calls.clear();
    const Ref<GameObject> root = &ShowLayout(R"(Item {
        Item { Script { name: "Ticker"; property string tag: "a" } }
        Item { Script { name: "Probe"; property string tag: "p" } }
        Item { Script { name: "LateTicker"; property string tag: "t" } }
        Item { Script { name: "Ticker"; property string tag: "b" } }
    })");
    calls.clear();
    RunFrames(2);
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("aUpdate", "bUpdate", "tLate", "aUpdate", "bUpdate", "tLate"));

    // Stopped and started again, each keeps the hooks that it has, and starts only once.
    for (const int index : {1, 2, 0}) {
        root->Children().at(index)->SetActive(false);
        RunFrames();
        root->Children().at(index)->SetActive(true);
    }
    RunFrames();
    EXPECT_THAT(calls, ElementsAre("pDisable", "aUpdate", "bUpdate", "tLate", "pEnable", "aUpdate", "bUpdate",
                                   "bUpdate", "tLate", "aUpdate", "bUpdate", "tLate"));
}

/// Keeps the thread busy for as long as it takes of its own processor time.
void Spin(double milliseconds) {
    const auto used = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    for (const double start = used(); used() - start < milliseconds;) {
    }
}

class Busy final : public Behaviour {
    void Update() override { Spin(2); }
};
GLIMMER_SCRIPT(Busy);

TEST_F(Scenes, FrameWorkCountsTheFrameAndTheInputButNotTheTestBetween) {
    ShowLayout(R"(Item {
        anchors.fill: parent
        Script { name: "Busy" }
        Item { id: pad; width: 300; height: 300; Label { anchors.fill: parent } }
    })");
    Find("pad")->Pointer().Tapped.Subscribe(&_sandbox, [] { Spin(10); });
    const FrameWorkRecorder recorder;
    RunFrames();
    Spin(30);
    RunFrames();
    TapOn("pad");
    ASSERT_EQ(recorder.Frames().size(), 3u);
    for (const double frame : recorder.Frames()) {
        EXPECT_GE(frame, 2);
        EXPECT_LT(frame, 25);
    }
    EXPECT_GE(recorder.Frames().back(), 12) << "the tap's work belongs to its frame";
}

TEST_F(Scenes, ElementsBindByIdWithinTheirOwnFile) {
    const auto outer = ShowLayout(R"(Item {
        Script { name: "Greeter" }
        Label { id: label; text: "outer" }
        Column { id: rows; Repeater { model: 3; Label { text: index } } }
        Component { id: row; Item { Script { name: "Greeter" } Label { id: label; text: "inner" } } }
    })")
                           .GetComponent<Greeter>();
    EXPECT_EQ(outer->Label->Text(), "outer");
    ASSERT_EQ(outer->Rows.size(), 3);
    EXPECT_EQ(outer->Rows[2]->Text(), "2");
    EXPECT_FALSE(outer->Partner);
    EXPECT_EQ(outer->Row.Instantiate<Greeter>(*outer)->Label->Text(), "inner");
}

TEST_F(Scenes, AnElementOnDemandIsMadeWhereItIsDeclaredWhenFirstShownAndOnlyOnce) {
    const auto view = ShowLayout(R"(Item {
        id: root
        width: 300
        Script { name: "Greeter" }
        Label { id: label }
        Item {
            objectName: "corner"
            Item { objectName: "before" }
            Component { id: badge; Label { objectName: "badge"; width: root.width / 2; text: parent.objectName } }
        }
    })")
                          .GetComponent<Greeter>();
    const Ref<GameObject> corner = view->Children().at(1);
    const auto names = [&] {
        std::vector<std::string> names;
        std::ranges::transform(corner->Children(), std::back_inserter(names), &GameObject::Name);
        return names;
    };
    view->Badge.SetActive(false);
    EXPECT_FALSE(view->Badge);
    EXPECT_THAT(names(), ElementsAre("before"));

    view->Badge.SetActive(true);
    ASSERT_TRUE(view->Badge);
    EXPECT_THAT(names(), ElementsAre("before", "badge"));
    const auto badge = view->Badge.Get()->GetComponent<TextLabel>();
    EXPECT_EQ(badge->Text(), "corner");
    EXPECT_FLOAT_EQ(badge->Size().X, 150);

    view->Badge.SetActive(false);
    EXPECT_FALSE(badge->ActiveSelf());
    view->Badge.SetActive(true);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_THAT(names(), ElementsAre("before", "badge"));

    // A layout without one shows nothing, and is not refused.
    const auto bare = ShowLayout(R"(Item { Script { name: "Greeter" } Label { id: label } })").GetComponent<Greeter>();
    bare->Badge.SetActive(true);
    EXPECT_FALSE(bare->Badge);
}

TEST_F(Scenes, AWrongLayoutIsRefusedWithItsReasonAndLeavesNothingBehind) {
    for (const auto& [qml, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"(Item { Script { name: "Greeter" } })", "'label' of Greeter is missing"},
             {R"(Item { Script { name: "Greeter" } Item { id: label } })", "of another kind"},
             {R"(Item { Script { name: "Nobody" } })", "'Nobody' is unknown"},
             {"Item { Nonsense {} }", "Nonsense is not a type"}}) {
        EXPECT_THAT([&] { ShowLayout(qml); }, testing::ThrowsMessage<LayoutError>(HasSubstr(reason)));
        EXPECT_THAT(Scene::Root().Children(), testing::IsEmpty());
    }
    ShowLayout("Item { width: nowhere.width }");
    EXPECT_TRUE(TookError("nowhere is not defined"));
    EXPECT_FALSE(Prefab::Load("Kit/../Kit/Label"));
}

TEST_F(Scenes, ATaskOutlivesItsViewAndThenAllIsFreedThoughTheViewsHoldEachOther) {
    const auto view = ShowLayout(R"(Item {
        id: root
        Script { name: "Greeter" }
        Label { id: label }
        Item { id: partner; Script { name: "Greeter"; property Item partner: root } }
    })")
                          .GetComponent<Greeter>();
    const std::weak_ptr<Object> memory = view->weak_from_this();
    const Task<bool> labelStillThere = view->GreetLater();
    view->Destroy();
    RunFrames(2);
    EXPECT_FALSE(view);
    EXPECT_FALSE(memory.expired());
    EXPECT_FALSE(Await(labelStillThere));
    EXPECT_TRUE(memory.expired());
}

TEST_F(Scenes, AnObjectKeepsItsPlaceAwayFromHomeAndItsAnchorsWhenItReturns) {
    ShowLayout(R"(Item {
        anchors.fill: parent
        Item { id: home; width: 200; height: 100; Item { id: tile; anchors.fill: parent } }
        Item { id: away; x: 440; y: 1000; width: 200; height: 400; scale: 2 }
    })");
    GameObject& tile = *Find("tile");
    EXPECT_THAT(tile.WorldPosition(), IsAt(-440, 910));

    tile.SetParentKeepingPlace(*Find("away"));
    EXPECT_THAT(tile.WorldPosition(), IsAt(-440, 910));
    EXPECT_THAT(tile.WorldRect().Size, IsAt(200, 100));
    tile.SetLocalPosition({0, 10});
    EXPECT_THAT(tile.WorldPosition(), IsAt(0, -220));

    tile.SetParentKeepingPlace(*Find("home"));
    EXPECT_THAT(tile.WorldPosition(), IsAt(0, -220));
    tile.SetAnchoredPosition({});
    Find("home")->SetWidth(400);
    EXPECT_THAT(tile.WorldRect().Min, IsAt(-540, 860));
    EXPECT_THAT(tile.WorldRect().Size, IsAt(400, 100));
}

TEST_F(Scenes, ARowFollowsSiblingOrderAndSkipsWhatIsHidden) {
    const auto cells = ShowLayout("Row { Repeater { model: 3; Item { width: 100; height: 100 } } }").Children();
    cells[2]->SetAsFirstSibling();
    cells[0]->SetActive(false);
    Scene::RebuildLayouts();
    EXPECT_EQ(cells[1]->SiblingIndex(), 2);
    EXPECT_THAT(cells[2]->WorldPosition(), IsAt(-490, 910));
    EXPECT_THAT(cells[1]->WorldPosition(), IsAt(-390, 910));
}

TEST_F(Scenes, FirstChildrenAreComparedInTheirOrderPastARepeater) {
    // The last child is the layout's own: a repeater's items are the repeater's to destroy.
    const GameObject& row =
        ShowLayout("Row { Repeater { model: 2; Item { width: 100; height: 100 } } Item { width: 100; height: 100 } }");
    const std::vector<Ref<GameObject>> cells = row.Children();
    ASSERT_EQ(cells.size(), 3U);
    EXPECT_TRUE(row.HasFirstChildren(std::span(cells).first(2)));
    EXPECT_FALSE(row.HasFirstChildren(std::vector{cells[1], cells[0]}));
    EXPECT_FALSE(row.HasFirstChildren(std::vector{cells[0], cells[1], cells[2], cells[0]}));

    cells[2]->SetAsFirstSibling();
    EXPECT_FALSE(row.HasFirstChildren(cells));
    EXPECT_TRUE(row.HasFirstChildren(row.Children()));
    cells[2]->DestroyImmediate();
    EXPECT_FALSE(row.HasFirstChildren(std::vector{cells[2]}));
}

TEST_F(Scenes, APlacementWatchTellsEveryChangeAboveAnObjectThatCanMoveItAndNoOther) {
    ShowLayout(R"(Item {
        anchors.fill: parent
        Item { id: outer; x: 100; width: 400; height: 400; Item { id: inner; x: 10; width: 100; height: 100 } }
        Item { id: away; x: 500; width: 100; height: 100 }
        Item { id: turned; transform: Rotation { angle: 10 } Item { id: turnedChild; width: 10; height: 10 } }
    })");
    GameObject& outer = *Find("outer");
    GameObject& inner = *Find("inner");
    PlacementWatch watch(inner);
    EXPECT_TRUE(watch.Watches(inner));
    EXPECT_FALSE(watch.Watches(outer));
    EXPECT_TRUE(watch.HasMoved());
    EXPECT_FALSE(watch.HasMoved());

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"its own size", [&] { inner.SetWidth(120); }},
        {"a parent's place", [&] { outer.Set("y", 30.0); }},
        {"a parent's scale", [&] { outer.SetScale(2); }},
        {"a parent's size, which it is scaled about", [&] { outer.SetWidth(500); }},
        {"a parent's rotation", [&] { outer.SetRotation(5); }},
        {"a parent's offset", [&] { outer.SetAnchoredPosition({3, 0}); }},
        {"a parent's axis scale", [&] { outer.SetAxisScale({1, 2}); }},
        {"a new parent", [&] { inner.SetParent(*Find("away")); }},
        {"the new parent's place", [&] { Find("away")->Set("x", 600.0); }},
    };
    const auto placed = [&] {
        const Rect rect = inner.WorldRect();
        return std::pair(rect.Min, rect.Size);
    };
    for (const auto& [change, make] : changes) {
        const auto before = placed();
        make();
        EXPECT_NE(placed(), before) << change;
        EXPECT_TRUE(watch.HasMoved()) << change;
        EXPECT_FALSE(watch.HasMoved()) << change;
    }
    // The old parent is no longer on the way, nor is anything beside it.
    outer.SetWidth(300);
    Find("turned")->SetWidth(50);
    EXPECT_FALSE(watch.HasMoved());

    // A transform of the layout's own changes unseen.
    PlacementWatch underATransform(*Find("turnedChild"));
    EXPECT_TRUE(underATransform.HasMoved());
    EXPECT_TRUE(underATransform.HasMoved());

    inner.DestroyImmediate();
    EXPECT_TRUE(watch.HasMoved());
    EXPECT_TRUE(watch.HasMoved());
}

TEST_F(Scenes, LoadingASceneReplacesTheOldOneAndAPictureIsAPrefab) {
    const Ref<GameObject> old = &ShowLayout("Item {}");
    Scene::Load("UI/Art/Mascot");
    EXPECT_TRUE(old);
    RunFrames();
    EXPECT_FALSE(old);
    EXPECT_TRUE(IsShowing("Mascot"));
}

class Touches : public EngineTest {
protected:
    void SetUp() override {
        ShowLayout(R"(Item {
            anchors.fill: parent
            Item { id: left; width: 300; height: 300; Label { anchors.fill: parent } }
            Item { id: right; x: 600; width: 300; height: 300 }
            Item {
                x: 100; y: 700; scale: 0.5; rotation: 90
                Item { x: 400; width: 200; height: 100; Item { id: turned; anchors.fill: parent } }
            }
            Scrim { id: cover; visible: false }
        })");
        calls.clear();
    }

    void Record(const char* element, Event<PointerEvent> PointerEvents::* channel, const char* name) {
        (Find(element)->Pointer().*channel).Subscribe(&_sandbox, [=] { calls.push_back(name); });
    }
};

TEST_F(Touches, ADragCrossesElementsAndIsNoTap) {
    Record("left", &PointerEvents::Tapped, "tap");
    Record("left", &PointerEvents::DragBegan, "begin");
    Record("left", &PointerEvents::DragEnded, "end");
    Record("right", &PointerEvents::Entered, "enter");
    Record("right", &PointerEvents::Exited, "exit");
    Vector2 moved;
    Find("left")->Pointer().DragMoved.Subscribe(&_sandbox,
                                                [&](const PointerEvent& event) { moved = moved + event.Delta; });

    const Vector2 start = Find("left")->WorldPosition();
    Drag({start, Find("right")->WorldPosition(), start + Vector2{0, 40}});
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("begin", "enter", "exit", "end"));
    EXPECT_THAT(moved, IsAt(0, 40));
    Drag({start, start + Vector2{8, 0}});
    EXPECT_THAT(calls, ElementsAre("tap"));
}

// Another finger's moves and release change nothing while a finger is down, and the first's release taps. A press
// while a finger is down means that its release was lost, whichever finger presses: the first ends without a tap, as
// its own finger's, and the scene follows the new one, where it used to wait for the lost finger for ever.
TEST_F(Touches, OnlyTheFingerDownMovesAndTapsAndAPressEndsOneWhoseReleaseWasLost) {
    Record("left", &PointerEvents::Tapped, "left tap");
    Record("left", &PointerEvents::Released, "left release");
    Record("right", &PointerEvents::Pressed, "right press");
    Record("right", &PointerEvents::Tapped, "right tap");
    const Vector2 left = Find("left")->WorldPosition();
    const Vector2 right = Find("right")->WorldPosition();

    PointerRouter::Press(left, 1);
    PointerRouter::Move(right + Vector2{0, 40}, 2);
    PointerRouter::Release(right, 2);
    EXPECT_TRUE(calls.empty());
    PointerRouter::Release(left, 1);
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("left release", "left tap"));

    PointerRouter::Press(left, 3);
    PointerRouter::Press(right, 4);
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("left release", "right press"));
    PointerRouter::Release(right, 4);
    EXPECT_THAT(calls, ElementsAre("right tap"));
}

// Turned a quarter and halved, the 200 by 100 square stands 50 wide and 100 high.
TEST_F(Touches, ATouchFindsWhatLiesUnderItThroughTheMovesScalesAndTurnsAboveIt) {
    Record("turned", &PointerEvents::Tapped, "tap");
    const Vector2 middle = Find("turned")->WorldRect().Center();
    for (const Vector2 offset : {Vector2{}, Vector2{0, 45}, Vector2{0, -45}, Vector2{20, 0}}) {
        TapAt(middle + offset);
        EXPECT_THAT(std::exchange(calls, {}), ElementsAre("tap")) << offset.X << ", " << offset.Y;
    }
    for (const Vector2 offset : {Vector2{30, 0}, Vector2{-30, 0}, Vector2{0, 55}}) {
        TapAt(middle + offset);
        EXPECT_THAT(std::exchange(calls, {}), testing::IsEmpty()) << offset.X << ", " << offset.Y;
    }
}

TEST_F(Touches, BlockingAndBeingInteractableAreSeparate) {
    Record("left", &PointerEvents::Tapped, "tap");
    GameObject& left = *Find("left");
    GameObject& cover = *left.Parent()->Children().back();
    const auto tapArrives = [&] {
        TapAt(left.WorldPosition());
        return !std::exchange(calls, {}).empty();
    };
    cover.SetActive(true);
    cover.SetInteractable(false);
    EXPECT_FALSE(tapArrives());
    EXPECT_THROW(TapOn("left"), std::runtime_error);
    cover.SetBlocksInput(false);
    EXPECT_TRUE(tapArrives());
    left.Parent()->SetInteractable(false);
    EXPECT_FALSE(tapArrives());
}

// The developer's touch is five fingers down at once: told as the fifth comes down, and again only after one lifts.
TEST_F(Touches, FiveFingersDownTogetherAreToldOnceUntilOneLifts) {
    int told = 0;
    Input::FiveFingerTouch.Subscribe(&_sandbox, [&] { ++told; });
    static const QPointingDevice screen("screen", 1, QInputDevice::DeviceType::TouchScreen,
                                        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10,
                                        0);
    const auto touch = [](QEvent::Type type, int down, int lifted = 0) {
        QList<QEventPoint> points;
        for (int finger = 0; finger < down + lifted; ++finger) {
            const QPointF at(20.0 * finger, 20);
            points.append(QEventPoint(finger, finger < down ? QEventPoint::Stationary : QEventPoint::Released, at, at));
        }
        QTouchEvent event(type, &screen, Qt::NoModifier, points);
        QCoreApplication::sendEvent(&Stage::Window(), &event);
    };
    touch(QEvent::TouchBegin, 1);
    touch(QEvent::TouchUpdate, 4);
    EXPECT_EQ(told, 0);
    touch(QEvent::TouchUpdate, 5);
    touch(QEvent::TouchUpdate, 5);
    EXPECT_EQ(told, 1) << "held over several events";
    touch(QEvent::TouchUpdate, 4, 1);
    touch(QEvent::TouchUpdate, 5);
    EXPECT_EQ(told, 2);
    touch(QEvent::TouchUpdate, 6);
    touch(QEvent::TouchEnd, 0, 6);
    touch(QEvent::TouchBegin, 5);
    EXPECT_EQ(told, 3) << "a sixth finger is no longer the touch, and a new touch of five is";
    touch(QEvent::TouchCancel, 5);
    touch(QEvent::TouchBegin, 5);
    EXPECT_EQ(told, 4) << "a touch that the system took away ends it";
}

using Tweening = EngineTest;

TEST_F(Tweening, ATweenOnADestroyedObjectEndsWithoutCompleting) {
    GameObject& object = ShowLayout("Item {}");
    bool completed = false;
    const Tween tween = Tweens::AnchoredX(object, 100, 1).SetEase(Ease::OutQuint).OnComplete([&] { completed = true; });
    RunFor(0.5s);
    EXPECT_NEAR(object.AnchoredPosition().X, 96.875, 0.01);
    object.Destroy();
    Await(tween.Finished(), 0.1s);
    EXPECT_FALSE(completed);
}

TEST_F(Tweening, ALoopedSequenceReplaysItsStepsAndCallbacks) {
    GameObject& object = ShowLayout("Item {}");
    int laps = 0;
    const Tween sequence = Sequence(object)
                               .AppendCallback([&] { ++laps; })
                               .Append(Tweens::AnchoredX(object, 100, 1).SetEase(Ease::Linear))
                               .Join(Tweens::Fade(object, 0, 0.5f))
                               .AppendInterval(1)
                               .Append(Tweens::AnchoredX(object, 300, 1).SetEase(Ease::Linear))
                               .SetDelay(1)
                               .SetLoops(2);
    RunFor(0.5s);
    for (const float expected : {50.f, 100.f, 200.f, 50.f, 100.f, 200.f, 300.f}) {
        RunFor(1s);
        EXPECT_NEAR(object.AnchoredPosition().X, expected, 0.1);
    }
    EXPECT_EQ(laps, 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Tweening, YoyosPunchesAndShakesEndWhereTheyBeganAndAPathAtItsLastPoint) {
    GameObject& object = ShowLayout("Item {}");
    Tweens::Rotation(object, 90, 0.5f).SetLoops(2, LoopType::Yoyo);
    Tweens::PunchScale(object, 0.5f, 1, 1);
    Tweens::Shake(object, {30, 30}, 1);
    RunFor(0.5s);
    EXPECT_NEAR(object.Rotation(), 90, 0.1);
    EXPECT_NEAR(object.Scale(), 1.5, 0.01);
    RunFor(0.5s);
    EXPECT_EQ(object.Rotation(), 0);
    EXPECT_EQ(object.Scale(), 1);
    EXPECT_THAT(object.AnchoredPosition(), IsAt(0, 0));

    Tweens::Path(object, {{0, 0}, {200, -50}}, 1).SetEase(Ease::Linear);
    RunFor(0.5s);
    EXPECT_THAT(object.WorldPosition(), IsAt(0, 0));
    Tweens::Kill(object, /*complete=*/true);
    EXPECT_THAT(object.WorldPosition(), IsAt(200, -50));
}

/// A flow of one run of the game, as a screen's animation is, and one that serves the process.
class Dancer final : public Object {
public:
    Task<> Dance(Ref<GameObject> floor) {
        const ScopeGuard dancing = HoldFlag(Dancing);
        co_await Tweens::AnchoredX(*floor, 100, 1);
        Steps.push_back("turned");
        co_await Tweens::AnchoredX(*floor, 0, 1);
        Steps.push_back("bowed");
    }

    Task<> Follow(Task<> leader) {
        co_await leader;
        Steps.push_back("followed");
    }

    Task<> Serve(Task<> request, bool forTheProcess) {
        if (forTheProcess) {
            co_await LastsTheProcess();
        }
        co_await request;
        Steps.push_back("served");
    }

    /// Waits with the floor held still, and sets it back where it was however the wait ends.
    Task<> Pose(Ref<GameObject> floor, Task<> cue) {
        const ScopeGuard back([floor] { floor->SetAnchoredPosition({0, 0}); });
        floor->SetAnchoredPosition({50, 0});
        co_await cue;
    }

    bool Dancing = false;
    std::vector<std::string> Steps;
};

TEST_F(Tweening, AFlowOfAnEndedRunNeverResumesButOneOfTheProcessGoesOn) {
    GameObject& floor = ShowLayout("Item {}");
    auto dancer = std::make_shared<Dancer>();
    const std::weak_ptr<Dancer> watched = dancer;
    const Task<> dance = dancer->Dance(&floor);
    const Task<> follower = dancer->Follow(dance);
    const Promise<> neverAnswered, answered;
    const Task<> waiting = dancer->Serve(neverAnswered.GetTask(), /*forTheProcess=*/false);
    const Task<> service = dancer->Serve(answered.GetTask(), /*forTheProcess=*/true);
    WrapErrors(dance);
    RunFor(0.5s);

    // As a restart does: the flows end, then the killed tweens would resume them.
    EndFlows();
    Tweens::KillAll();
    EXPECT_THROW(dance.Result(), FlowEndedError);
    EXPECT_TRUE(follower.IsCancelled());
    EXPECT_FALSE(dancer->Dancing);
    EXPECT_FALSE(waiting.IsCompleted());
    RunFor(0.1s);
    EXPECT_TRUE(waiting.IsCancelled());
    neverAnswered.SetResult();
    answered.SetResult();
    EXPECT_TRUE(service.IsCompletedSuccessfully());
    EXPECT_THAT(dancer->Steps, ElementsAre("served"));

    const Task<> next = dancer->Dance(&floor);
    RunFor(2.1s);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_THAT(dancer->Steps, ElementsAre("served", "turned", "bowed"));
    dancer.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(Tweening, AGuardOfAFlowThatARestartEndedFindsItsSceneGoneQuietly) {
    auto dancer = std::make_shared<Dancer>();
    GameObject& floor = ShowLayout("Item {}");
    GameObject& stage = ShowLayout("Item {}");
    const Promise<> neverAnswered, answeredLate;
    const Task<> waiting = dancer->Pose(&floor, neverAnswered.GetTask());
    const Task<> answered = dancer->Pose(&stage, answeredLate.GetTask());

    // As a restart does: the flows end and the old scene is torn down at once; the flows are destroyed where they
    // wait at the next frame, or where their wait is answered.
    EndFlows();
    floor.DestroyImmediate();
    answeredLate.SetResult();
    stage.DestroyImmediate();
    RunFor(0.1s);
    EXPECT_TRUE(waiting.IsCancelled());
    EXPECT_TRUE(answered.IsCancelled());
    EXPECT_EQ(_sandbox.TakeErrors("missing"), 0);

    // A flow that runs on and finds its scene gone is a fault, and says so.
    GameObject& hall = ShowLayout("Item {}");
    const Promise<> cue;
    const Task<> live = dancer->Pose(&hall, cue.GetTask());
    hall.Destroy();
    RunFor(0.1s);
    cue.SetResult();
    RunFor(0.1s);
    EXPECT_TRUE(live.IsCompletedSuccessfully());
    EXPECT_EQ(_sandbox.TakeErrors("missing"), 1);
}

TEST_F(Tweening, ClipsRunOnTheEnginesClockAndRaiseEvents) {
    const auto animator = ShowLayout(R"(Item {
        id: root
        Animator {
            id: animator
            Clip {
                name: "Open"; next: "Idle"
                PauseAnimation { duration: 1000 }
                ParallelAnimation {
                    NumberAnimation { target: root; property: "opacity"; to: 0; duration: 1000 }
                    PauseAnimation { duration: 300 }
                }
                ScriptAction { script: animator.raise("Opened") }
            }
            Clip { name: "Idle"; PauseAnimation { duration: 100 } }
        }
    })")
                              .GetComponent<Animator>();
    calls.clear();
    animator->AnimationEvent.Subscribe(&_sandbox, [](const std::string& name) { calls.push_back(name); });
    EXPECT_EQ(animator->Length("Open"), 2);
    animator->Play("Open");
    RunFor(1.5s);
    EXPECT_NEAR(animator->Alpha(), 0.5, 0.04);
    RunFor(0.6s);
    EXPECT_THAT(calls, ElementsAre("Opened"));
    EXPECT_EQ(animator->State(), "Idle");
    EXPECT_THROW(animator->Play("Dance"), LayoutError);
}

} // namespace
} // namespace glimmer::test
