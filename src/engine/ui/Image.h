#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace glimmer {

/// The kit's `Icon`: shows a packaged sprite or a raw texture, whichever was set last. Disabling it hides the picture
/// but not its children.
class Image : public Graphic {
public:
    Sprite GetSprite() const;
    void SetSprite(const Sprite& sprite);

    Texture GetTexture() const;
    void SetTexture(Texture texture);

    /// How much of it is drawn, from 0 to 1, in the way that the layout's `fillMethod` says.
    float Fill() const { return Get<float>("fill"); }
    void SetFill(float fill) { Set("fill", fill); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Shows a blurred still of what lay behind it when it appeared, and lets go of it once hidden.
class Blur final : public Image {
public:
    /// Takes the still again.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace glimmer
