#pragma once

#include "engine/ui/Texture.h"

#include <functional>

/// A form over the game in which the player moves and zooms a picture to choose a square of it.
namespace glimmer::ImageCropper {

struct Settings {
    /// Of the result, in pixels.
    int Side = 0;
    /// The preview is round. The result still has its corners.
    bool OvalSelection = false;
    /// What shows through a transparent picture.
    Color ImageBackground;
};

/// Calls back with the square, or with an empty texture if the player cancels.
void Show(const Texture& image, Settings settings, std::function<void(Texture)> onDone);

} // namespace glimmer::ImageCropper
