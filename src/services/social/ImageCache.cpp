#include "services/social/ImageCache.h"

#include "common/GameFile.h"
#include "common/HashUtils.h"
#include "common/Parse.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/core/Waits.h"
#include "engine/net/Url.h"
#include "services/social/PictureDownload.h"

#include <future>

namespace glimmer {
namespace {

namespace fs = std::filesystem;

constexpr Logger Log{"ImageCache"};

constexpr int CacheVersion = 18;
/// The code that a copy's description gives for `Texture::RawPixels`.
constexpr int Rgba32Format = 4;

fs::path MetaPath(fs::path path) {
    return path += ".meta";
}

Task<std::string> ReadOnWorker(fs::path path) {
    auto read = std::make_shared<std::promise<std::string>>();
    std::future<std::string> bytes = read->get_future();
    // The worker's own future waits, should the load be dropped, until the worker has let go of what it uses.
    const std::future<void> worker =
        std::async(std::launch::async, [path, read, io = std::make_unique<PendingIo>()]() mutable {
            try {
                read->set_value(GameFile::ReadAllBytes(path));
            } catch (...) {
                read->set_exception(std::current_exception());
            }
            // Only once the bytes are there: the frame that the stepped clock lets begin then finds them.
            io.reset();
        });
    while (bytes.wait_for(0s) != std::future_status::ready) {
        co_await NextFrame();
    }
    co_return bytes.get();
}

/// Empty when the copy is damaged.
Task<Texture> LoadLocalImage(fs::path path) {
    try {
        const std::vector<std::string> meta = Split(GameFile::ReadAllText(MetaPath(path)), ',');
        if (ParseInt(meta.at(2)) == Rgba32Format) {
            const std::string pixels = co_await ReadOnWorker(path);
            co_return Texture::FromRawPixels(ParseInt(meta[0]), ParseInt(meta[1]), pixels,
                                             "ImageCache Tex " + path.string());
        }
    } catch (const std::exception& error) {
        Log.Warn("Cannot read {}: {}", path.string(), error.what());
    }
    co_return {};
}

void CacheFile(const fs::path& path, const Texture& image) {
    GameFile::WriteAllBytes(path, image.RawPixels());
    GameFile::WriteAllText(MetaPath(path), fmt::format("{},{},{}", image.Width(), image.Height(), Rgba32Format));
}

} // namespace

std::string ImageCache::HashUrl(std::string_view url) {
    return HashUtils::CreateMD5(url);
}

Task<Texture> ImageCache::LoadImage(std::string url) {
    const fs::path path = Paths::DataFolder() / fmt::format("{}_{}.bytes", HashUrl(url), CacheVersion);
    if (EnableCache && fs::exists(path)) {
        if (const Texture copy = co_await LoadLocalImage(path)) {
            co_return copy;
        }
    }
    const DownloadedPicture download = co_await DownloadPicture(url);
    if (download.Picture) {
        CacheFile(path, download.Picture);
    } else {
        Log.Error("Error retrieving url {} - {}", Url::WithoutQueryValues(url), download.Error);
    }
    co_return download.Picture;
}

} // namespace glimmer
