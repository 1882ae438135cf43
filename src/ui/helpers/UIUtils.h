#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Texture.h"

namespace game {
class AssetRef;
}

namespace glimmer {

class Image;

/// Placement and sprites. Players' pictures and team emblems are in PlayerPictures.h.
namespace UIUtils {

/// Centres the object in the parent, unscaled; with `setOffsets` it is stretched over it.
void SetParent(GameObject& object, GameObject& parent, bool setOffsets);
/// Centres the object in the parent, scaled evenly to fit.
void SetParentScaleToFit(GameObject& object, GameObject& parent);

// Each answers the sprite that it set. When there is none, the image stays as it is.
Sprite SetSprite(Image& image, const std::string& path);
Sprite SetSprite(Image& image, const game::AssetRef* asset);
/// The sprite of the image on a layout's root.
Sprite SetSpriteFromPrefab(Image& image, const std::string& path);

/// Lets go of the image's sprite or texture, which frees it unless it is shared, and removes the image's script.
void DestroyImageRefs(Image* image);

inline std::string GetGameObjectStackString(const GameObject& object) {
    return object.Path();
}
GameObject& GetRootGameObject(GameObject& object);
/// The ancestor right below the root, or the root itself.
GameObject& GetPenultimateRootGameObject(GameObject& object);

} // namespace UIUtils
} // namespace glimmer
