/*
 * Turns raw pointer positions into events on scene objects by keeping one record of the finger
 * that is down. A press searches the item tree for the topmost item that stops touches, then
 * climbs from it to find, for each kind of event separately, the nearest object subscribed to it.
 * Moves may turn the touch into a drag, and the release decides whether it was a tap. Subscribers
 * run in the middle of these steps, so the order in which the record changes and events go out
 * matters.
 */
#include "engine/internal/PointerRouter.h"

#include "engine/core/MainThread.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/Stage.h"
#include "engine/scene/Scene.h"

#include <private/qquickitem_p.h>

namespace glimmer {
namespace {

using Channel = Event<PointerEvent> PointerEvents::*;
using Axis = PointerEvents::Axis;

// Measured in the units of the positions passed in; a travel of exactly this length already starts
// a drag.
constexpr float DragThreshold = 20;

struct Touch {
    PointerEvent Latest;
    // What the press landed on. The search for a drag's listener starts here, wherever the finger
    // has moved since.
    Ref<GameObject> Hit;
    Ref<GameObject> Pressed;
    // Null once a tap is ruled out, even though the finger is still down.
    Ref<GameObject> Tappable;
    Ref<GameObject> Dragged;
    Ref<GameObject> Hovered;
    // Cleared when the threshold is first crossed, whether or not a listener was found, so a touch
    // gets one chance to become a drag.
    bool MayBecomeDrag = true;
};

std::optional<Touch> touch;
// Outlives the touch: it changes at the next press or at a reset, not at the release.
bool onTextField = false;

bool IsTextField(const QQuickItem& item) {
    return item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit");
}

bool Listens(const PointerEvents& events, std::initializer_list<Channel> channels) {
    return std::ranges::any_of(channels, [&](Channel channel) { return (events.*channel).HasSubscribers(); });
}

bool WantsPress(const PointerEvents& events) {
    return Listens(events, {&PointerEvents::Pressed, &PointerEvents::Released});
}

bool WantsTap(const PointerEvents& events) {
    return events.Tapped.HasSubscribers();
}

bool WantsDrag(const PointerEvents& events) {
    return Listens(events, {&PointerEvents::DragBegan, &PointerEvents::DragMoved, &PointerEvents::DragEnded});
}

bool WantsHover(const PointerEvents& events) {
    return Listens(events, {&PointerEvents::Entered, &PointerEvents::Exited});
}

// Wheel subscribers don't count here: an object that listens only for the wheel is reached through
// an item below it in the tree that does stop touches.
bool StopsTouches(const QQuickItem& item, const ItemNode* node) {
    const PointerEvents* const events = node ? node->PointerIfUsed() : nullptr;
    return (events && (WantsPress(*events) || WantsTap(*events) || WantsDrag(*events) || WantsHover(*events))) ||
           item.property("solid").toBool() || IsTextField(item);
}

/// `toWindow` maps the item's own coordinates to the window's. Each child's is its parent's with the child's own
/// placement on top, as Qt builds it, which spares walking up to the root again for every item of the tree.
QQuickItem* TopmostAt(QQuickItem& item, const QTransform& toWindow, QPointF point) {
    const ItemNode* const node = ItemNode::Find(item);
    // Each of these rules out the whole subtree. A scale of 0 also has no inverse transform, which
    // the test below needs.
    if (!item.isVisible() || item.scale() == 0 || (node && !node->BlocksInput)) {
        return nullptr;
    }
    const bool inside = item.contains(toWindow.inverted().map(point));
    // Without clipping the search goes on, as children may lie outside their parent's bounds.
    if (item.clip() && !inside) {
        return nullptr;
    }
    QList<QQuickItem*> children = item.childItems();
    // The sort must be stable, as the later of two siblings with equal z lies on top. Children A,
    // B, C with z 0, 1, 0 become A, C, B and are tried from the back: B, C, A.
    if (!std::ranges::is_sorted(children, {}, &QQuickItem::z)) {
        std::ranges::stable_sort(children, {}, &QQuickItem::z);
    }
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        QTransform childToWindow = toWindow;
        QQuickItemPrivate::get(*child)->itemToParentTransform(childToWindow);
        if (QQuickItem* const hit = TopmostAt(**child, childToWindow, point)) {
            return hit;
        }
    }
    return inside && StopsTouches(item, node) ? &item : nullptr;
}

/// The nearest object from `hit` upwards that wants the event.
template <class Wants>
Ref<GameObject> Listener(const Ref<GameObject>& hit, const Wants& wants) {
    for (QQuickItem* item = hit ? &hit->Node().Item() : nullptr; item; item = item->parentItem()) {
        ItemNode* const node = ItemNode::Find(*item);
        if (node && node->PointerIfUsed() && wants(*node->PointerIfUsed())) {
            // A disabled listener ends the search with nothing, so its ancestors don't get the
            // event in its place.
            return item->isEnabled() ? &node->Primary() : nullptr;
        }
    }
    return {};
}

void Send(const Ref<GameObject>& target, Channel channel, const PointerEvent& event) {
    if (target) {
        RunGuarded([&] { (target->Pointer().*channel).Raise(event); });
    }
}

void Hover(Touch& current, const Ref<GameObject>& hovered) {
    if (hovered != current.Hovered) {
        // The record names the new object before either event goes out. A null `hovered` gives
        // just the exit.
        Send(std::exchange(current.Hovered, hovered), &PointerEvents::Exited, current.Latest);
        Send(hovered, &PointerEvents::Entered, current.Latest);
    }
}

// Travel counts from the press, not from the last move: (12, 16) has length 20 and begins a
// vertical drag, while (12, 15) is too short. Equal distances on both axes count as vertical.
void TryBeginDrag(Touch& current) {
    const Vector2 travel = current.Latest.Position - current.Latest.PressPosition;
    if (!current.MayBecomeDrag || travel.Magnitude() < DragThreshold) {
        return;
    }
    current.MayBecomeDrag = false;
    const Axis axis = std::abs(travel.X) > std::abs(travel.Y) ? Axis::Horizontal : Axis::Vertical;
    // An object that drags along the other axis is passed over, so a vertical list can take the
    // drag from a horizontal one inside it.
    current.Dragged = Listener(current.Hit, [axis](const PointerEvents& events) {
        return WantsDrag(events) && (events.DragAxis == Axis::Any || events.DragAxis == axis);
    });
    if (!current.Dragged) {
        return;
    }
    current.Tappable = nullptr;
    // The pressed object is released early if another takes the drag, and cleared so that the
    // release doesn't tell it twice.
    if (current.Pressed != current.Dragged) {
        Send(std::exchange(current.Pressed, nullptr), &PointerEvents::Released, current.Latest);
    }
    Send(current.Dragged, &PointerEvents::DragBegan, current.Latest);
}

void DropKeyboardFocus() {
    if (QQuickItem* const focused = Stage::Window().activeFocusItem(); focused && IsTextField(*focused)) {
        focused->setFocus(false);
    }
}

} // namespace

