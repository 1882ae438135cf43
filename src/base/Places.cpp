/*
 * Instantiates a layout under the marker's parent and moves it in among the siblings, remembering
 * it so that the next one made here follows it.
 */
#include "base/Places.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Places"};

} // namespace

Ref<GameObject> Place::Make(const std::string& path, const Prefab::Properties& properties) {
    const Ref<GameObject> parent = _marker ? _marker->Parent() : nullptr;
    if (!parent) {
        Log.Error("The place for {} is gone", path);
        return nullptr;
    }
    const Prefab layout = ServiceLocator::AssetManager->LoadAsset(path);
    const Ref<GameObject> made = layout ? layout.Instantiate(*parent, properties) : nullptr;
    if (!made) {
        Log.Error("The layout {} could not be made at its place", path);
        return nullptr;
    }
    // The last layout counts only while it is still under the marker's parent; otherwise the
    // marker is the reference. With the marker at index 2, the first layout goes to 3 and the
    // second to 4.
    const GameObject& before = _last && _last->Parent() == parent ? *_last : *_marker;
    made->SetSiblingIndex(before.SiblingIndex() + 1);
    made->ArrangeAt(*_marker);
    _last = made;
    return made;
}

} // namespace glimmer
