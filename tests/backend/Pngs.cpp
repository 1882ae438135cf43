/*
 * Builds small PNG pictures in memory from a PngShape: the header fields are written as given,
 * whether or not they make sense, while lengths, checksums and compression are computed from what
 * is really written.
 */
#include "Pngs.h"

#include <zlib.h>

#include <stdexcept>

namespace glimmer::test {
namespace {

std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24U), static_cast<char>(value >> 16U), static_cast<char>(value >> 8U),
            static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    const std::string typeAndData = type + data;
    // The checksum covers the type and the data, but not the length in front of them.
    const auto sum = crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), typeAndData.size());
    return BigEndian(data.size()) + typeAndData + BigEndian(sum);
}

std::string Deflated(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string deflated(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                 bytes.size()) != Z_OK) {
        throw std::runtime_error("compress failed");
    }
    // compress has set size to the bytes it used, so the spare room of the bound is cut off.
    deflated.resize(size);
    return deflated;
}

} // namespace

std::string Png(const PngShape& shape) {
    const std::string header = BigEndian(shape.width) + BigEndian(shape.height) +
                               std::string{static_cast<char>(shape.depth), static_cast<char>(shape.colourType), 0, 0,
                                           static_cast<char>(shape.interlace)};
    const std::size_t pixelBytes = shape.pixelBytes.value_or(std::size_t{shape.height} * (1 + shape.width));
    std::string png = std::string("\x89PNG\r\n\x1a\n") + Chunk("IHDR", header);
    if (shape.colourType == 3) {
        png += Chunk("PLTE", std::string(3, '\x7F'));
    }
    png += Chunk("IDAT", Deflated(std::string(pixelBytes, '\0')));
    const std::size_t end = 12;
    const std::size_t commentFrame = 12 + 8;
    // An empty chunk takes 12 bytes, and "Comment" with its zero byte 8 more; taking both frames
    // off makes the padded picture exactly totalBytes long.
    if (shape.totalBytes > png.size() + end + commentFrame) {
        png += Chunk("tEXt", std::string("Comment\0", 8) +
                                 std::string(shape.totalBytes - png.size() - end - commentFrame, 'p'));
    }
    return png + Chunk("IEND", "");
}

} // namespace glimmer::test
