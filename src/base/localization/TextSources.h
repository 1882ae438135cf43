#pragma once

#include "base/localization/LocalizationSheet.h"

#include <filesystem>
#include <vector>

/// Texts are authored beside the content of their feature, in files named for their locale ("en-US.texts"):
///
///     # A comment.
///     [General]
///     greeting=Hi {name}!
namespace glimmer {

/// A text as a source file has it, with its key in the form that the data holds.
struct AuthoredText {
    LocalizationSheet::Enum Sheet;
    std::string Key;
    std::string Text;
    int Line = 0;
};

/// The texts of one file, in order. Throws `std::runtime_error`, naming the file and the line, for a malformed line or
/// an unknown sheet.
std::vector<AuthoredText> ReadTextFile(const std::filesystem::path& file);

/// One set for each of the game's languages, English first. English fills the gaps of the others.
///
/// Throws `std::runtime_error`, naming the file and the line, for a malformed line, an unknown sheet or locale, a key
/// with two different texts, and a translation without an English text or with other placeholders than it.
std::vector<game::LocalizationSet> CompileTexts(const std::filesystem::path& contentFolder);

bool HasText(const game::LocalizationSet& set, const game::LocalizationKey& key);

/// Writes the sheets that are packaged with the app, for use before the download and when it fails.
void WriteBakedSheets(const game::LocalizationSet& set, const std::filesystem::path& assetFolder);

} // namespace glimmer
