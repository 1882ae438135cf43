/*
 * Decides which versions of the content files an app needs and brings those files to the device.
 * Init derives the required manifest version from the platform's configuration, takes the cached
 * manifest if it has exactly that version and otherwise downloads one; either way PrepareManifest
 * fills the table of assets by name. LoadFile looks an asset up in that table, compares its
 * version with the one recorded in a version file, and downloads the data when they differ. Init
 * must therefore have succeeded before LoadFile can find an asset. Failed downloads show in the
 * result, while failed writes fault the task.
 */
#include "content/delivery/ManifestManager.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "content/delivery/ContentHost.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/net/Url.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ManifestManager"};

// An unreadable or malformed cache counts as no cache: the error is logged, and Init goes on to
// download a manifest that is written over it.
std::optional<game::AssetManifest> ReadCachedManifest(const std::filesystem::path& path) {
    if (!GameFile::ExistsWithLength(path)) {
        return std::nullopt;
    }
    try {
        return ParseProtoBytes<game::AssetManifest>(GameFile::ReadAllBytes(path));
    } catch (const std::exception& error) {
        Log.Error("Caught parse error while reading cached manifest, will force reload {}", error.what());
        return std::nullopt;
    }
}

/// Nothing for a file that cannot be read, as for one that is not there: it vouches for no data, which is then fetched
/// again over it.
std::optional<game::ApplicationVersion> ReadVersionFile(const std::filesystem::path& path) {
    if (!GameFile::ExistsWithLength(path)) {
        return std::nullopt;
    }
    std::string text;
    try {
        text = GameFile::ReadAllText(path);
    } catch (const std::exception& error) {
        Log.Warn("Could not read the cached version, so its data is fetched again: {}", error.what());
        return std::nullopt;
    }
    const game::ApplicationVersion version = ApplicationVersion::Parse(text);
    Log.Info("Found cached content at version {}", ToVersionString(version));
    return version;
}

/// The version file goes first and returns last, so that it never vouches for data of another version.
void StoreDownload(std::string_view bytes, const game::ApplicationVersion& version,
                   const std::filesystem::path& versionFilePath, const std::filesystem::path& dataFilePath) {
    // If the data write below throws, no version file is left, so the next LoadFile finds no
    // current version and downloads again.
    GameFile::Remove(versionFilePath);
    GameFile::WriteAllBytes(dataFilePath, bytes);
    Log.Info("Wrote {} to {}", bytes.size(), dataFilePath.string());
    GameFile::WriteAllText(versionFilePath, ToVersionString(version));
    Log.Info("Wrote version file to {}", versionFilePath.string());
}

} // namespace

// The required version is set first because both the cache check and PrepareManifest read it. A
// matching cached manifest ends the work here without a request to the content server.
Task<bool> ManifestManager::Init(game::GlobalConfiguration configuration, game::ApplicationVersion appVersion) {
    _requiredVersion = DeriveRequiredVersion(PlatformConfiguration(configuration), appVersion);
    Log.Info("We require manifest version {}", ToVersionString(_requiredVersion));
    if (LoadCachedManifest()) {
        co_return true;
    }
    const std::string path =
        ContentHost::ManifestPath(GameConstants::EnvName(), Environment::Current->Platform, _requiredVersion);
    co_return co_await DownloadManifest(fmt::format("{}/{}", Url::WithScheme(configuration.cdn_url()), path));
}

// Walks the entries from the oldest app version up. An entry applies if the app has reached it,
// unless the manifest version chosen so far is already at least that entry's app version. With
// 1.0.0 to 1.5.0, 1.4.0 to 1.6.0 and 2.0.0 to 2.1.0, app 2.0.0 first takes 1.5.0, skips the second
// entry because 1.5.0 is past 1.4.0, then takes 2.1.0.
game::ApplicationVersion ManifestManager::DeriveRequiredVersion(const game::ApplicationConfiguration& platform,
                                                                const game::ApplicationVersion& appVersion) {
    // The rule depends on the entries' order, which a record's map does not keep: they are taken oldest app first.
    const auto isOlder = [](const auto& left, const auto& right) { return IsAfter(right, left); };
    // A multimap keeps both of two keys that parse to equal versions, in the order in which they
    // were inserted.
    std::multimap<game::ApplicationVersion, std::string, decltype(isOlder)> entries;
    for (const std::string& key : SortedKeys(platform.manifest_version_map())) {
        entries.emplace(ApplicationVersion::Parse(key), platform.manifest_version_map().at(key));
    }
    std::optional<game::ApplicationVersion> required;
    for (const auto& [fromAppVersion, manifestVersion] : entries) {
        if (IsAtleast(appVersion, fromAppVersion) && !(required && IsAtleast(*required, fromAppVersion))) {
            required = ApplicationVersion::Parse(manifestVersion);
        }
    }
    // The default serves an empty map and an app older than every entry.
    return required ? *required : ApplicationVersion::Parse(platform.default_manifest_version());
}

bool ManifestManager::LoadCachedManifest() {
    std::optional<game::AssetManifest> cached = ReadCachedManifest(ManifestDataPath());
    if (!cached) {
        return false;
    }
    const game::ApplicationVersion version = ApplicationVersion::Parse(cached->version());
    Log.Info("Loaded cached manifest {}", ToProtoJson(version));
    // Only an exact match will do: a cached manifest newer than the required version is removed
    // just as an older one is.
    if (!IsExactly(version, _requiredVersion)) {
        Log.Info("Manifest was not the right version, we'll download the latest");
        GameFile::Remove(ManifestDataPath());
        return false;
    }
    PrepareManifest(std::move(*cached));
    return true;
}

