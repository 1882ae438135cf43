#pragma once

#include "common/ApplicationVersion.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/discovery.pb.h"
#include "schema/manifest.pb.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

struct LoadManifestFileResult {
    bool Succeeded = false;
    game::ApplicationVersion RequiredVersion;
    /// What was on the device before any download.
    std::optional<game::ApplicationVersion> LoadedVersion;
};

/// The part of the configuration that is meant for the platform of this build.
inline const game::ApplicationConfiguration& PlatformConfiguration(const game::GlobalConfiguration& configuration) {
    return configuration.android();
}

/// Knows which version of each downloadable content file this app needs, and brings such files to the device.
/// Errors of the file system fault the tasks.
class ManifestManager final : public Object {
public:
    static constexpr std::string_view ManifestFileName = "ContentManifest.proto.bin";

    using UrlFromVersion = std::function<std::string(const game::ApplicationVersion&)>;

    /// Loads the manifest that the app's version requires, from the cache or else from the content server.
    Task<bool> Init(game::GlobalConfiguration configuration, game::ApplicationVersion appVersion);

    /// Downloads the file unless the version recorded beside it is the one that the registry's manifest requires.
    /// The old file stays until its successor has arrived whole.
    static Task<LoadManifestFileResult> LoadFileDefinedInManifest(std::string manifestAssetName,
                                                                  std::filesystem::path versionFilePath,
                                                                  std::filesystem::path dataFilePath,
                                                                  UrlFromVersion generateUrlPathFromVersion,
                                                                  bool force = false);
    /// As `LoadFileDefinedInManifest`, by this manifest rather than the registry's.
    Task<LoadManifestFileResult> LoadFile(std::string manifestAssetName, std::filesystem::path versionFilePath,
                                          std::filesystem::path dataFilePath, UrlFromVersion generateUrlPathFromVersion,
                                          bool force = false) const;

    /// The manifest version that the platform's configuration asks of an app version.
    static game::ApplicationVersion DeriveRequiredVersion(const game::ApplicationConfiguration& platform,
                                                          const game::ApplicationVersion& appVersion);

    /// By the asset's name without a leading "/". Null for an unknown name.
    const game::AssetManifestDetails* GetVersionDetails(std::string_view assetName) const;
    std::optional<std::string> GetRequiredVersion(std::string_view assetName) const;

    const std::optional<game::AssetManifest>& LoadedManifest() const { return _loadedManifest; }
    const game::ApplicationVersion& RequiredVersion() const { return _requiredVersion; }
    const std::optional<game::ApplicationVersion>& LoadedVersion() const { return _loadedVersion; }
    std::string LoadedVersionString() const;
    static std::filesystem::path ManifestDataPath();

private:
    bool LoadCachedManifest();
    Task<bool> DownloadManifest(std::string url);
    void PrepareManifest(game::AssetManifest manifest);

    game::ApplicationVersion _requiredVersion;
    std::optional<game::ApplicationVersion> _loadedVersion;
    std::optional<game::AssetManifest> _loadedManifest;
    std::map<std::string, game::AssetManifestDetails, std::less<>> _loadedDetails;
};

} // namespace glimmer
