#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::Paths {

/// Where the game keeps its files: glimmerhop/ in the XDG data folder unless set otherwise. It exists once asked for.
std::filesystem::path DataFolder();
void SetDataFolder(std::filesystem::path folder);

/// The root of the source tree and of this preset's build tree, which hold config/ and the content pack.
std::filesystem::path ProjectFolder();
std::filesystem::path BuildFolder();

/// The packaged assets: those in assets/, then those that the build makes.
std::vector<std::filesystem::path> AssetFolders();

/// Lets a test package assets of its own, which are searched first. An empty path takes them away again.
void SetExtraAssetFolder(std::filesystem::path folder);

/// The packaged file at a relative path. Names come from servers and other players too, so anything that could lead
/// elsewhere ("..", an absolute path, a URL) finds nothing.
std::optional<std::filesystem::path> FindAsset(std::string_view path);
std::optional<std::string> ReadAsset(std::string_view path);

} // namespace glimmer::Paths
