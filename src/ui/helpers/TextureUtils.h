#pragma once

#include "engine/ui/Texture.h"

namespace glimmer {

class Image;

namespace TextureUtils {

enum class ImageFilterMode { Nearest, Biliner, Average };

/// A scaled copy, for pictures of about an avatar's size. Throws unless a pixel is left on each side.
Texture ResizeTexture(const Texture& source, ImageFilterMode filterMode, float scale);

} // namespace TextureUtils

/// Gives the image the largest size of its texture's shape that fits its parent, less the fraction `padding` on each
/// axis, and answers that size.
Vector2 SizeToParent(Image& image, float padding = 0);

} // namespace glimmer
