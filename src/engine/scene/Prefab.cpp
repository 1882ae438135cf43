/*
 * Makes scene objects from layout files and pictures. Loading tries a layout file first and then a
 * picture, which is shown through one shared icon layout; both get their component from a cache
 * keyed by file. Instantiating creates the copy in two steps, so that its name, parent and
 * properties are in place before its bindings run, and then lets its scripts be adopted. A layout
 * error raised at that last stage destroys the copy before it goes on to the caller.
 */
#include "engine/scene/Prefab.h"

#include "engine/core/Paths.h"
#include "engine/internal/Convert.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/Lifecycle.h"
#include "engine/internal/PrefabSource.h"
#include "engine/internal/Stage.h"
#include "engine/ui/Texture.h"

#include <QHash>
#include <QPointer>

namespace glimmer {
namespace {

constexpr std::string_view PictureLayout = "Kit/Icon.qml";

QQmlComponent& Compile(const std::filesystem::path& file) {
    // By file, among the hundreds that a run compiles. The engine owns them, so those of an engine that is gone are
    // null and are compiled again for the next.
    static QHash<QString, QPointer<QQmlComponent>> compiled;
    QQmlEngine& qml = Stage::Qml();
    const QString name = ToQt(file.native());
    QPointer<QQmlComponent>& component = compiled[name];
    if (!component) {
        component = new QQmlComponent(&qml, QUrl::fromLocalFile(name), &qml);
        component->setObjectName(name);
    }
    // A component that failed to compile stays in the cache, so each later request for the file
    // throws the same errors without compiling it again.
    if (!component->isReady()) {
        throw LayoutError(component->errorString().toStdString());
    }
    return *component;
}

/// `unknown` gets the first of `properties` that the root lacks.
QQuickItem& CreateItem(const PrefabSource& source, QQuickItem& parent, const Prefab::Properties& properties,
                       std::string& unknown) {
    QQmlComponent& component = *source.Component;
    QQmlContext* const context = component.creationContext();
    // A component written inside a layout brings the context it was declared in, so its bindings
    // can use the names there. One compiled from a file has none and gets the root context.
    QObject* const created = component.beginCreate(context ? context : Stage::Qml().rootContext());
    auto* const item = qobject_cast<QQuickItem*>(created);
    if (item) {
        // Before the bindings run, so that the root can refer to `parent`.
        item->setParent(&parent);
        // The object parent set above owns the item; this one gives it its place in the scene.
        item->setParentItem(&parent);
        item->setObjectName(ToQt(source.Name));
        if (!source.PicturePath.empty()) {
            item->setProperty("source", ToQt(source.PicturePath));
        }
        for (const auto& [name, value] : properties) {
            // Only the first failure is kept, and it is not thrown here, because a creation that
            // has begun must still be completed.
            if (!item->setProperty(name.c_str(), ToVariant(value)) && unknown.empty()) {
                unknown = name;
            }
        }
    }
    // Called even when the root is no item: each beginCreate needs its completeCreate before the
    // object may be deleted.
    component.completeCreate();
    if (!item) {
        delete created;
        throw LayoutError(fmt::format("{} makes no item. {}", source.Name, component.errorString().toStdString()));
    }
    return *item;
}

} // namespace

Prefab Prefab::Load(std::string_view path) {
    // Without a slash, rfind gives npos, which wraps to 0 when 1 is added, so the whole path is
    // the name. "UI/Dialogs/AlertDialog" gives "AlertDialog".
    const std::string name(path.substr(path.rfind('/') + 1));
    if (const auto file = Paths::FindAsset(fmt::format("{}.qml", path))) {
        return Prefab(std::make_shared<PrefabSource>(&Compile(*file), name));
    }
    if (Sprite::Load(path)) {
        QQmlComponent& icon = Compile(Paths::FindAsset(PictureLayout).value());
        return Prefab(std::make_shared<PrefabSource>(&icon, name, std::string(path)));
    }
    return {};
}

Ref<GameObject> Prefab::Instantiate(GameObject& parent, const Properties& properties) const {
    if (!_source) {
        throw LayoutError("There is no layout to instantiate");
    }
    if (parent.Node().IsDestroyed() || !_source->Component) {
        return {};
    }
    std::string unknown;
    // Held weakly, since a script that wakes during the adoption may destroy the copy; the result
    // is then missing.
    const QPointer<QQuickItem> item = &CreateItem(*_source, parent.Node().Item(), properties, unknown);
    try {
        Lifecycle::AdoptScripts();
        if (!unknown.empty()) {
            // Thrown inside the try, so an unknown property leaves the same way as an error from
            // the adoption.
            throw LayoutError(fmt::format("{} has no property '{}'", _source->Name, unknown));
        }
    } catch (const LayoutError&) {
        ItemNode::Of(*item).DestroyTree();
        throw;
    }
    return item ? &ItemNode::Of(*item).Primary() : nullptr;
}

} // namespace glimmer
