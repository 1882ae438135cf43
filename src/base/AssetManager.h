#pragma once

#include "engine/scene/Prefab.h"
#include "engine/ui/Texture.h"

#include <map>
#include <variant>

namespace game {
class AssetRef;
}

namespace glimmer {

/// The way to the assets that ship with the app, by their paths. Loading is synchronous. A failure is one error line
/// and an empty result.
class AssetManager final : public Object {
public:
    void Init() { _loadedObjects.clear(); }

    /// `T` is `Prefab` or `Sprite`. A cached path stays the kind that it was first loaded as.
    template <class T = Prefab>
    T LoadAsset(const std::string& path, const std::string& bundleId = {}, bool shouldCache = true);

    /// A new copy of a layout or a picture, as the last child of `parent`.
    Ref<GameObject> CreateAsset(const std::string& path, GameObject& parent, bool shouldCache = true);
    Ref<GameObject> CreateAsset(const game::AssetRef& reference, GameObject& parent, bool shouldCache = true);

    /// The same, answering the script on its root.
    template <class T, class Source>
    Ref<T> CreateAsset(const Source& source, GameObject& parent, bool shouldCache = true) {
        const Ref<GameObject> root = CreateAsset(source, parent, shouldCache);
        return root ? root->template GetComponent<T>() : Ref<T>();
    }

private:
    std::map<std::string, std::variant<Prefab, Sprite>> _loadedObjects;
};

} // namespace glimmer
