/*
 * Tells a caller that polls whether an object may have moved in the world since it last asked.
 * Qt's callbacks only set flags; `HasMoved` reads and clears them, and first rebuilds the chain of
 * watched items if a parent changed or an item was destroyed. Offsets kept by the nodes are
 * noticed through a shared counter instead. The answer leans towards true, so it can report a move
 * where there was none.
 */
#include "engine/scene/PlacementWatch.h"

#include "engine/internal/ItemNode.h"
#include "engine/internal/Stage.h"

#include <private/qquickitem_p.h>
#include <private/qquickitemchangelistener_p.h>

#include <QPointer>

#include <vector>

namespace glimmer {

/// Listens to every item from the object's up to the window's root, and to the stage's canvas and the items above it,
/// which map the window to the world.
class PlacementWatch::Listener final : public QQuickItemChangeListener {
public:
    // Qt removes a listener only for the same set of changes it was added with, so both calls use
    // this constant.
    static constexpr QQuickItemPrivate::ChangeTypes Changes = QQuickItemPrivate::Geometry | QQuickItemPrivate::Parent |
                                                              QQuickItemPrivate::Rotation |
                                                              QQuickItemPrivate::Destroyed;

    // Hooks nothing yet: `_chainChanged` starts true, so the first `HasMoved` builds the chain and
    // returns true.
    explicit Listener(const GameObject& object) : _object(&object.Node().Item()) {}
    // The items hold plain pointers to this listener and would call into freed memory.
    ~Listener() override { Unwatch(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool HasMoved() {
        // Once the object's item is destroyed, each further call returns true.
        if (!_object) {
            return true;
        }
        // Rebuilding here rather than in a callback keeps Qt's listener lists unchanged while Qt
        // goes through them, and several changes between two polls cost one rebuild.
        if (_chainChanged) {
            Unwatch();
            Watch();
        }
        const std::uint64_t offsets = ItemNode::OffsetChanges();
        // The counter is not tied to this chain, so another object's offset counts too. If 7 was
        // seen and it is now 9, this call returns true and stores 9. Unseen transforms are not
        // cleared, so they give true on every call.
        const bool moved = _moved || _hasUnseenTransforms || offsets != _offsetsSeen;
        _moved = false;
        _offsetsSeen = offsets;
        return moved;
    }

    bool Watches(const QQuickItem& item) const { return _object == &item; }

    void itemGeometryChanged(QQuickItem* /*item*/, QQuickGeometryChange /*change*/, const QRectF& /*old*/) override {
        _moved = true;
    }
    void itemRotationChanged(QQuickItem* /*item*/) override { _moved = true; }
    void itemParentChanged(QQuickItem* /*item*/, QQuickItem* /*parent*/) override { NoteChain(); }
    void itemDestroyed(QQuickItem* item) override {
        // Qt drops this listener from the item itself.
        std::erase(_chain, item);
        NoteChain();
    }

private:
    void NoteChain() {
        _moved = true;
        _chainChanged = true;
    }

    void Watch() {
        _chainChanged = false;
        _moved = true;
        _hasUnseenTransforms = false;
        const auto watchUp = [this](QQuickItem* item) {
            for (; item; item = item->parentItem()) {
                // The first walk ran to the top, so everything above a watched item is watched
                // too. This ends the canvas's walk where the two meet and keeps an item from being
                // hooked twice.
                if (std::ranges::find(_chain, item) != _chain.end()) {
                    return;
                }
                QQuickItemPrivate::get(item)->addItemChangeListener(this, Changes);
                _chain.push_back(item);
                // Scale and origin have no listener of their own.
                _connections.push_back(QObject::connect(item, &QQuickItem::scaleChanged, [this] { _moved = true; }));
                _connections.push_back(
                    QObject::connect(item, &QQuickItem::transformOriginChanged, [this] { _moved = true; }));
                const ItemNode* const node = ItemNode::Find(*item);
                // The node's own offset transform is covered by the counter. Any beyond it cannot
                // be followed here: two on an item that has the offset one, or a single one on an
                // item without.
                const qsizetype ownTransforms = node && node->HasOffsetTransform() ? 1 : 0;
                if (QQuickItemPrivate::get(item)->transforms.size() > ownTransforms) {
                    _hasUnseenTransforms = true;
                }
            }
        };
        watchUp(_object.data());
        if (Stage::Exists()) {
            watchUp(&Stage::Canvas());
        }
    }

    void Unwatch() {
        // The lambdas capture this listener without a context object, so Qt would not end these
        // connections when it dies.
        for (const QMetaObject::Connection& connection : _connections) {
            QObject::disconnect(connection);
        }
        _connections.clear();
        for (QQuickItem* const item : _chain) {
            QQuickItemPrivate::get(item)->removeItemChangeListener(this, Changes);
        }
        _chain.clear();
    }

    QPointer<QQuickItem> _object;
    std::vector<QQuickItem*> _chain;
    std::vector<QMetaObject::Connection> _connections;
    std::uint64_t _offsetsSeen = 0;
    bool _moved = true;
    bool _chainChanged = true;
    bool _hasUnseenTransforms = false;
};

PlacementWatch::PlacementWatch(const GameObject& object) : _listener(std::make_unique<Listener>(object)) {}

// Defined here because `unique_ptr` needs the complete `Listener` to delete it.
PlacementWatch::~PlacementWatch() = default;

bool PlacementWatch::HasMoved() {
    return _listener->HasMoved();
}

bool PlacementWatch::Watches(const GameObject& object) const {
    return _listener->Watches(object.Node().Item());
}

} // namespace glimmer
