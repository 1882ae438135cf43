/*
 * Loads prefabs and sprites by path, keeps them in one cache if asked, and places copies of
 * prefabs under a parent object. Both kinds share the cache, so a path holds one kind at a time.
 */
#include "base/AssetManager.h"

#include "engine/core/Logger.h"
#include "schema/values.pb.h"

namespace glimmer {
namespace {

constexpr Logger Log{"AssetManager"};

// Any type but Prefab is called a Sprite, so a third cached kind would need its own name here.
template <class T>
constexpr std::string_view KindName = std::is_same_v<T, Prefab> ? "Prefab" : "Sprite";

Ref<GameObject> Copy(const Prefab& prefab, GameObject& parent) {
    return prefab ? prefab.Instantiate(parent) : nullptr;
}

} // namespace

template <class T>
T AssetManager::LoadAsset(const std::string& path, const std::string& bundleId, bool shouldCache) {
    if (!bundleId.empty()) {
        Log.Error("Bundled assets not supported yet for path {} bundle{}", path, bundleId);
        return {};
    }
    // A cached asset of the other kind gives an empty result and a log line; it is neither
    // replaced nor loaded anew.
    if (const auto cached = _loadedObjects.find(path); cached != _loadedObjects.end()) {
        if (const T* const asset = std::get_if<T>(&cached->second)) {
            return *asset;
        }
        const auto kind = std::visit([]<class Held>(const Held&) { return KindName<Held>; }, cached->second);
        Log.Error("Failed cast asset at path {} - asset was {} and cannot be cast to {}", path, kind, KindName<T>);
        return {};
    }

    const T asset = T::Load(path);
    if (!asset) {
        // A failed load is not cached, so the next call tries the path again.
        Log.Error("Failed to load asset at path {}", path);
    } else if (shouldCache) {
        _loadedObjects.emplace(path, asset);
    }
    return asset;
}

// The template's body is in this source file, so other sources can link only to the kinds
// instantiated here.
template Prefab AssetManager::LoadAsset(const std::string&, const std::string&, bool);
template Sprite AssetManager::LoadAsset(const std::string&, const std::string&, bool);

// A picture serves both as a sprite and as an object to copy, so copying one must not claim its path in the cache.
Ref<GameObject> AssetManager::CreateAsset(const std::string& path, GameObject& parent, bool shouldCache) {
    return Copy(Sprite::Load(path) ? Prefab::Load(path) : LoadAsset(path, {}, shouldCache), parent);
}

Ref<GameObject> AssetManager::CreateAsset(const game::AssetRef& reference, GameObject& parent, bool shouldCache) {
    if (reference.bundle_id().empty()) {
        return CreateAsset(reference.path(), parent, shouldCache);
    }
    // A reference with a bundle gets an empty asset from LoadAsset, so the caller receives null.
    return Copy(LoadAsset(reference.path(), reference.bundle_id(), shouldCache), parent);
}

} // namespace glimmer
