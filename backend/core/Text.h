#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glimmer::backend {

std::string Trimmed(std::string_view text);
/// The form in which names and addresses are compared: letter case is ignored, beyond ASCII too.
std::string Folded(std::string_view text);
/// The length as the client counts it, in UTF-16 units.
std::size_t Length(std::string_view text);
/// True when the whole text matches the regular expression.
bool Matches(std::string_view text, const char* pattern);
/// The combining marks that one character may carry: as many as any language writes on one letter. More draw up
/// through the lines above it.
constexpr int MaxMarksOnACharacter = 4;
/// Whether the text shows as what it is: it holds no control or format characters (zero-width spaces, direction
/// overrides), no fillers that draw as nothing, no character with more than `MaxMarksOnACharacter` marks, and at least
/// one letter, digit, symbol or punctuation mark.
bool IsPlainlyVisible(std::string_view text);
/// The text without the characters that `IsPlainlyVisible` refuses, and without the marks of a character past its
/// first `MaxMarksOnACharacter`.
std::string WithoutHidden(std::string_view text);
/// The form in which texts that look alike are equal: compatibility forms, accents, case, spacing and punctuation
/// are folded away, and letters of other scripts and digits that pass for Latin letters become those letters.
std::string LookAlikeFolded(std::string_view text);
/// Replaces the letters of each listed word with asterisks. Only whole words count, so innocent names pass.
std::string Censored(std::string_view text, const std::vector<std::string>& words);

} // namespace glimmer::backend
