#pragma once

#include "engine/core/UpdateManager.h"
#include "engine/ui/Image.h"

namespace glimmer {

/// Holds pictures that were made at run time for as long as the views that show them live.
class UIReferenceManager final : public Object, public IUpdateable {
public:
    void Init() { Subscribe(); }
    void Subscribe() { UpdateManager::Instance().Register(this); }
    void Unsubscribe() { UpdateManager::Instance().Deregister(this); }

    void TrackImageRef(Ref<Image> image, Sprite sprite, Texture texture);
    void TrackRawImageRef(Ref<Image> rawImage, Texture texture);

    /// Lets go of the pictures of destroyed views, and destroys views that were registered without their picture.
    void Update() override;
    float UpdateFrequencySeconds() const override { return 1; }

private:
    struct ImageRef {
        Ref<Image> View;
        Texture Pixels;
        bool HasPicture;
    };

    std::vector<ImageRef> _trackedImageRefs;
};

} // namespace glimmer
