/*
 * Checks that a byte string is a complete PNG within a side limit, and keeps no decoded picture.
 * `IsPngWithin` walks the chunks with `TakeChunk`, which shortens one shared view as it goes. The
 * header comes first, and its sides are bounded before a buffer is sized from them. The pixel data
 * is then gathered, and at the end chunk `InflatesTo` compares its inflated length with the one
 * `InflatedBytes` works out from the header.
 */
#include "backend/storage/Pictures.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace glimmer::backend::pictures {
namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t HeaderLength = 13;
/// A chunk's length, its type and its checksum.
constexpr std::size_t ChunkFrameBytes = 12;
// This bound also keeps the 32-bit sums `4 + length` and `8 + length` in `TakeChunk` from wrapping
// round.
constexpr std::uint32_t LargestChunkLength = 0x7FFFFFFF;

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(0, 4)) {
        // The cast matters where `char` is signed: a byte such as 0x89 would otherwise extend its
        // sign over the higher bits.
        value = (value << 8U) | static_cast<unsigned char>(byte);
    }
    return value;
}

// Both views point into the caller's bytes and are valid only as long as those are.
struct Chunk {
    std::string_view type;
    std::string_view data;
};

/// The chunk at the front of `rest`, which then starts after it; nothing when it is cut short or its checksum is wrong.
std::optional<Chunk> TakeChunk(std::string_view& rest) {
    if (rest.size() < ChunkFrameBytes) {
        return std::nullopt;
    }
    const std::uint32_t length = BigEndian(rest);
    // The frame is subtracted, which the size check above makes possible without going below zero.
    // With 25 bytes left, a length of 13 just fits and 14 is refused.
    if (length > LargestChunkLength || rest.size() - ChunkFrameBytes < length) {
        return std::nullopt;
    }
    // The checksum covers the type and the data but not the length, so the two are cut out
    // together.
    const std::string_view typeAndData = rest.substr(4, 4 + length);
    const auto sum =
        crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size()));
    if (sum != BigEndian(rest.substr(8 + length))) {
        return std::nullopt;
    }
    // `rest` moves on only once the chunk has passed; a failure leaves it where it was.
    rest.remove_prefix(ChunkFrameBytes + length);
    return Chunk{typeAndData.substr(0, 4), typeAndData.substr(4)};
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitsPerPixel = 0;
    bool interlaced = false;
    bool paletted = false;
};

/// The depths that each colour type allows, and its channels.
std::optional<Header> ReadHeader(std::string_view data) {
    if (data.size() != HeaderLength) {
        return std::nullopt;
    }
    const auto depth = static_cast<unsigned char>(data[8]);
    const auto colourType = static_cast<unsigned char>(data[9]);
    const auto depthIsOneOf = [depth](std::initializer_list<int> depths) {
        return std::ranges::find(depths, depth) != depths.end();
    };
    // Stays 0 for an unknown colour type or a depth that its type does not allow, so one test
    // below refuses both. Type 2 at depth 16 gives 3 channels and 48 bits a pixel; at depth 4 it
    // gives 0.
    int channels = 0;
    switch (colourType) {
    case 0:
        channels = depthIsOneOf({1, 2, 4, 8, 16}) ? 1 : 0;
        break;
    case 2:
        channels = depthIsOneOf({8, 16}) ? 3 : 0;
        break;
    case 3:
        channels = depthIsOneOf({1, 2, 4, 8}) ? 1 : 0;
        break;
    case 4:
        channels = depthIsOneOf({8, 16}) ? 2 : 0;
        break;
    case 6:
        channels = depthIsOneOf({8, 16}) ? 4 : 0;
        break;
    default:
        break;
    }
    const auto interlace = static_cast<unsigned char>(data[12]);
    if (channels == 0 || data[10] != 0 || data[11] != 0 || interlace > 1) {
        return std::nullopt;
    }
    return Header{BigEndian(data), BigEndian(data.substr(4)), channels * depth, interlace == 1, colourType == 3};
}

