#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glimmer::test {

/// What a made-up PNG says of itself; each part may be made wrong.
struct PngShape {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int depth = 8;
    int colourType = 0;
    int interlace = 0;
    /// What its pixel data inflates to; by default each row of grey bytes with its filter byte, as for no interlace.
    std::optional<std::size_t> pixelBytes;
    /// Padded to this many bytes with a comment, when it is more than the picture takes.
    std::size_t totalBytes = 0;
};

/// A PNG of that shape, its chunks framed and checked as a PNG's are.
std::string Png(const PngShape& shape = {});

} // namespace glimmer::test
