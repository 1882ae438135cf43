/*
 * Decodes UTF-8 into UTF-16 units or whole code points, works on those, and encodes the result
 * back to UTF-8. Lengths, substrings, single letters and white space go by unit, while case
 * changes of whole texts go by code point, so a surrogate pair is mapped as one character.
 * Trimming by given characters, splitting, joining and replacing work on the bytes without
 * decoding.
 */
#include "common/Text.h"

#include "engine/text/Unicode.h"

#include <fmt/format.h>

#include <algorithm>

namespace glimmer {
namespace {

// The map gives one code point for each one it gets, so their number stays the same, though the
// number of bytes may not.
std::string MapCodePoints(std::string_view text, char32_t (*map)(char32_t)) {
    std::u32string codePoints = ToCodePoints(text);
    std::ranges::transform(codePoints, codePoints.begin(), map);
    return ToUtf8(codePoints);
}

} // namespace

std::u16string ToUtf16(std::string_view text) {
    return Unicode::DecodeToUtf16(text);
}

std::string ToUtf8(std::u16string_view text) {
    return Unicode::EncodeUtf8(text);
}

std::string ToUtf8(char16_t unit) {
    return ToUtf8(std::u16string_view(&unit, 1));
}

std::u32string ToCodePoints(std::string_view text) {
    return Unicode::DecodeToCodePoints(text);
}

std::string ToUtf8(std::u32string_view codePoints) {
    return Unicode::EncodeUtf8(codePoints);
}

int Utf16Length(std::string_view text) {
    return static_cast<int>(ToUtf16(text).size());
}

std::string Utf16Substring(std::string_view text, size_t start, size_t length) {
    const std::u16string units = ToUtf16(text);
    // substr throws when it starts past the end, hence the clamp: start 9 in "hello" becomes 5 and
    // gives an empty text. A length that is too long needs no clamp, as substr cuts it itself.
    return ToUtf8(std::u16string_view(units).substr(std::min(start, units.size()), length));
}

std::vector<std::string> SplitLetters(std::string_view word) {
    std::vector<std::string> letters;
    for (const char16_t unit : ToUtf16(word)) {
        letters.push_back(ToUtf8(unit));
    }
    return letters;
}

char16_t ToUpper(char16_t unit) {
    return static_cast<char16_t>(Unicode::ToUpper(unit));
}

char16_t ToLower(char16_t unit) {
    return static_cast<char16_t>(Unicode::ToLower(unit));
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, Unicode::ToUpper);
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, Unicode::ToLower);
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return ToUpper(left) == ToUpper(right);
}

bool IsLetter(char16_t unit) {
    return Unicode::Classify(unit) == Unicode::Class::Letter;
}

bool IsWhiteSpace(char16_t unit) {
    return Unicode::IsWhiteSpace(unit);
}

bool IsBlank(std::string_view text) {
    return std::ranges::all_of(ToUtf16(text), IsWhiteSpace);
}

std::string Trim(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    const auto first = std::find_if_not(units.begin(), units.end(), IsWhiteSpace);
    // The backward search stops at `first`. In a text that is all white space `first` is the end,
    // so `last` is the end too and the view is empty; without that bound `last` would land before
    // `first`.
    const auto last = std::find_if_not(units.rbegin(), std::reverse_iterator(first), IsWhiteSpace).base();
    return ToUtf8(std::u16string_view(first, last));
}

std::string Trim(std::string_view text, std::string_view characters) {
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) {
        return {};
    }
    // This search cannot fail, because `first` has already found a byte to keep. For "--ab-" and
    // "-", first is 2 and the last is 3, so the length is 2.
    return std::string(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last separator is a piece even when it is empty: "a," gives "a" and "", and
    // an empty text gives one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever, so it leaves the text as it is. Replacements
    // are not searched again: "aa" to "a" turns "aaa" into "aa".
    for (size_t at = text.find(from); at != std::string_view::npos && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

} // namespace glimmer
