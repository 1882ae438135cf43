/*
 * Turns encoded or raw bytes into shared, read-only pixels and back. Encoded bytes go through
 * Read, which checks the size in the header before it decodes; the results then pass through
 * MakeTexture, so a failed read ends as an empty texture and not as one that holds a null image.
 * The accessors and the scaling go through ImageOf, which gives a null image for an empty texture,
 * so they need no check of their own.
 */
#include "engine/ui/Texture.h"

#include "engine/core/Paths.h"
#include "engine/internal/Convert.h"
#include "engine/internal/TextureData.h"

#include "engine/core/MainThread.h"

#include <QBuffer>
#include <QImageReader>
#include <QThreadPool>

namespace glimmer {
namespace {

constexpr int BytesPerRawPixel = 4;
constexpr int BlurFactor = 16;

QImage ImageOf(const Texture& texture) {
    return texture ? texture.Data()->Image : QImage();
}

// A null image passes through, and a target side below 1 is raised to 1, as scaling to an empty
// size would give a null image.
QImage Smoothly(const QImage& image, QSize size) {
    return image.isNull() ? image
                          : image.scaled(size.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::string Encode(const Texture& texture, const char* format, int quality) {
    QBuffer buffer;
    // A null image writes nothing, so an empty texture encodes to an empty string.
    ImageOf(texture).save(&buffer, format, quality);
    return buffer.data().toStdString();
}

/// The picture in the bytes, shrunk to `longestSide` as it is read; null when it is no picture, or larger than allowed.
QImage Read(std::string_view bytes, int longestSide, std::int64_t mostPixels) {
    // Wraps the caller's bytes without a copy; they must outlive the reader, which is done before
    // this returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    // Whatever lacks the PNG signature is tried as JPEG, and fails there if it is something else.
    QImageReader reader(&buffer, bytes.starts_with("\x89PNG") ? "png" : "jpeg");
    reader.setAutoDetectImageFormat(false); // The bytes come from outside, and other formats can do more than draw.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size comes from the header, before any pixels are decoded. Where it can't be read it is
    // -1 by -1, which passes both checks and leaves it to read() to return a null image.
    if (std::max(size.width(), size.height()) > Texture::LongestSide ||
        std::int64_t{size.width()} * size.height() > mostPixels) {
        return {};
    }
    if (std::max(size.width(), size.height()) > longestSide) {
        // A thin picture could round down to no height: 4000 by 10 shrunk to 100 comes to 100 by
        // 0, which is raised to 100 by 1.
        reader.setScaledSize(size.scaled(longestSide, longestSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    return reader.read();
}

/// One thread reads the pictures read apart, one after the other.
QThreadPool& PictureReader() {
    static QThreadPool* const reader = [] {
        auto* pool = new QThreadPool(); // Left to the end of the process, as a read may be under way then.
        pool->setMaxThreadCount(1);
        pool->setExpiryTimeout(-1);
        return pool;
    }();
    return *reader;
}

} // namespace

Texture MakeTexture(QImage image, std::string name) {
    return image.isNull() ? Texture() : Texture(std::make_shared<TextureData>(std::move(image), std::move(name)));
}

std::optional<std::filesystem::path> FindPicture(std::string_view path) {
    // The order decides: where a path has both an .svg and a .png, the .svg is found.
    for (const char* ending : {"svg", "emoji", "png"}) {
        if (auto file = Paths::FindAsset(fmt::format("{}.{}", path, ending))) {
            return file;
        }
    }
    return std::nullopt;
}

Texture Texture::Decode(std::string_view bytes) {
    return MakeTexture(Read(bytes, LongestSide, std::int64_t{LongestSide} * LongestSide));
}

Task<Texture> Texture::DecodeApart(std::string bytes, int longestSide) {
    const Promise<Texture> decoded;
    // The job owns its bytes, as the caller may be gone before its turn comes. A longest side of 0
    // or less counts as 1.
    PictureReader().start([decoded, bytes = std::move(bytes), longestSide, io = std::make_shared<PendingIo>()] {
        QImage image = Read(bytes, std::max(longestSide, 1), MostPixelsReadApart);
        // Posted even when the read failed, so the task still ends, with an empty texture.
        MainThread::Post([decoded, image = std::move(image)] { decoded.SetResult(MakeTexture(image)); });
    });
    return decoded.GetTask();
}

Texture Texture::FromPixels(int width, int height, std::span<const Color> pixels, std::string name) {
    // The product is taken in 64 bits so that large sides can't overflow. Sides below 1 are
    // refused first, which also keeps the divisions by the width below valid.
    if (width < 1 || height < 1 || std::ssize(pixels) != std::int64_t{width} * height) {
        throw std::invalid_argument(fmt::format("{} pixels make no texture of {} by {}", pixels.size(), width, height));
    }
    QImage image(width, height, QImage::Format_RGBA8888);
    for (int index = 0; const Color pixel : pixels) {
        // At width 3, index 4 lands at x 1, y 1.
        image.setPixelColor(index % width, index / width, ToQt(pixel));
        ++index;
    }
    return MakeTexture(std::move(image), std::move(name));
}

Texture Texture::FromRawPixels(int width, int height, std::string_view bytes, std::string name) {
    const auto isSide = [](int length) { return length > 0 && length <= LongestSide; };
    // The sides are checked before they are multiplied: at most 8192 x 8192 x 4 = 268435456, which
    // fits an int.
    if (!isSide(width) || !isSide(height) || std::ssize(bytes) != width * height * BytesPerRawPixel) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGBA8888);
    // Rows of four-byte pixels have no padding, so one copy fills the whole image.
    std::ranges::copy(bytes, image.bits());
    return MakeTexture(std::move(image), std::move(name));
}

std::string Texture::RawPixels() const {
    const QImage image = ImageOf(*this).convertToFormat(QImage::Format_RGBA8888);
    return {image.constBits(), image.constBits() + image.sizeInBytes()};
}

std::string Texture::Name() const {
    return _data ? _data->Name : "";
}

int Texture::Width() const {
    return ImageOf(*this).width();
}

int Texture::Height() const {
    return ImageOf(*this).height();
}

std::int64_t Texture::SizeInBytes() const {
    // Counted in the image's own format, which need not take four bytes a pixel as RawPixels does.
    return ImageOf(*this).sizeInBytes();
}

std::vector<Color> Texture::Pixels() const {
    const QImage image = ImageOf(*this);
    std::vector<Color> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(FromVariant<Color>(image.pixelColor(x, y)));
        }
    }
    return pixels;
}

Texture Texture::Resized(int width, int height) const {
    return MakeTexture(Smoothly(ImageOf(*this), {width, height}));
}

Texture Texture::Blurred() const {
    const QImage image = ImageOf(*this);
    // Blurs by shrinking and enlarging again: 160 by 80 goes down to 10 by 5 and back to 160 by
    // 80.
    return MakeTexture(Smoothly(Smoothly(image, image.size() / BlurFactor), image.size()));
}

std::string Texture::EncodePng() const {
    return Encode(*this, "png", -1);
}

Sprite Sprite::Load(std::string_view path) {
    Sprite sprite;
    // Looks for the file without opening it; the path is kept without its ending.
    if (FindPicture(path)) {
        sprite._path = path;
    }
    return sprite;
}

} // namespace glimmer
