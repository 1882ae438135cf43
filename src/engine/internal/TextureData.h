/*
 * Pairs an image with a name, and declares a picture lookup that may come back empty.
 */
#pragma once

#include "engine/ui/Texture.h"

#include <QImage>

#include <filesystem>
#include <optional>

namespace glimmer {

struct TextureData {
    QImage Image;
    std::string Name;
};

Texture MakeTexture(QImage image, std::string name = {});

std::optional<std::filesystem::path> FindPicture(std::string_view path);

} // namespace glimmer
