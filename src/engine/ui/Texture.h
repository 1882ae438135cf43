#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Geometry.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

struct TextureData;

/// Pixels in memory, such as a downloaded picture. Copies share them. An empty texture tests false.
class Texture {
public:
    Texture() = default;
    explicit Texture(std::shared_ptr<const TextureData> data) : _data(std::move(data)) {}

    /// The longest side of any picture read.
    static constexpr int LongestSide = 8192;
    /// What a picture read apart may hold in pixels at its full size, as a reader holds it all before it shrinks it.
    static constexpr std::int64_t MostPixelsReadApart = std::int64_t{4096} * 4096;

    /// From PNG or JPEG bytes. Empty when they are neither, or the picture is unreasonably large.
    static Texture Decode(std::string_view bytes);
    /// The same, read away from the frame's thread and one picture at a time, so that a large picture costs no frame
    /// and several cost no more memory than one; shrunk to at most `longestSide` pixels on its longer side, its shape
    /// kept. Empty also for a picture of more than `MostPixelsReadApart` pixels.
    static Task<Texture> DecodeApart(std::string bytes, int longestSide = LongestSide);
    /// Row by row from the top. Throws unless there are width x height pixels, and at least one.
    static Texture FromPixels(int width, int height, std::span<const Color> pixels, std::string name = {});
    /// From what `RawPixels` gives. Empty unless the bytes are those of width x height pixels.
    static Texture FromRawPixels(int width, int height, std::string_view bytes, std::string name = {});

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const Texture&) const = default;

    std::string Name() const;
    int Width() const;
    int Height() const;
    /// What its pixels take in memory.
    std::int64_t SizeInBytes() const;
    std::vector<Color> Pixels() const;
    /// Four bytes for each pixel, red, green, blue and alpha, row by row from the top.
    std::string RawPixels() const;

    Texture Resized(int width, int height) const;
    Texture Blurred() const;

    std::string EncodePng() const;

    const TextureData* Data() const { return _data.get(); }

private:
    std::shared_ptr<const TextureData> _data;
};

/// A packaged picture: an .svg, a .png, or an .emoji file that holds one emoji. An empty sprite tests false.
class Sprite {
public:
    Sprite() = default;

    /// By its path without the ending. Empty when there is none.
    static Sprite Load(std::string_view path);

    explicit operator bool() const { return !_path.empty(); }
    bool operator==(const Sprite&) const = default;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

} // namespace glimmer
