/*
 * Ties each Qt item that the game touches to one shared node, found by the item's address, and
 * moves, anchors, reparents and destroys the item through it. An item ends either through
 * DestroyTree, which runs the hooks of the whole tree before deleting it, or by Qt's own deletion,
 * which the destroyed signal reports to its node. Both paths end in Forget, after which a node
 * that is still held answers with a blank item. Anchors and reparenting suspend the layout's
 * placement, and a return to the remembered home parent restores it.
 */
#include "engine/internal/ItemNode.h"

#include "engine/internal/Convert.h"
#include "engine/internal/Lifecycle.h"

#include <QMatrix4x4>
#include <private/qquickrepeater_p.h>

#include <unordered_map>

namespace glimmer {

/// Moves an item away from where its layout puts it, without fighting the layout over x and y.
class OffsetTransform final : public QQuickTransform {
public:
    explicit OffsetTransform(QQuickItem& item) : QQuickTransform(&item), _item(item) { appendToItem(&item); }

    void applyTo(QMatrix4x4* matrix) const override {
        const QVector3D pivot(_item.transformOriginPoint());
        // Each call applies to the point before the ones above it, so the scale works about the
        // transform origin and the offset is not scaled. With the pivot at 50 and a scale of 2, x
        // = 60 lands at 50 + 2 * 10 = 70, plus the offset.
        matrix->translate(QVector3D(ToQt(Offset)) + pivot);
        matrix->scale(AxisScale.X, AxisScale.Y);
        matrix->translate(-pivot);
    }

    using QQuickTransform::update;

