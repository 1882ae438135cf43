/*
 * Turns scene-object calls into work on the Qt Quick item and the `ItemNode` behind the object,
 * between Qt's y-down window and the engine's y-up world. World positions become local ones,
 * measured from pivot to pivot, and end as an offset that the node keeps beside the layout's own
 * placement. `SetActive`, the parent changes, `Set` and `ArrangeAt` call
 * `Lifecycle::SettleActivity` last, once the item has its new state.
 */
#include "engine/scene/GameObject.h"

#include "engine/internal/Convert.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/Lifecycle.h"
#include "engine/internal/Stage.h"
#include "engine/scene/Prefab.h"

#include <QQmlProperty>

namespace glimmer {
namespace {

// Qt numbers the nine transform origins row by row, from 0 at the top left to 8 at the bottom
// right. The centre is 4: row 1, column 1.
constexpr int OriginsPerRow = 3;

/// Whether a move may go ahead. What is put under a destroyed parent goes the same way.
bool CanAdopt(const GameObject& parent, GameObject& child) {
    // Tested first, so moving a destroyed child is ignored whatever the parent is.
    if (child.Node().IsDestroyed()) {
        return false;
    }
    if (parent.Node().IsDestroyed()) {
        child.Destroy();
        return false;
    }
    // `IsChildOf` is also true for the object itself, so making it its own parent throws too. The
    // check precedes any change, which leaves the tree as it was.
    if (parent.IsChildOf(child)) {
        throw std::logic_error("An object cannot be put inside itself");
    }
    return true;
}

} // namespace

ItemNode& GameObject::Node() const {
    // `AddComponent` constructs a script before attaching it, so a constructor that uses the scene
    // ends here instead of following a null pointer.
    if (!_node) {
        throw std::logic_error("The object is not in the scene yet: use it from Awake on");
    }
    return *_node;
}

Ref<GameObject> GameObject::Create(std::string name, GameObject& parent) {
    GameObject& object = ItemNode::Of(*new QQuickItem).Primary();
    object.SetName(name);
    // Under a destroyed parent this schedules the new object's destruction, and the caller still
    // gets a reference to it.
    object.SetParent(parent);
    return &object;
}

std::string GameObject::Name() const {
    const QQuickItem& item = Node().Item();
    const QQmlContext* const context = qmlContext(&item);
    // A name that was set wins over the id. Items made in C++, as in `Create`, have no QML
    // context, so without a name theirs is empty.
    const bool hasId = item.objectName().isEmpty() && context && context->isValid();
    return (hasId ? context->nameForObject(&item) : item.objectName()).toStdString();
}

void GameObject::SetName(const std::string& name) {
    Node().Item().setObjectName(ToQt(name));
}

std::string GameObject::Path() const {
    const std::string above = Parent() ? Parent()->Path() : "";
    const std::string name = Name();
    // A nameless level adds no slash: "Root", then an unnamed item, then "Title" give
    // "Root/Title".
    return above.empty() || name.empty() ? above + name : above + "/" + name;
}

void GameObject::Destroy() {
    // The lambda holds its own share of the node, which keeps it alive until the deferred call
    // even if this object is released first.
    Lifecycle::DestroyLater([node = _node] { node->DestroyTree(); });
}

void GameObject::DestroyImmediate() {
    Node().DestroyTree();
}

bool GameObject::ActiveSelf() const {
    return !Node().IsDestroyed() && IsExplicitlyVisible(Node().Item());
}

bool GameObject::ActiveInHierarchy() const {
    // Qt's `isVisible` includes the parents: a shown item under a hidden parent is active in
    // itself but not here.
    return !Node().IsDestroyed() && Node().Item().isVisible();
}

void GameObject::SetActive(bool active) {
    Node().Item().setVisible(active);
    Lifecycle::SettleActivity();
}

float GameObject::Alpha() const {
    return static_cast<float>(Node().Item().opacity());
}

void GameObject::SetAlpha(float alpha) {
    Node().Item().setOpacity(alpha);
}

bool GameObject::Interactable() const {
    return Node().Item().isEnabled();
}

void GameObject::SetInteractable(bool interactable) {
    Node().Item().setEnabled(interactable);
}

bool GameObject::BlocksInput() const {
    return Node().BlocksInput;
}

void GameObject::SetBlocksInput(bool blocks) {
    Node().BlocksInput = blocks;
}

PointerEvents& GameObject::Pointer() {
    return Node().Pointer();
}

Ref<GameObject> GameObject::Parent() const {
    QQuickItem* const parent = Node().Item().parentItem();
    // The canvas counts as the root although it may have Qt items above it, so walks up the tree
    // such as `Path` end there.
    const bool isRoot = !parent || &Node().Item() == &Stage::Canvas();
    return isRoot ? nullptr : &ItemNode::Of(*parent).Primary();
}

std::vector<Ref<GameObject>> GameObject::Children() const {
    std::vector<Ref<GameObject>> children;
    for (QQuickItem* child : SceneChildren(Node().Item())) {
        children.emplace_back(&ItemNode::Of(*child).Primary());
    }
    return children;
}

bool GameObject::HasFirstChildren(std::span<const Ref<GameObject>> children) const {
    // Compared item by item, without finding each child's scene object. The item that is expected is a scene child;
    // only a child that is not the one expected has its class looked into, which walks every class that a layout's
    // type derives from.
    auto expected = children.begin();
    for (const QQuickItem* child : Node().Item().childItems()) {
        if (expected == children.end()) {
            break;
        }
        // An empty reference in the list matches no child, so such a list always gives false.
        if (*expected && &(*expected)->Node().Item() == child) {
            ++expected;
        } else if (IsSceneChild(*child)) {
            return false;
        }
    }
    // False when the children ran out before the list did; an empty list gives true.
    return expected == children.end();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // Qt does not count an item as its own ancestor, hence the separate test for the same object.
    return IsSameObject(ancestor) || ancestor.Node().Item().isAncestorOf(&Node().Item());
}

void GameObject::SetParent(GameObject& parent) {
    if (CanAdopt(parent, *this)) {
        Node().Reparent(parent.Node().Item());
        Lifecycle::SettleActivity();
    }
}

void GameObject::SetParentKeepingPlace(GameObject& parent) {
    if (!CanAdopt(parent, *this)) {
        return;
    }
    // Both values are computed through the current parents, so they must be read before the move.
    const Vector2 position = WorldPosition();
    const float scale = WorldScale();
    Node().ReparentKeepingPlace(parent.Node().Item());
    // Picks the own scale that restores the world scale: 2 under a parent of world scale 4 becomes
    // 0.5. Under a parent scaled to zero nothing can restore it, and the scale is left alone.
    if (const float parentScale = parent.WorldScale(); parentScale != 0) {
        SetScale(scale / parentScale);
    }
    // Qt's base class of rows, columns and grids, which place their children themselves. Restoring
    // the old position would push the object out of the place it is given.
    if (parent.Node().Item().inherits("QQuickBasePositioner")) {
        SetAnchoredPosition({}); // A row or column has a place for it.
    } else {
        SetWorldPosition(position);
    }
    Lifecycle::SettleActivity();
}

int GameObject::SiblingIndex() const {
    QQuickItem& item = Node().Item();
    return item.parentItem() ? static_cast<int>(SceneChildren(*item.parentItem()).indexOf(&item)) : 0;
}

void GameObject::SetSiblingIndex(int index) {
    QQuickItem& item = Node().Item();
    if (!item.parentItem()) {
        return;
    }
    QList<QQuickItem*> others = SceneChildren(*item.parentItem());
    // With the item taken out, `index` is its final place: moving A to 2 in A B C D leaves B C D,
    // stacks A before D and gives B C A D. A negative index means first, one past the end means
    // last.
    others.removeOne(&item);
    if (index < others.size()) {
        if (!others.empty()) {
            item.stackBefore(others[std::max(index, 0)]);
        }
    } else if (!others.empty()) {
        item.stackAfter(others.back());
    }
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Vector2 GameObject::AnchoredPosition() const {
    return Node().Offset();
}

void GameObject::SetAnchoredPosition(Vector2 position) {
    Node().SetOffset(position);
}

Vector2 GameObject::LocalPosition() const {
    const QQuickItem& item = Node().Item();
    const QPointF parentPivot = item.parentItem() ? item.parentItem()->transformOriginPoint() : QPointF();
    // Qt positions run between top left corners; the two origins turn that into pivot to pivot. An
    // item at (10, 20) with origin (50, 25) in a parent with origin (100, 100) gives (-40, -55)
    // before `FromQt`. The node's offset is not in `position()` and is added last.
    return FromQt(item.position() + item.transformOriginPoint() - parentPivot) + AnchoredPosition();
}

void GameObject::SetLocalPosition(Vector2 position) {
    // The part that the layout decides. At (30, 10) with offset (5, 0) it is (25, 10), so moving
    // to (40, 10) sets the offset to (15, 0) and leaves the item's own x and y unwritten.
    const Vector2 rest = LocalPosition() - AnchoredPosition();
    SetAnchoredPosition(position - rest);
}

Vector2 GameObject::WorldPosition() const {
    return LocalToWorld({});
}

void GameObject::SetWorldPosition(Vector2 position) {
    // The root has no parent to measure from, so for it the call does nothing.
    if (const Ref<GameObject> parent = Parent()) {
        SetLocalPosition(parent->WorldToLocal(position));
    }
}

void GameObject::SetAnchors(Vector2 min, Vector2 max) {
    Node().SetAnchors(min, max);
}

Vector2 GameObject::Pivot() const {
    const auto [row, column] = std::div(Node().Item().transformOrigin(), OriginsPerRow);
    // Rows count from the top while y runs up, so row 2, the bottom, becomes 0.
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

void GameObject::SetPivot(Vector2 pivot) {
    // Snaps a fraction to 0, 1 or 2, the nearest of the three origins. Pivot (0.3, 1) becomes
    // column 1 of row 0 and reads back as (0.5, 1).
    const auto third = [](float fraction) { return std::lround(std::clamp(fraction, 0.f, 1.f) * 2); };
    Node().Item().setTransformOrigin(
        static_cast<QQuickItem::TransformOrigin>(third(1 - pivot.Y) * OriginsPerRow + third(pivot.X)));
}

Vector2 GameObject::Size() const {
    const QSizeF size = Node().Item().size();
    return {static_cast<float>(size.width()), static_cast<float>(size.height())};
}

void GameObject::SetSize(Vector2 size) {
    SetWidth(size.X);
    SetHeight(size.Y);
}

void GameObject::SetWidth(float width) {
    Node().Item().setWidth(width);
}

void GameObject::SetHeight(float height) {
    Node().Item().setHeight(height);
}

float GameObject::Scale() const {
    return static_cast<float>(Node().Item().scale());
}

void GameObject::SetScale(float scale) {
    Node().Item().setScale(scale);
}

Vector2 GameObject::AxisScale() const {
    return Node().AxisScale();
}

void GameObject::SetAxisScale(Vector2 scale) {
    Node().SetAxisScale(scale);
}

float GameObject::WorldScale() const {
    double scale = 1;
    // Stops below the canvas, so the canvas's own scale is left out. The factors of `AxisScale`
    // are not included either.
    for (const QQuickItem* item = &Node().Item(); item && item != &Stage::Canvas(); item = item->parentItem()) {
        scale *= item->scale();
    }
    return static_cast<float>(scale);
}

float GameObject::Rotation() const {
    // Qt turns clockwise for positive angles, hence the sign here and in `SetRotation`.
    return static_cast<float>(-Node().Item().rotation());
}

void GameObject::SetRotation(float degrees) {
    Node().Item().setRotation(-degrees);
}

Rect GameObject::LocalRect() const {
    const Vector2 size = Size();
    // A size of 200 by 100 with pivot (0.5, 1) gives a rectangle from (-100, -100) to (100, 0).
    return {{-Pivot().X * size.X, -Pivot().Y * size.Y}, size};
}

Rect GameObject::WorldRect() const {
    const QQuickItem& item = Node().Item();
    // For a turned item this is the upright box around it. Its bottom left in the window is the
    // lowest corner in the world, where y runs up.
    const QRectF box = item.mapRectToScene(QRectF({}, item.size()));
    const Vector2 min = Stage::ToWorld(box.bottomLeft());
    return {min, Stage::ToWorld(box.topRight()) - min};
}

Vector2 GameObject::WorldToLocal(Vector2 worldPoint) const {
    const QQuickItem& item = Node().Item();
    // The reverse of `LocalToWorld`: the origin is subtracted only after mapping into the item, so
    // the result is measured from the pivot in the item's unscaled units.
    return FromQt(item.mapFromScene(Stage::ToWindow(worldPoint)) - item.transformOriginPoint());
}

Vector2 GameObject::LocalToWorld(Vector2 localPoint) const {
    const QQuickItem& item = Node().Item();
    return Stage::ToWorld(item.mapToScene(ToQt(localPoint) + item.transformOriginPoint()));
}

void GameObject::Set(const char* property, const LayoutValue& value) {
    // Unlike a plain write, this one also ends the layout's own binding of the property.
    if (!Node().IsDestroyed() && !QQmlProperty::write(&Node().Item(), ToQt(property), ToVariant(value))) {
        // Reached for an unknown name and also for a value that does not convert to the property's
        // type.
        throw LayoutError(fmt::format("Cannot set '{}' of {}", property, Path()));
    }
    Lifecycle::SettleActivity();
}

void GameObject::ArrangeAt(const GameObject& place) {
    if (Node().IsDestroyed() || place.Node().IsDestroyed()) {
        return;
    }
    QObject* const item = &Node().Item();
    // QML functions take their arguments as `QVariant`, so the item is wrapped in one. The call
    // fails when the place has no such function.
    if (!QMetaObject::invokeMethod(&place.Node().Item(), "arrange", Q_ARG(QVariant, QVariant::fromValue(item)))) {
        throw LayoutError(fmt::format("{} is no place to arrange {} at", place.Path(), Path()));
    }
    Lifecycle::SettleActivity();
}

template <class T>
T GameObject::Get(const char* property) const {
    const QVariant value = Node().Item().property(property);
    // Qt returns an invalid value for an unknown name. After destruction that is no error, and the
    // value goes on to `FromVariant`.
    if (!value.isValid() && !Node().IsDestroyed()) {
        throw LayoutError(fmt::format("Cannot read '{}' of {}", property, Path()));
    }
    return FromVariant<T>(value);
}

// The body of `Get` is visible only here, so a further type needs its own line or callers fail to
// link.
template bool GameObject::Get(const char*) const;
template int GameObject::Get(const char*) const;
template float GameObject::Get(const char*) const;
template double GameObject::Get(const char*) const;
template std::string GameObject::Get(const char*) const;
template Color GameObject::Get(const char*) const;

bool GameObject::Has(const char* property) const {
    return Node().Item().metaObject()->indexOfProperty(property) >= 0;
}

std::span<const std::shared_ptr<GameObject>> GameObject::Components() const {
    return Node().Components();
}

std::vector<GameObject*> GameObject::ComponentsInChildren() const {
    std::vector<GameObject*> found;
    ForEachItem(Node().Item(), [&](const QQuickItem& item) {
        // Items without a node are passed over. The nodes own the components, so the pointers
        // collected here extend no lifetime.
        if (const ItemNode* const node = ItemNode::Find(item)) {
            std::ranges::transform(node->Components(), std::back_inserter(found), &std::shared_ptr<GameObject>::get);
        }
    });
    return found;
}

void GameObject::Attach(const std::shared_ptr<Behaviour>& component) {
    // Added before it is woken, because a script may use its object from `Awake` on.
    Node().Add(component);
    Lifecycle::Wake(component);
}

} // namespace glimmer
