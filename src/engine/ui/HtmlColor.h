#pragma once

#include "engine/scene/Geometry.h"

#include <optional>
#include <string_view>

namespace glimmer {

/// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour's name.
std::optional<Color> TryParseHtmlColor(std::string_view text);

} // namespace glimmer