bool Input::IsPointerDown() {
    return touch.has_value();
}

void Input::ForgetTapWithin(const GameObject& root) {
    if (!touch || !touch->Tappable) {
        return;
    }
    const QQuickItem* const within = &root.Node().Item();
    // Starts at the tappable object itself, so `root` counts as within itself. Press and drag go
    // on as before.
    for (const QQuickItem* item = &touch->Tappable->Node().Item(); item; item = item->parentItem()) {
        if (item == within) {
            touch->Tappable = nullptr;
            return;
        }
    }
}

Ref<GameObject> Input::ObjectAt(Vector2 position) {
    QQuickItem& canvas = Stage::Canvas();
    QQuickItem* const hit =
        TopmostAt(canvas, QQuickItemPrivate::get(&canvas)->itemToWindowTransform(), Stage::ToWindow(position));
    return hit ? &ItemNode::Of(*hit).Primary() : nullptr;
}

void PointerRouter::Press(Vector2 position, int pointerId) {
    // The window brings one finger at a time (a touch comes as the mouse of its first finger), so a press while a
    // touch is down, of whichever finger, means that the touch's release was lost: it ends without a tap, as its own
    // finger's, or the scene would wait for that finger for ever.
    if (touch) {
        touch->Tappable = nullptr;
        Release(touch->Latest.Position, touch->Latest.PointerId);
    }
    const Ref<GameObject> hit = Input::ObjectAt(position);
    onTextField = hit && IsTextField(hit->Node().Item());
    if (!onTextField) {
        DropKeyboardFocus();
    }
    touch = {.Latest = {position, position, {}, pointerId},
             .Hit = hit,
             .Pressed = Listener(hit, WantsPress),
             .Tappable = Listener(hit, WantsTap),
             .MayBecomeDrag = !onTextField};
    Hover(*touch, Listener(hit, WantsHover));
    Send(touch->Pressed, &PointerEvents::Pressed, touch->Latest);
}

void PointerRouter::Move(Vector2 position, int pointerId) {
    if (!touch || touch->Latest.PointerId != pointerId || position == touch->Latest.Position) {
        return;
    }
    // From (10, 10) to (13, 14) gives a delta of (3, 4).
    touch->Latest.Delta = position - std::exchange(touch->Latest.Position, position);
    TryBeginDrag(*touch);
    // The move that begins a drag sends this too, right after `DragBegan`.
    Send(touch->Dragged, &PointerEvents::DragMoved, touch->Latest);
    Hover(*touch, Listener(Input::ObjectAt(position), WantsHover));
}

void PointerRouter::Release(Vector2 position, int pointerId) {
    if (!touch || touch->Latest.PointerId != pointerId) {
        return;
    }
    // The last stretch can still start a drag, and thereby rule out the tap.
    Move(position, pointerId);
    // Emptied before subscribers are told, so in their handlers no pointer is down.
    Touch ended = *std::exchange(touch, std::nullopt);
    ended.Latest.Delta = {};
    // Settled before `Released` goes out, since its handlers may change what lies under the
    // finger. Two nulls compare equal, but `Send` ignores a null target.
    const bool tapped = ended.Tappable == Listener(Input::ObjectAt(position), WantsTap);
    Send(ended.Pressed, &PointerEvents::Released, ended.Latest);
    Send(ended.Dragged, &PointerEvents::DragEnded, ended.Latest);
    if (tapped) {
        Send(ended.Tappable, &PointerEvents::Tapped, ended.Latest);
    }
    Hover(ended, nullptr);
}

void PointerRouter::Scroll(Vector2 position, Vector2 distance) {
    const auto wantsWheel = [](const PointerEvents& events) { return events.Scrolled.HasSubscribers(); };
    Send(Listener(Input::ObjectAt(position), wantsWheel), &PointerEvents::Scrolled, {position, position, distance});
}

bool PointerRouter::IsOnTextField() {
    return onTextField;
}

bool PointerRouter::IsTextFieldFocused() {
    const QQuickItem* const focused = Stage::Window().activeFocusItem();
    return focused && IsTextField(*focused);
}

// Sends nothing: objects that were pressed, dragged or hovered get no closing event.
void PointerRouter::Reset() {
    touch.reset();
    onTextField = false;
}

} // namespace glimmer
