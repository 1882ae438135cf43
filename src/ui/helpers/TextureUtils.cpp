/*
 * Resizes textures on the CPU and fits an image into its parent. ResizeTexture walks the pixels of
 * the new texture, maps each back to a point in the source and lets a Sampler read the colour
 * there in the chosen filter mode. SizeToParent works on the image's layout size and leaves the
 * pixels alone.
 */
#include "ui/helpers/TextureUtils.h"

#include "common/ExactMath.h"
#include "engine/ui/Image.h"

namespace glimmer {
namespace {

/// Reads a texture between its pixels. Past its edges it reads the nearest pixel.
class Sampler {
public:
    explicit Sampler(const Texture& source)
        : _pixels(source.Pixels()), _width(source.Width()), _height(source.Height()) {}

    Color Nearest(Vector2 point) const { return At(RoundToInt(point.X), RoundToInt(point.Y)); }

    // Blends along X in the rows above and below the point, then between the two rows. At X 1.25 a
    // row gives three quarters of pixel 1 and one quarter of pixel 2.
    Color Bilinear(Vector2 point) const {
        const auto row = [&](int y) {
            return Lerp(At(FloorToInt(point.X), y), At(CeilToInt(point.X), y), point.X - std::floor(point.X));
        };
        return Lerp(row(FloorToInt(point.Y)), row(CeilToInt(point.Y)), point.Y - std::floor(point.Y));
    }

    Color Average(Vector2 point, Vector2 window) const {
        const Vector2 from = point - window * 0.5f;
        const Vector2 to = point + window * 0.5f;
        Color sum{0, 0, 0, 0};
        float count = 0;
        // The window is clipped to the texture and the sum divided by the pixels really read. A 2
        // by 2 window around (0, 0) covers just one pixel, so the edge is not darkened.
        for (int y = std::max(FloorToInt(from.Y), 0); y < std::min(CeilToInt(to.Y), _height); ++y) {
            for (int x = std::max(FloorToInt(from.X), 0); x < std::min(CeilToInt(to.X), _width); ++x) {
                const Color pixel = At(x, y);
                sum = {sum.R + pixel.R, sum.G + pixel.G, sum.B + pixel.B, sum.A + pixel.A};
                ++count;
            }
        }
        return {sum.R / count, sum.G / count, sum.B / count, sum.A / count};
    }

private:
    // Clamps the upper side only, so coordinates must not be negative. Enlarging 4 pixels to 8
    // maps pixel 7 to 3.5, which rounds to 4 and is read as 3.
    Color At(int x, int y) const { return _pixels[std::min(y, _height - 1) * _width + std::min(x, _width - 1)]; }

    std::vector<Color> _pixels;
    int _width;
    int _height;
};

Vector2 ToVector(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

Texture TextureUtils::ResizeTexture(const Texture& source, ImageFilterMode filterMode, float scale) {
    const Sampler sampler(source);
    const Vector2 from = ToVector(source.Width(), source.Height());
    const int width = RoundToInt(from.X * scale);
    const int height = RoundToInt(from.Y * scale);
    const Vector2 to = ToVector(width, height);

    const auto sample = [&](Vector2 pixel) {
        const Vector2 centre{pixel.X / to.X * from.X, pixel.Y / to.Y * from.Y};
        switch (filterMode) {
        case ImageFilterMode::Nearest:
            return sampler.Nearest(centre);
        case ImageFilterMode::Biliner:
            return sampler.Bilinear(centre);
        case ImageFilterMode::Average:
            return sampler.Average(centre, {from.X / to.X, from.Y / to.Y});
        }
        return Color{0, 0, 0, 0};
    };
    std::vector<Color> pixels;
    // Row by row, the same order in which the Sampler indexes its pixels.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(sample(ToVector(x, y)));
        }
    }
    return Texture::FromPixels(width, height, pixels, "TextureUtils Resize Tex");
}

Vector2 SizeToParent(Image& image, float padding) {
    const Texture texture = image.GetTexture();
    if (!texture) {
        image.SetSize({});
    } else if (const Ref<GameObject> parent = image.Parent()) {
        // A padding of 0.1 leaves nine tenths of each axis; a negative one counts as 0.
        Vector2 room = parent->Size() * (1 - std::max(padding, 0.f));
        // On a quarter turn, such as 90, 270 or -90 degrees, the image's width runs along the
        // parent's height.
        if (std::abs(RoundToInt(image.Rotation()) % 180) == 90) {
            std::swap(room.X, room.Y);
        }
        const Vector2 shape = ToVector(texture.Width(), texture.Height());
        const float aspect = shape.X / shape.Y;
        // The tighter axis decides. In a room of 100 by 50, a texture of aspect 4 gets 100 by 25
        // and a square one 50 by 50.
        image.SetSize(room.X < aspect * room.Y ? Vector2{room.X, room.X / aspect} : Vector2{aspect * room.Y, room.Y});
    }
    return image.Size();
}

} // namespace glimmer
