#pragma once

#include <string_view>

namespace glimmer::backend::pictures {

/// The side of the square to which the game crops a player's picture before it uploads it.
constexpr int PictureSide = 256;

/// Whether the bytes are a whole PNG of at most `maxSide` pixels on each side: its chunks whole and their checksums
/// right, its header one that a PNG may have, and its pixel data inflating to exactly what the header announces.
/// Others see the picture in their lists, so what its header announces is what their games spend on it.
bool IsPngWithin(std::string_view bytes, int maxSide);

} // namespace glimmer::backend::pictures