Task<bool> ManifestManager::DownloadManifest(std::string url) {
    Log.Info("Beginning download of manifest from {}", url);
    const std::optional<std::string> bytes = co_await ContentHost::Download(url);
    if (!bytes) {
        Log.Error("Failed to download manifest from url {}", url);
        co_return false;
    }
    Log.Info("Successfully fetched manifest {}", bytes->size());
    game::AssetManifest manifest;
    try {
        ParseProtoBytes(*bytes, manifest);
    } catch (const std::invalid_argument& error) {
        Log.Error("Caught parse error while reading cached downloaded manifest, will force reload {}", error.what());
        co_return false;
    }
    Log.Info("Successfully downloaded and decompressed manifest! {}", manifest.version());
    // The bytes are stored as received, and only once they have parsed, so a malformed download
    // does not replace the cache.
    GameFile::WriteAllBytes(ManifestDataPath(), *bytes);
    PrepareManifest(std::move(manifest));
    co_return true;
}

// Makes a manifest the current one, for the cached and the downloaded case alike. Entries of the
// previous manifest are dropped first, so an asset that the new one lacks is no longer found.
void ManifestManager::PrepareManifest(game::AssetManifest manifest) {
    _loadedDetails.clear();
    for (const std::string& key : SortedKeys(manifest.contents())) {
        // One leading slash is cut, so "/a" is found as "a". If a manifest holds both forms, the
        // key visited later wins, and the sorted order makes that the same one on each run.
        _loadedDetails[key.substr(key.starts_with('/') ? 1 : 0)] = manifest.contents().at(key);
    }
    // The move comes after the loop, which still reads the contents from the parameter.
    _loadedManifest = std::move(manifest);
    _loadedVersion = _requiredVersion;
}

Task<LoadManifestFileResult> ManifestManager::LoadFileDefinedInManifest(std::string manifestAssetName,
                                                                        std::filesystem::path versionFilePath,
                                                                        std::filesystem::path dataFilePath,
                                                                        UrlFromVersion generateUrlPathFromVersion,
                                                                        bool force) {
    LoadManifestFileResult result;
    if (!ServiceLocator::Manifest) {
        Log.Error("No service locator manifest, will not load requested file: {}", manifestAssetName);
        co_return result;
    }
    co_return co_await ServiceLocator::Manifest->LoadFile(std::move(manifestAssetName), std::move(versionFilePath),
                                                          std::move(dataFilePath),
                                                          std::move(generateUrlPathFromVersion), force);
}

// The parameters are taken by value because the coroutine uses them again after the download
// resumes it. The manager itself is not copied and must outlive the task.
Task<LoadManifestFileResult> ManifestManager::LoadFile(std::string manifestAssetName,
                                                       std::filesystem::path versionFilePath,
                                                       std::filesystem::path dataFilePath,
                                                       UrlFromVersion generateUrlPathFromVersion, bool force) const {
    LoadManifestFileResult result;
    // An asset that the manifest does not know and one whose version is empty end the same way: an
    // error is logged and the result stays unsuccessful.
    const std::string versionText = GetRequiredVersion(manifestAssetName).value_or("");
    if (versionText.empty()) {
        Log.Error("We couldn't figure out which version to download. Has the manifest been setup properly for the "
                  "assetName: {}",
                  manifestAssetName);
        co_return result;
    }
    result.RequiredVersion = ApplicationVersion::Parse(versionText);
    result.LoadedVersion = ReadVersionFile(versionFilePath);
    const bool isCurrent = result.LoadedVersion && IsExactly(*result.LoadedVersion, result.RequiredVersion);

    // A version record alone is not enough, since the data file may be missing or empty. A
    // recorded version newer than the required one also leads to a download, so a manifest can
    // take a file back to an earlier version.
    if (force || !isCurrent || !GameFile::ExistsWithLength(dataFilePath)) {
        Log.Info("Beginning fetch of new game file version {}", ToVersionString(result.RequiredVersion));
        const std::string url = generateUrlPathFromVersion(result.RequiredVersion);
        Log.Info("Fetching from url {}", url);
        const std::optional<std::string> bytes = co_await ContentHost::Download(url);
        // An empty body counts as a failure. Returning here leaves the version and data files on
        // the device as they were.
        if (!bytes || bytes->empty()) {
            Log.Error("Failed to load game data zip from {}", url);
            co_return result;
        }
        StoreDownload(*bytes, result.RequiredVersion, versionFilePath, dataFilePath);
    }

    // Checked on both paths, so success means that a non-empty data file is in place, whether or
    // not it was fetched just now.
    result.Succeeded = GameFile::ExistsWithLength(dataFilePath);
    if (!result.Succeeded) {
        Log.Error("Failed to setup data file appropriately at: {}", dataFilePath.string());
    }
    co_return result;
}

// The pointer refers to an entry of _loadedDetails and is valid until PrepareManifest next clears
// that table.
const game::AssetManifestDetails* ManifestManager::GetVersionDetails(std::string_view assetName) const {
    return FindOrNull(_loadedDetails, assetName);
}

std::optional<std::string> ManifestManager::GetRequiredVersion(std::string_view assetName) const {
    const game::AssetManifestDetails* details = GetVersionDetails(assetName);
    return details ? std::optional(details->version()) : std::nullopt;
}

std::string ManifestManager::LoadedVersionString() const {
    return _loadedVersion ? ToVersionString(*_loadedVersion) : "none";
}

std::filesystem::path ManifestManager::ManifestDataPath() {
    return Paths::DataFolder() / ManifestFileName;
}

} // namespace glimmer
