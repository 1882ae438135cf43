#pragma once

#include "schema/values.pb.h"

#include <filesystem>
#include <vector>

/// Texts are authored beside the content of their feature, in files named for their locale ("en-US.texts"):
///
///     # A comment.
///     [General]
///     greeting=Hi {name}!
namespace glimmer {

/// One set for each of the game's languages, English first. English fills the gaps of the others.
///
/// Throws `std::runtime_error`, naming the file and the line, for a malformed line, an unknown sheet or locale, a key
/// with two different texts, and a translation without an English text or with other placeholders than it.
std::vector<game::LocalizationSet> CompileTexts(const std::filesystem::path& contentFolder);

bool HasText(const game::LocalizationSet& set, const game::LocalizationKey& key);

/// Writes the sheets that are packaged with the app, for use before the download and when it fails.
void WriteBakedSheets(const game::LocalizationSet& set, const std::filesystem::path& assetFolder);

} // namespace glimmer
