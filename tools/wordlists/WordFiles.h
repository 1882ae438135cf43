#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lexiweft {
template <typename TPayload>
class Dawg;
}

/// Word lists and dictionaries as files. Every failure throws an error of one line that names the file.
namespace glimmer::wordlists {

using Word = std::u16string;
using WordView = std::u16string_view;
using Words = std::vector<Word>;

/// The lines of a UTF-8 file as they stand, without the empty ones and the byte-order mark.
Words ReadLines(const std::filesystem::path& path);
void WriteLines(const std::filesystem::path& path, std::span<const Word> lines);

Lexiweft::Dawg<bool> ReadDictionary(const std::filesystem::path& path);
void WriteDictionary(const std::filesystem::path& path, std::span<const Word> words);

/// The non-empty pieces of the text between any of the separators.
std::vector<WordView> Split(WordView text, WordView separators = u" \t");

} // namespace glimmer::wordlists
