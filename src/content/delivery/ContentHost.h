#pragma once

#include "common/ApplicationVersion.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

/// How the content server names its files. The client asks for these names, and the pack tool writes them.
namespace ContentHost {

/// From the server's root.
std::string ManifestPath(std::string_view environment, std::string_view platform,
                         const game::ApplicationVersion& version);

/// Within the environment's asset path.
std::string GameDataFileName(std::string_view platform, const game::ApplicationVersion& version);

/// The body of a successful answer, asked for past any cache and with retries.
Task<std::optional<std::string>> Download(std::string url);

} // namespace ContentHost
} // namespace glimmer
