/*
 * Builds the names under which the content server keeps its files, and fetches a body by URL.
 * Manifest names put the platform before the version, game data names the version before the
 * platform.
 */
#include "content/delivery/ContentHost.h"

#include "base/ServiceLocator.h"
#include "common/ApplicationVersion.h"
#include "common/http/HttpRequestManager.h"

#include <fmt/format.h>

namespace glimmer::ContentHost {

std::string ManifestPath(std::string_view environment, std::string_view platform,
                         const game::ApplicationVersion& version) {
    return fmt::format("Manifests/{}/manifest-{}-{}.bytes", environment, platform, ToVersionString(version));
}

std::string GameDataFileName(std::string_view platform, const game::ApplicationVersion& version) {
    return fmt::format("GameData-{}-{}.bin", ToVersionString(version), platform);
}

Task<std::optional<std::string>> Download(std::string url) {
    auto response = co_await ServiceLocator::Requests->Get(std::move(url), {.BinaryResponse = true});
    // A successful answer with an empty body still counts as a result, so callers check for
    // emptiness themselves.
    if (!response.Success) {
        co_return std::nullopt;
    }
    co_return std::move(response.Bytes);
}

} // namespace glimmer::ContentHost
