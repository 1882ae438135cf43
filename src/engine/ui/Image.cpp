/*
 * Switches a picture item between a sprite, named by the `source` property, and a raw texture
 * handed to the item directly. The blurred variant builds on this: when enabled it grabs the
 * window without itself and what lies over it, and shows the result as its texture.
 */
#include "engine/ui/Image.h"

#include "engine/core/ScopeGuard.h"
#include "engine/internal/ItemNode.h"
#include "engine/internal/qml/Picture.h"
#include "engine/scene/Window.h"

namespace glimmer {
namespace {

Picture* PictureOf(const Image& image) {
    return qobject_cast<Picture*>(&image.Node().Item());
}

} // namespace

Sprite Image::GetSprite() const {
    return Sprite::Load(Get<std::string>("source"));
}

void Image::SetSprite(const Sprite& sprite) {
    // Must come first: setting a texture empties `source`, and would wipe out the path set below.
    SetTexture({});
    Set("source", sprite.Path());
}

Texture Image::GetTexture() const {
    const Picture* const picture = PictureOf(*this);
    return picture ? picture->CurrentTexture() : Texture();
}

void Image::SetTexture(Texture texture) {
    if (Picture* const picture = PictureOf(*this)) {
        Set("source", std::string());
        Set("emoji", std::string());
        picture->SetTexture(std::move(texture));
    }
}

void Image::OnEnable() {
    Set("drawn", true);
}

void Image::OnDisable() {
    // While the behaviour itself is still enabled, `drawn` stays as it is.
    if (!Enabled()) {
        Set("drawn", false);
    }
}

void Blur::OnEnable() {
    Image::OnEnable();
    Refresh();
}

void Blur::OnDisable() {
    Image::OnDisable();
    // A still of the whole window, kept by nothing else: the next time it shows, it takes a new one.
    SetTexture({});
}

void Blur::Refresh() {
    if (!ActiveInHierarchy()) {
        return;
    }
    // The guards restore each alpha on leaving the function, after the grab and also if it throws.
    std::vector<ScopeGuard> inFront;
    const auto siblings = Parent()->Children();
    // Starts at the blur itself, so it and the siblings after it turn invisible: at index 2 of 5,
    // those at 2, 3 and 4.
    for (const Ref<GameObject>& sibling : std::span(siblings).subspan(SiblingIndex())) {
        inFront.emplace_back([sibling, alpha = sibling->Alpha()] { sibling->SetAlpha(alpha); });
        sibling->SetAlpha(0);
    }
    SetTexture(Window::Grab().Blurred());
}

} // namespace glimmer