    Vector2 Offset;
    Vector2 AxisScale{1, 1};

private:
    QQuickItem& _item;
};

namespace {

// Keyed by address, which a later item may reuse, so an entry must leave the map when its item
// dies.
std::unordered_map<const QQuickItem*, std::shared_ptr<ItemNode>> nodes;
std::uint64_t offsetChanges = 0;

// Positioners such as Row and Column set their children's positions themselves, so WatchSizes
// applies no anchors below them.
bool PlacesItsChildren(const QQuickItem& item) {
    return item.inherits("QQuickBasePositioner");
}

} // namespace

bool IsSceneChild(const QQuickItem& child) {
    // By its class, not its class's name, which would compare the names of every class that the child derives from.
    return qobject_cast<const QQuickRepeater*>(&child) == nullptr;
}

QList<QQuickItem*> SceneChildren(const QQuickItem& item) {
    QList<QQuickItem*> children = item.childItems();
    children.removeIf([](const QQuickItem* child) { return !IsSceneChild(*child); });
    return children;
}

ItemNode::~ItemNode() = default;

ItemNode& ItemNode::Of(QQuickItem& item) {
    auto& node = nodes[&item];
    if (!node) {
        node = std::make_shared<ItemNode>(item);
        // A layout can delete an item by itself, as when a repeater shrinks.
        QObject::connect(&item, &QObject::destroyed, [key = &item] {
            // Qt emits this signal from the QObject destructor, when the item's own part is
            // already gone, so the pointer serves only as a key. DestroyTree takes its nodes off
            // the map before deleting, and then nothing is found here.
            if (ItemNode* const orphan = Find(*key)) {
                // The map may hold the last reference, and the node must outlive its hooks.
                const auto kept = orphan->shared_from_this();
                nodes.erase(key);
                // Set before the hooks run, so that Item() gives them the blank item instead of
                // the one being destroyed.
                orphan->_destroyed = true;
                orphan->RunLastHooks();
                orphan->Forget();
            }
        });
    }
    return *node;
}

ItemNode* ItemNode::Find(const QQuickItem& item) {
    const auto found = nodes.find(&item);
    return found == nodes.end() ? nullptr : found->second.get();
}

QQuickItem& ItemNode::Item() {
    if (_destroyed && !_blank) {
        _blank = std::make_unique<QQuickItem>();
        _blank->setVisible(false);
    }
    return _destroyed ? *_blank : *_item;
}

GameObject& ItemNode::Primary() {
    if (_components.empty()) {
        Add(std::make_shared<GameObject>());
    }
    return *_components.front();
}

void ItemNode::Add(std::shared_ptr<GameObject> component) {
    component->_node = shared_from_this();
    // Forget has ended, or is about to end, only the components that the node holds, so one that
    // comes after the item's destruction is ended here and not kept.
    if (_destroyed) {
        component->EndLifetime();
    } else {
        _components.push_back(std::move(component));
    }
}

void ItemNode::Remove(GameObject& component) {
    component.EndLifetime();
    std::erase_if(_components, [&](const auto& held) { return held.get() == &component; });
}

void ItemNode::DestroyTree() {
    // A hook that destroys its own object again comes back here and must not start a second
    // teardown.
    if (_dying) {
        return;
    }
    const auto kept = shared_from_this();
    const auto collect = [this] {
        std::vector<std::shared_ptr<ItemNode>> found;
        ForEachItem(Item(), [&](const QQuickItem& item) {
            if (ItemNode* const node = Find(item)) {
                found.push_back(node->shared_from_this());
            }
        });
        return found;
    };

    // A hook may add to the tree or move things out of it, so it is walked until nothing new turns up.
    std::vector<std::shared_ptr<ItemNode>> doomed;
    // The first round only collects. If hooks of A and B then add C, the next round finds C not
    // yet dying and runs its hooks alone, and the one after finds nothing new. If a hook destroyed
    // this item, the walk covers the blank one instead.
    do {
        for (const auto& node : doomed) {
            node->RunLastHooks();
        }
        doomed = collect();
    } while (!std::ranges::all_of(doomed, &ItemNode::_dying));
    if (_destroyed) {
        return; // A hook destroyed one of its parents.
    }

    // Deleting an item deletes its QObject children, not its visual ones, so ownership is first
    // matched to the visual tree all the way down.
    for (QQuickItem* child : _item->childItems()) {
        ForEachItem(*child, [](QQuickItem& item) { item.setParent(item.parentItem()); });
    }
    // `doomed` keeps the nodes alive past their removal from the map, and the items must still
    // exist here, as clearing a node touches what is attached to them.
    for (const auto& node : doomed) {
        nodes.erase(node->_item);
        node->Forget();
    }
    delete _item;
}

void ItemNode::RunLastHooks() {
    if (!std::exchange(_dying, true)) {
        // Walks a copy, since a hook may add or remove components.
        for (const auto& component : std::vector(_components)) {
            Lifecycle::End(*component);
        }
    }
}

void ItemNode::Forget() {
    _destroyed = true;
    _transform.clear();
    _sizeWatcher.reset();
    _layoutPlacement.reset();
    for (const auto& component : _components) {
        component->EndLifetime();
    }
    // Buried components are held until Lifecycle::FinishFrame at the earliest, so a script that
    // destroys its own item is not deleted in the middle of its call.
    Lifecycle::Bury(std::exchange(_components, {}));
}

void ItemNode::Reparent(QQuickItem& parent) {
    QQuickItem& item = Item();
    if (item.parentItem() != &parent) {
        item.setParentItem(&parent);
    } else if (QQuickItem* const last = parent.childItems().back(); last != &item) {
        // Already under this parent, the item moves to the end of its siblings, as a newly added
        // child would.
        item.stackAfter(last);
    }
    item.setParent(&parent);

    // Back at home, the item returns to its layout's placement. The watcher and anchors go first,
    // or a resize during the restoring would apply the anchors over it.
    if (_home == &parent) {
        _home.clear();
        _sizeWatcher.reset(); // Restoring may resize the item.
        _anchors.reset();
        _layoutPlacement->Restore();
        _layoutPlacement.reset();
    }
    WatchSizes();
}

void ItemNode::ReparentKeepingPlace(QQuickItem& parent) {
    // Home is noted only when the layout first loses the item: moved from A to B and then to C, it
    // still belongs to A. An item that SetAnchors took from its layout gets no home.
    if (!_layoutPlacement && Item().parentItem() != &parent) {
        _home = Item().parentItem();
        SuspendLayoutPlacement();
    }
    if (_layoutPlacement) {
        // Centres the pivot in the new parent, unless that is home, where Reparent drops these
        // anchors again.
        _anchors = {{0.5f, 0.5f}, {0.5f, 0.5f}};
    }
    Reparent(parent);
}

void ItemNode::SetAnchors(Vector2 min, Vector2 max) {
    if (!_destroyed) {
        SuspendLayoutPlacement();
        _anchors = {min, max};
        WatchSizes();
    }
}

void ItemNode::SuspendLayoutPlacement() {
    // Made once and kept until the return home, so that later anchors do not replace the placement
    // to be restored.
    if (!_layoutPlacement) {
        _layoutPlacement.emplace(Item());
    }
}

void ItemNode::WatchSizes() {
    // Deleting the watcher cuts its connections, which may still lead from an earlier parent.
    _sizeWatcher.reset();
    QQuickItem* const parent = Item().parentItem();
    if (!_anchors || !parent || PlacesItsChildren(*parent)) {
        return;
    }
    _sizeWatcher = std::make_unique<QObject>();
    for (const QQuickItem* item : {_item, parent}) {
        QObject::connect(item, &QQuickItem::widthChanged, _sizeWatcher.get(), [this] { ApplyAnchors(); });
        QObject::connect(item, &QQuickItem::heightChanged, _sizeWatcher.get(), [this] { ApplyAnchors(); });
    }
    ApplyAnchors();
}

void ItemNode::ApplyAnchors() {
    const auto [min, max] = *_anchors;
    const QSizeF room = _item->parentItem()->size();
    const bool stretchesX = min.X != max.X;
    const bool stretchesY = min.Y != max.Y;
    if (stretchesX) {
        // This can re-enter through the watcher; the nested call sets the same width, for which Qt
        // sends no signal, and so it ends.
        _item->setWidth((max.X - min.X) * room.width());
    }
    if (stretchesY) {
        _item->setHeight((max.Y - min.Y) * room.height());
    }
    const QPointF pivot = _item->transformOriginPoint();
    // Anchors count y from the bottom, Qt from the top. In a parent 100 high, Y from 0.2 to 0.5
    // gives a height of 30 at y = 50. Where min equals max the size is left alone and the pivot
    // goes to the point: 0.5 of a width of 200 with a pivot at 20 gives x = 80.
    _item->setPosition({min.X * room.width() - (stretchesX ? 0 : pivot.x()),
                        (1 - max.Y) * room.height() - (stretchesY ? 0 : pivot.y())});
}

OffsetTransform& ItemNode::Transform() {
    if (!_transform) {
        _transform = new OffsetTransform(Item());
    }
    return *_transform;
}

Vector2 ItemNode::Offset() const {
    return _transform ? _transform->Offset : Vector2{};
}

bool ItemNode::HasOffsetTransform() const {
    return !_transform.isNull();
}

std::uint64_t ItemNode::OffsetChanges() {
    return offsetChanges;
}

void ItemNode::SetOffset(Vector2 offset) {
    // An equal offset makes no transform and counts no change, so setting zero on an untouched
    // item costs nothing.
    if (offset != Offset()) {
        Transform().Offset = offset;
        Transform().update();
        ++offsetChanges;
    }
}

Vector2 ItemNode::AxisScale() const {
    return _transform ? _transform->AxisScale : Vector2{1, 1};
}

void ItemNode::SetAxisScale(Vector2 scale) {
    Transform().AxisScale = scale;
    Transform().update();
    ++offsetChanges;
}

PointerEvents& ItemNode::Pointer() {
    if (!_pointer) {
        _pointer = std::make_unique<PointerEvents>();
    }
    return *_pointer;
}

} // namespace glimmer
