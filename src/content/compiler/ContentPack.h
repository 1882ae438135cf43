#pragma once

#include "common/ApplicationVersion.h"
#include "schema/templates.pb.h"

#include <filesystem>
#include <string>
#include <vector>

/// The files of the content server: the manifest, the game data and the texts of each language.
namespace glimmer::ContentPack {

/// The file at the pack's root that holds the manifest's version, for discovery to announce.
inline constexpr std::string_view VersionFileName = "ManifestVersion.txt";

/// Makes the folder hold this pack and no other, under the paths that a client of the environment asks for, and gives
/// the manifest's version. Every file's version is a digest of what it holds: a change reaches every device, and what
/// did not change is not downloaded again.
game::ApplicationVersion Write(const game::ContentSet& content, const std::vector<game::LocalizationSet>& texts,
                               const std::string& environment, const std::filesystem::path& folder);

/// The game data of the pack in the folder. Throws when there is none.
std::filesystem::path FindGameData(const std::filesystem::path& folder);

} // namespace glimmer::ContentPack
