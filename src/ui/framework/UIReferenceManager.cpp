/*
 * Pairs views with the textures they show, and at each update drops the pairs whose view is gone.
 */
#include "ui/framework/UIReferenceManager.h"

namespace glimmer {

void UIReferenceManager::TrackImageRef(Ref<Image> image, Sprite sprite, Texture texture) {
    _trackedImageRefs.push_back({std::move(image), texture, sprite && texture});
}

void UIReferenceManager::TrackRawImageRef(Ref<Image> rawImage, Texture texture) {
    _trackedImageRefs.push_back({std::move(rawImage), texture, bool(texture)});
}

void UIReferenceManager::Update() {
    for (const ImageRef& tracked : _trackedImageRefs) {
        if (tracked.View && !tracked.HasPicture) {
            tracked.View->Destroy();
        }
    }
    // Entries without a picture go in the same pass that destroyed their views, so no later update
    // meets them again.
    std::erase_if(_trackedImageRefs, [](const ImageRef& tracked) { return !tracked.View || !tracked.HasPicture; });
}

} // namespace glimmer
