#include "engine/internal/QtInternals.h"

#include <private/qfont_p.h>
#include <private/qqmlanybinding_p.h>
#include <private/qquickdeliveryagent_p_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickwindow_p.h>

#include <QMetaMethod>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_set>
#include <vector>

// Qt's animation headers use the keyword that the build leaves out.
#define emit
#include <private/qabstractanimationjob_p.h>
#undef emit

namespace glimmer {

bool IsExplicitlyVisible(const QQuickItem& item) {
    return QQuickItemPrivate::get(&item)->explicitVisible;
}

void PolishItems(QQuickWindow& window) {
    QQuickWindowPrivate::get(&window)->polishItems();
}

void StopHoverOnEachFrame(QQuickWindow& window) {
    QQuickWindowPrivate::get(&window)->deliveryAgentPrivate()->frameSynchronousHoverEnabled = false;
}

bool HasChangesToDraw(QQuickWindow& window) {
    const QQuickWindowPrivate* const parts = QQuickWindowPrivate::get(&window);
    return parts->dirtyItemList != nullptr || !parts->itemsToPolish.isEmpty();
}

QmlAnimations ReadQmlAnimations() {
    // Qt's QML animation timer pauses itself while only pause animations run, noting how long the first of them
    // still has, and resumes when another animation starts.
    QQmlAnimationTimer* const timer = QQmlAnimationTimer::instance(false);
    if (!timer) {
        return {};
    }
    if (timer->hasStartAnimationPending()) {
        return {.Still = false};
    }
    if (timer->runningAnimationCount() == 0) {
        return {};
    }
    if (!timer->isPaused) {
        return {.Still = false};
    }
    return {.PauseMilliseconds = timer->pauseDuration};
}

int CountRunningQmlAnimations() {
    QQmlAnimationTimer* const timer = QQmlAnimationTimer::instance(false);
    return timer ? timer->runningAnimationCount() : 0;
}

namespace {

/// The items whose children Qt is about to lay into the scene graph anew.
std::vector<QPointer<QQuickItem>> regrouped;

} // namespace

void NoteRegroupedItems(QQuickWindow& window) {
    regrouped.clear();
    for (QQuickItem* item = QQuickWindowPrivate::get(&window)->dirtyItemList; item;
         item = QQuickItemPrivate::get(item)->nextDirtyItem) {
        if (QQuickItemPrivate::get(item)->dirtyAttributes & QQuickItemPrivate::ChildrenUpdateMask) {
            regrouped.emplace_back(item);
        }
    }
}

void DropHiddenChildrenNodes() {
    for (const QPointer<QQuickItem>& item : std::exchange(regrouped, {})) {
        QQuickItemPrivate* const parent = item ? QQuickItemPrivate::get(item.data()) : nullptr;
        if (!parent || !parent->itemNodeInstance) {
            continue;
        }
        QSGNode* const container = parent->childContainerNode();
        for (QQuickItem* child : parent->childItems) {
            const QQuickItemPrivate* const hidden = QQuickItemPrivate::get(child);
            QSGNode* const node = hidden->itemNodeInstance;
            const bool isEffectSource = hidden->extra.isAllocated() && hidden->extra->effectRefCount > 0;
            if (node && node->parent() == container && !hidden->explicitVisible && !isEffectSource) {
                container->removeChildNode(node);
            }
        }
    }
}

namespace {

/// Hidden items whose drawing was let go, with that of everything under them.
std::vector<QPointer<QQuickItem>> released;
/// What the next synchronisation looks through for hidden items.
std::vector<QPointer<QQuickItem>> toRelease;

bool IsEffectSource(const QQuickItemPrivate& item) {
    return item.extra.isAllocated() && item.extra->effectRefCount > 0;
}

/// As Qt does when it gives up a scene graph: an item of Qt's that keeps pointers into its node hears of it.
void DropPaintNode(QQuickItem& item) {
    QQuickItemPrivate* const parts = QQuickItemPrivate::get(&item);
    if (!parts->paintNode) {
        return;
    }
    delete std::exchange(parts->paintNode, nullptr); // which takes it out of its parent
    const QMetaObject* const type = item.metaObject();
    const int slot = type->indexOfSlot("invalidateSceneGraph()");
    if (slot >= 0 && std::strstr(type->method(slot).enclosingMetaObject()->className(), "_QML_") == nullptr) {
        type->method(slot).invoke(&item, Qt::DirectConnection);
    }
}

void DropDrawingUnder(QQuickItem& item) {
    if (IsEffectSource(*QQuickItemPrivate::get(&item))) {
        return;
    }
    DropPaintNode(item);
    for (QQuickItem* const child : item.childItems()) {
        DropDrawingUnder(*child);
    }
}

void ReleaseHiddenUnder(QQuickItem& item, std::unordered_set<const QQuickItem*>& known) {
    const QQuickItemPrivate* const parts = QQuickItemPrivate::get(&item);
    if (IsEffectSource(*parts)) {
        return;
    }
    if (!parts->explicitVisible) {
        // Drawn again since, had it changed while hidden.
        DropDrawingUnder(item);
        if (known.insert(&item).second) {
            released.emplace_back(&item);
        }
        return;
    }
    for (QQuickItem* const child : item.childItems()) {
        ReleaseHiddenUnder(*child, known);
    }
}

/// What shows under an item that shows again; what is hidden under it stays let go.
void RedrawUnder(QQuickItem& item) {
    QQuickItemPrivate* const parts = QQuickItemPrivate::get(&item);
    if (IsEffectSource(*parts)) {
        return;
    }
    if (!parts->explicitVisible) {
        released.emplace_back(&item);
        return;
    }
    if ((parts->flags & QQuickItem::ItemHasContents) && !parts->paintNode) {
        parts->dirty(QQuickItemPrivate::Content);
    }
    for (QQuickItem* const child : item.childItems()) {
        RedrawUnder(*child);
    }
}

} // namespace

void ReleaseHiddenDrawing(QQuickItem& root) {
    toRelease.emplace_back(&root);
    if (QQuickWindow* const window = root.window()) {
        window->update();
    }
}

void RedrawShownItems(QQuickWindow& window) {
    if (released.empty()) {
        return;
    }
    std::vector<QQuickItem*> shown;
    // An item that comes to show is marked as one whose visibility changed, so the list is looked through only then.
    bool anyShows = false;
    for (QQuickItem* item = QQuickWindowPrivate::get(&window)->dirtyItemList; item;
         item = QQuickItemPrivate::get(item)->nextDirtyItem) {
        const QQuickItemPrivate* const parts = QQuickItemPrivate::get(item);
        anyShows = anyShows || ((parts->dirtyAttributes & QQuickItemPrivate::Visible) && parts->effectiveVisible);
        // One moved out from under a hidden item may have let go of its drawing: it is drawn anew where it shows, or
        // once it does.
        if (parts->dirtyAttributes & QQuickItemPrivate::ParentChanged) {
            if (parts->effectiveVisible) {
                shown.push_back(item);
            } else {
                released.emplace_back(item);
            }
        }
    }
    if (!anyShows && shown.empty()) {
        return;
    }
    std::erase_if(released, [&](const QPointer<QQuickItem>& item) {
        if (item && QQuickItemPrivate::get(item.data())->effectiveVisible) {
            shown.push_back(item.data());
        }
        return !item || QQuickItemPrivate::get(item.data())->effectiveVisible;
    });
    for (QQuickItem* const item : shown) {
        RedrawUnder(*item);
    }
    if (!shown.empty()) {
        // What is still hidden under an item that shows again is listed once, however often that item comes and goes.
        std::erase_if(released, [](const QPointer<QQuickItem>& item) { return !item; });
        std::ranges::sort(released, std::less<>(), &QPointer<QQuickItem>::data);
        const auto repeated = std::ranges::unique(released, std::equal_to<>(), &QPointer<QQuickItem>::data);
        released.erase(repeated.begin(), repeated.end());
    }
}

void ReleaseRequestedDrawing() {
    if (toRelease.empty()) {
        return;
    }
    std::erase_if(released, [](const QPointer<QQuickItem>& item) { return !item; });
    std::unordered_set<const QQuickItem*> known;
    for (const QPointer<QQuickItem>& item : released) {
        known.insert(item.data());
    }
    for (const QPointer<QQuickItem>& root : std::exchange(toRelease, {})) {
        if (root) {
            ReleaseHiddenUnder(*root, known);
        }
    }
}

std::size_t CountItemsThatLetGoOfTheirDrawing() {
    return static_cast<std::size_t>(
        std::ranges::count_if(released, [](const QPointer<QQuickItem>& item) { return !item.isNull(); }));
}

void ForgetFontsThatNoTextHolds() {
    QFontCache::instance()->clear();
}

struct SuspendedPlacement::Saved {
    QQuickItem& Item;
    QPointF Position;
    std::vector<std::pair<QQmlProperty, QQmlAnyBinding>> Bindings;

    QQmlProperty TakeBinding(const char* name) {
        QQmlProperty property(&Item, QString::fromLatin1(name));
        if (QQmlAnyBinding binding = QQmlAnyBinding::takeFrom(property)) {
            Bindings.emplace_back(property, std::move(binding));
        }
        return property;
    }
};

SuspendedPlacement::SuspendedPlacement(QQuickItem& item) : _saved(std::make_unique<Saved>(item, item.position())) {
    for (const char* name : {"x", "y", "width", "height"}) {
        _saved->TakeBinding(name);
    }
    if (QQuickItemPrivate::get(&item)->_anchors) {
        for (const char* name : {"anchors.fill", "anchors.centerIn", "anchors.left", "anchors.right", "anchors.top",
                                 "anchors.bottom", "anchors.horizontalCenter", "anchors.verticalCenter"}) {
            _saved->TakeBinding(name).reset();
        }
    }
}

SuspendedPlacement::~SuspendedPlacement() = default;

void SuspendedPlacement::Restore() {
    _saved->Item.setPosition(_saved->Position);
    for (auto& [property, binding] : _saved->Bindings) {
        binding.installOn(property);
    }
}

} // namespace glimmer
