#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}

// Lengths and distances count UTF-16 code units. Durations and ordinals are in base/TimeFormat.h.

namespace glimmer {

namespace StringUtils {

/// Cuts a longer text to `maxLen`, ending it with the message if there is room for more than that.
std::string TruncateString(std::string_view text, int maxLen, std::string_view truncateMessage);

/// Cuts a longer text to at most `maxLen`, keeping its beginning and its end around the message: "ABC...XYZ" for the
/// alphabet.
std::string TruncateStringMiddle(std::string_view text, int maxLen, std::string_view truncateMessage);

int LevenshteinDistance(std::string_view s, std::string_view t);

std::string WrapWithRichTextBoldTag(std::string_view body);
std::string WrapWithRichTextItalicsTag(std::string_view body);
std::string WrapWithRichTextColorTag(std::string_view body, std::string_view color);
std::string WrapWithRichTextSizeTag(std::string_view body, int size);

/// Joins the parts with one "/" each, whatever slashes they begin or end with.
std::string UriCombine(const std::vector<std::string>& parts);

/// Repairs JSON that was typed in an editor which curls quotes.
std::string ScrubJsonString(std::string_view rawJson);

/// "name=value" and the separator, for each field of the record.
std::string ObjectToString(const google::protobuf::Message& object, std::string_view separator);

/// Drops the selector that asks for the emoji form of a symbol, which a font would draw as a box.
std::string PreparePossibleEmojiText(std::string_view value);

} // namespace StringUtils

std::string FirstCharToUpper(std::string_view input);

bool IsValidEmail(std::string_view email);

std::string Base64Encode(std::string_view bytes);

/// Ignores white space. Throws std::invalid_argument for anything else that is not base64.
std::string Base64Decode(std::string_view text);

std::string ReplaceSmartQuotes(std::string_view text);

/// Each base character with the combining marks that follow it. Nothing else is joined, not even emoji sequences.
std::vector<std::string> GraphemeClusters(std::string_view text);

std::string ReverseGraphemeClusters(std::string_view text);

/// The same as ReverseGraphemeClusters.
std::string Reverse(std::string_view text);

} // namespace glimmer
