/*
 * Helpers for placing objects under a parent, showing sprites on images and finding the top of an
 * object's hierarchy. The sprite setters load in different ways but end in Show, which answers the
 * sprite so that the caller can tell whether one was found.
 */
#include "ui/helpers/UIUtils.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/ui/Image.h"

namespace glimmer::UIUtils {
namespace {

constexpr Logger Log{"UIUtils"};

Sprite Show(Image& image, Sprite sprite) {
    // A failed load leaves the picture that the image already shows.
    if (sprite) {
        image.SetSprite(sprite);
    }
    return sprite;
}

} // namespace

void SetParent(GameObject& object, GameObject& parent, bool setOffsets) {
    object.SetParent(parent);
    object.SetScale(1);
    object.SetPivot({0.5f, 0.5f});
    setOffsets ? object.StretchOverParent() : object.CenterInParent();
    object.SetAnchoredPosition({});
}

void SetParentScaleToFit(GameObject& object, GameObject& parent) {
    SetParent(object, parent, false);
    // An object without area keeps the scale of 1 from SetParent, which avoids a division by zero.
    // Otherwise the smaller ratio wins: 50 by 100 in a parent of 100 by 100 stays at 1.
    if (const Vector2 size = object.Size(); size.X > 0 && size.Y > 0) {
        object.SetScale(std::min(parent.Size().X / size.X, parent.Size().Y / size.Y));
    }
}

Sprite SetSprite(Image& image, const std::string& path) {
    return Show(image, ServiceLocator::AssetManager->LoadAsset<Sprite>(path));
}

Sprite SetSprite(Image& image, const game::AssetRef* asset) {
    if (!asset) {
        Log.Error("Can't set icon, asset ref was null");
        return {};
    }
    return SetSprite(image, asset->path());
}

Sprite SetSpriteFromPrefab(Image& image, const std::string& path) {
    // Only a copy of a layout can be asked what it shows.
    const Ref<GameObject> copy = ServiceLocator::AssetManager->CreateAsset(path, image);
    if (!copy) {
        return {};
    }
    const Ref<Image> source = copy->GetComponent<Image>();
    Sprite sprite = source ? source->GetSprite() : Sprite();
    // The sprite is taken out first, and the copy goes at once because it sits under the image
    // itself.
    copy->DestroyImmediate();
    return Show(image, std::move(sprite));
}

void DestroyImageRefs(Image* image) {
    if (image) {
        image->SetSprite({});
        image->SetTexture({});
        image->DestroyComponent();
    }
}

GameObject& GetRootGameObject(GameObject& object) {
    return object.Parent() ? GetRootGameObject(*object.Parent()) : object;
}

// Stops one level below the root. For the root itself or a direct child of it, the answer is the
// object passed in.
GameObject& GetPenultimateRootGameObject(GameObject& object) {
    const Ref<GameObject> parent = object.Parent();
    return parent && parent->Parent() ? GetPenultimateRootGameObject(*parent) : object;
}

} // namespace glimmer::UIUtils
