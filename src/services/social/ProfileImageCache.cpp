/*
 * Serves players' pictures from the nearest place that has them: the list in memory, then the
 * device, then a download. LoadProfileImage answers from memory or joins a load already under way
 * for the key, and only otherwise starts LoadImage, which tries the device before the network.
 * Either source ends in CacheIcon, which puts the picture at the front of the list and drops
 * others from the back. A downloaded picture is also written to the device, under paths that the
 * helpers below build from the key.
 */
#include "services/social/ProfileImageCache.h"

#include "common/GameFile.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/net/Url.h"
#include "services/ServiceCommand.h"
#include "services/social/ImageCache.h"
#include "services/social/PictureDownload.h"

namespace glimmer {
namespace {

namespace fs = std::filesystem;

constexpr Logger Log{"ProfileImageCache"};
constexpr int PictureSide = ProfileImageCache::PictureSide;

// For the key `profile_image_42` and the ending `txt` this gives
// `Images/profile_image_42/profile_image_42_18.txt` in the data folder. The version is part of the
// name, so raising it makes every earlier copy go unfound. The folder is created even for a mere
// lookup, so writers can rely on it.
fs::path DevicePath(const std::string& imageKey, std::string_view ending) {
    const fs::path folder = Paths::DataFolder() / "Images" / imageKey;
    fs::create_directories(folder);
    return folder / fmt::format("{}_{}.{}", imageKey, ProfileImageCache::CacheVersion, ending);
}

fs::path GetImageDevicePath(const std::string& imageKey) {
    return DevicePath(imageKey, "bytes");
}

fs::path GetImageIdDevicePath(const std::string& imageKey) {
    return DevicePath(imageKey, "txt");
}

// With an id, the text file beside the picture must hold exactly that id: a stored "5" does not
// serve a request for "6", which then leads to a download.
bool IsImageCachedOnDevice(const std::string& imageKey, const std::string& imageId) {
    const fs::path idPath = GetImageIdDevicePath(imageKey);
    const bool isCurrent = imageId.empty() || (fs::exists(idPath) && GameFile::ReadAllText(idPath) == imageId);
    return isCurrent && fs::exists(GetImageDevicePath(imageKey));
}

/// Empty when the copy is damaged.
Task<Texture> LoadIconFromDevice(std::string imageKey) {
    const fs::path path = GetImageDevicePath(imageKey);
    std::string error = "Not a picture";
    std::string bytes;
    try {
        bytes = GameFile::ReadAllBytes(path);
    } catch (const std::system_error& failure) {
        error = failure.what();
    }
    // Decoding stands outside the `try`, which covers the reading alone. An empty file or a failed
    // read skips it and falls through to the log.
    if (Texture icon = bytes.empty() ? Texture() : co_await Texture::DecodeApart(std::move(bytes), PictureSide)) {
        co_return icon;
    }
    Log.Error("Failed to load image from device\nPATH: {}\nERROR: {}", path.string(), error);
    co_return {};
}

} // namespace

std::string ProfileImageCache::UploadedPictureKey(int64_t playerId) {
    return fmt::format("profile_image_{}", playerId);
}

Task<Texture> ProfileImageCache::LoadProfileImage(std::string url, std::string imageKey, std::string imageId) {
    if (imageKey.empty()) {
        imageKey = ImageCache::HashUrl(url);
    }
    if (const Texture icon = MoveCachedIconToFront(imageKey)) {
        return CompletedTask(icon);
    }
    if (const auto shared = _loadsInFlight.find(imageKey); shared != _loadsInFlight.end()) {
        return shared->second;
    }
    const Task<Texture> load = LoadImage(std::move(url), imageKey, std::move(imageId));
    // Noted before the completion callback is attached, so that the callback finds the entry to
    // erase. An entry left behind would answer later calls with the finished load.
    _loadsInFlight.emplace(imageKey, load);
    load.OnCompleted(Guarded(this, [this, imageKey] { _loadsInFlight.erase(imageKey); }));
    return load;
}

Task<Texture> ProfileImageCache::LoadImage(std::string url, std::string imageKey, std::string imageId) {
    // A copy that cannot be decoded does not end the load: it goes on to the download, whose bytes
    // then replace the damaged file.
    if (IsImageCachedOnDevice(imageKey, imageId)) {
        if (const Texture icon = co_await LoadIconFromDevice(imageKey)) {
            CacheIcon(imageKey, icon);
            co_return icon;
        }
    }
    // Another player names the address. Anywhere else than our own backend would learn who looks, and when.
    if (!Services::IsOwnAddress(url)) {
        Log.Warn("Refused to load a player's picture from {}", Url::WithoutQueryValues(url));
        co_return {};
    }
    const DownloadedPicture download = co_await DownloadPicture(url, PictureSide);
    if (download.Picture) {
        CacheIcon(imageKey, download.Picture);
        SaveToDevice(download.Bytes, imageKey, imageId);
    } else {
        Log.Error("Failed to download icon from device\nURL: {}\nERROR: {}", Url::WithoutQueryValues(url),
                  download.Error);
    }
    co_return download.Picture;
}

Texture ProfileImageCache::MoveCachedIconToFront(const std::string& imageKey) {
    const auto icon = std::ranges::find(_icons, imageKey, &Icon::Key);
    if (icon == _icons.end()) {
        return {};
    }
    // Splicing relinks the node without copying it, so `icon` stays valid for the return.
    _icons.splice(_icons.begin(), _icons, icon);
    return icon->Picture;
}

// An older picture under the same key goes first, so a key is listed once. One full picture weighs
// 256 * 256 * 4 = 262,144 bytes, so fifty of them reach the limit of 13,107,200 exactly and all
// stay; a fifty-first pushes out the last.
void ProfileImageCache::CacheIcon(const std::string& imageKey, Texture iconTexture) {
    std::erase_if(_icons, [&](const Icon& icon) { return icon.Key == imageKey; });
    _icons.push_front({imageKey, std::move(iconTexture)});
    std::int64_t bytesHeld = 0;
    for (const Icon& icon : _icons) {
        bytesHeld += icon.Picture.SizeInBytes();
    }
    // The newest stays, whatever it weighs.
    while (_icons.size() > 1 && (_icons.size() > MaxCachedImages || bytesHeld > MaxCachedBytes)) {
        bytesHeld -= _icons.back().Picture.SizeInBytes();
        _icons.pop_back();
    }
}

// The picture is written before its id. Stopped between the two, the old id does not match the new
// one, and the picture is fetched again; the other way round, an old picture would pass for the
// new version.
void ProfileImageCache::SaveToDevice(std::string_view bytes, const std::string& imageKey, const std::string& imageId) {
    GameFile::WriteAllBytes(GetImageDevicePath(imageKey), bytes);
    if (!imageId.empty()) {
        GameFile::WriteAllText(GetImageIdDevicePath(imageKey), imageId);
    }
}

void ProfileImageCache::RemoveImageFromCache(const std::string& imageKey) {
    std::erase_if(_icons, [&](const Icon& icon) { return icon.Key == imageKey; });
    // The id's file may stay, since IsImageCachedOnDevice wants the picture's file as well.
    // Removing a file that does not exist is no error.
    fs::remove(GetImageDevicePath(imageKey));
}

} // namespace glimmer
