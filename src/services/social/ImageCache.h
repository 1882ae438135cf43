#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Texture.h"

namespace glimmer {

/// Promotional and reward pictures. It keeps none in memory, and their decoded pixels on the device for good.
class ImageCache final : public Object {
public:
    static std::string HashUrl(std::string_view url);

    /// An empty texture when the picture cannot be had.
    Task<Texture> LoadImage(std::string url);

    /// When false the device's copies are still written, but never read.
    bool EnableCache = true;
};

} // namespace glimmer
