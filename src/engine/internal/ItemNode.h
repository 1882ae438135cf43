#pragma once

#include "engine/internal/QtInternals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PointerEvents.h"

#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace glimmer {

class OffsetTransform;

/// What the engine keeps about one Qt item that the game has touched, shared by the item's `GameObject`s.
class ItemNode : public std::enable_shared_from_this<ItemNode> {
public:
    explicit ItemNode(QQuickItem& item) : _item(&item) {}
    ~ItemNode();

    static ItemNode& Of(QQuickItem& item);
    static ItemNode* Find(const QQuickItem& item);

    /// After destruction, a blank item that is shown nowhere.
    QQuickItem& Item();
    bool IsDestroyed() const { return _destroyed; }

    /// The first script, or a plain object when there is none.
    GameObject& Primary();
    const std::vector<std::shared_ptr<GameObject>>& Components() const { return _components; }
    void Add(std::shared_ptr<GameObject> component);
    void Remove(GameObject& component);

    /// Runs the scripts' last hooks and deletes the item, with everything below it.
    void DestroyTree();

    void Reparent(QQuickItem& parent);
    void ReparentKeepingPlace(QQuickItem& parent);
    void SetAnchors(Vector2 min, Vector2 max);

    Vector2 Offset() const;
    void SetOffset(Vector2 offset);
    /// Counts the changes of every item's offset and axis scale, which move the item with no notice from Qt.
    static std::uint64_t OffsetChanges();
    bool HasOffsetTransform() const;
    Vector2 AxisScale() const;
    void SetAxisScale(Vector2 scale);

    PointerEvents& Pointer();
    PointerEvents* PointerIfUsed() const { return _pointer.get(); }

    bool BlocksInput = true;

private:
    struct Anchors {
        Vector2 Min;
        Vector2 Max;
    };

    void RunLastHooks();
    void Forget();
    void SuspendLayoutPlacement();
    void WatchSizes();
    void ApplyAnchors();
    OffsetTransform& Transform();

    QQuickItem* _item;
    std::unique_ptr<QQuickItem> _blank;
    bool _dying = false;
    bool _destroyed = false;
    std::vector<std::shared_ptr<GameObject>> _components;
    std::unique_ptr<PointerEvents> _pointer;
    QPointer<OffsetTransform> _transform;

    std::optional<Anchors> _anchors;
    /// The context of the connections that keep `_anchors` applied.
    std::unique_ptr<QObject> _sizeWatcher;
    std::optional<SuspendedPlacement> _layoutPlacement;
    /// The parent under which `_layoutPlacement` applies again.
    QPointer<QQuickItem> _home;
};

/// Calls `visit` for the item and all below it, parents first.
template <class Visit>
void ForEachItem(QQuickItem& item, const Visit& visit) {
    visit(item);
    for (QQuickItem* child : item.childItems()) {
        ForEachItem(*child, visit);
    }
}

/// Whether a child is a scene object: a `Repeater` only stands among the items that it made.
bool IsSceneChild(const QQuickItem& child);
/// The children that are scene objects.
QList<QQuickItem*> SceneChildren(const QQuickItem& item);

} // namespace glimmer
