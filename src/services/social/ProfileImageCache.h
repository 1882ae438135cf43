#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Texture.h"

#include <list>
#include <map>

namespace glimmer {

/// Players' pictures: the most recently used in memory, bounded in number and in bytes, and all of them on the
/// device. A key names a picture and becomes a folder's name; an id names its version.
class ProfileImageCache final : public Object {
public:
    static constexpr int CacheVersion = 18;
    static constexpr size_t MaxCachedImages = 50;
    /// The pixels across that a player's picture is kept at: the square that the game uploads, and more than any
    /// screen shows of one. A larger picture is shrunk to it as it is read.
    static constexpr int PictureSide = 256;
    /// What the pictures in memory weigh together at most: as much as `MaxCachedImages` of the largest kept.
    static constexpr std::int64_t MaxCachedBytes = std::int64_t{MaxCachedImages} * PictureSide * PictureSide * 4;

    /// The key of a player's uploaded picture, whose id is the profile's `ProfilePictureTimestamp`.
    static std::string UploadedPictureKey(int64_t playerId);

    /// An empty texture on failure. Without a key the address's hash is the key; without an id any copy will do.
    /// Callers who ask for one key at the same time share one load.
    Task<Texture> LoadProfileImage(std::string url, std::string imageKey = {}, std::string imageId = {});

    void CacheIcon(const std::string& imageKey, Texture iconTexture);
    static void SaveToDevice(std::string_view bytes, const std::string& imageKey, const std::string& imageId);
    void RemoveImageFromCache(const std::string& imageKey);

private:
    struct Icon {
        std::string Key;
        Texture Picture;
    };

    Task<Texture> LoadImage(std::string url, std::string imageKey, std::string imageId);
    Texture MoveCachedIconToFront(const std::string& imageKey);

    std::map<std::string, Task<Texture>> _loadsInFlight;
    /// The most recently used first.
    std::list<Icon> _icons;
};

} // namespace glimmer