/// What the pixel data inflates to: each row of each pass with its filter byte in front.
std::size_t InflatedBytes(const Header& header) {
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    constexpr std::array<Pass, 7> Adam7{
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    const auto bytes = [&](std::uint32_t width, std::uint32_t height) -> std::size_t {
        // Rows are padded to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
        const std::size_t rowBytes = (std::size_t{width} * header.bitsPerPixel + 7) / 8;
        // A pass without columns has no rows either, so it must not count their filter bytes.
        return width == 0 ? 0 : std::size_t{height} * (1 + rowBytes);
    };
    if (!header.interlaced) {
        return bytes(header.width, header.height);
    }
    std::size_t total = 0;
    for (const Pass& pass : Adam7) {
        const auto along = [](std::uint32_t side, std::uint32_t start, std::uint32_t step) {
            // Rounds up, as a step begun still holds a pixel: side 5 from 4 by 8 gives 1. The
            // comparison keeps the unsigned subtraction from wrapping when the side ends before
            // the pass starts.
            return side > start ? (side - start + step - 1) / step : 0;
        };
        total += bytes(along(header.width, pass.x0, pass.dx), along(header.height, pass.y0, pass.dy));
    }
    return total;
}

/// Whether the stream inflates to exactly `expected` bytes and then ends. It never inflates more than that.
bool InflatesTo(const std::string& stream, std::size_t expected) {
    // The spare byte exposes a stream that yields too much: it fills `expected + 1` bytes and the
    // count no longer matches.
    std::string out(expected + 1, '\0');
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK) {
        return false;
    }
    inflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    inflater.avail_in = static_cast<uInt>(stream.size());
    inflater.next_out = reinterpret_cast<Bytef*>(out.data());
    inflater.avail_out = static_cast<uInt>(out.size());
    // One call is enough, since all the input and all the room are there; a result other than
    // `Z_STREAM_END` means that the stream was cut short, damaged or too long.
    const int result = inflate(&inflater, Z_FINISH);
    const std::size_t produced = inflater.total_out;
    inflateEnd(&inflater);
    return result == Z_STREAM_END && produced == expected;
}

} // namespace

bool IsPngWithin(std::string_view bytes, int maxSide) {
    if (!bytes.starts_with(Signature)) {
        return false;
    }
    std::string_view rest = bytes.substr(Signature.size());
    const std::optional<Chunk> first = TakeChunk(rest);
    const std::optional<Header> header = first && first->type == "IHDR" ? ReadHeader(first->data) : std::nullopt;
    const auto within = [maxSide](std::uint32_t side) {
        return side >= 1 && side <= static_cast<std::uint32_t>(maxSide);
    };
    // Must come before `InflatedBytes`, whose result sizes a buffer. At a limit of 256, the
    // largest plain picture takes 256 * (1 + 2048) = 524,544 bytes.
    if (!header || !within(header->width) || !within(header->height)) {
        return false;
    }
    std::string pixelData;
    bool hasPalette = false;
    bool pixelDataEnded = false;
    while (const std::optional<Chunk> chunk = TakeChunk(rest)) {
        if (chunk->type == "IEND") {
            // The cheap conditions stand first, so that nothing is inflated when bytes follow the
            // end chunk or a needed palette is absent.
            return rest.empty() && (hasPalette || !header->paletted) && !pixelData.empty() &&
                   InflatesTo(pixelData, InflatedBytes(*header));
        }
        if (chunk->type == "IDAT") {
            // The pixel data is one run of chunks.
            if (pixelDataEnded) {
                return false;
            }
            // The chunks are pieces of a single zlib stream and may split it anywhere, so they are
            // joined before inflating.
            pixelData += chunk->data;
        } else {
            // Chunks ahead of the pixel data leave this false; the first other chunk after it sets
            // it, and a later IDAT is then refused.
            pixelDataEnded = !pixelData.empty();
            hasPalette = hasPalette || chunk->type == "PLTE";
        }
    }
    // Reached when a chunk is damaged or the bytes run out before an end chunk.
    return false;
}

} // namespace glimmer::backend::pictures
