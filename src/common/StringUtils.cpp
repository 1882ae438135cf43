/*
 * Stateless helpers that cut, compare, tag, join, encode and reverse text, and print records for
 * reading. Text comes in and goes out as UTF-8, but truncation and edit distance count UTF-16
 * units, while the emoji and grapheme functions walk code points. The two truncating functions
 * share PlanCut, ObjectToString gets its values from FieldText, and both reversals rest on
 * GraphemeClusters.
 */
#include "common/StringUtils.h"

#include "common/Text.h"
#include "engine/text/Unicode.h"

#include <fmt/format.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace glimmer {
namespace {

/// How much of a text a cut to `maxLen` keeps, and the message for which there is room beside it.
struct Cut {
    // Counted in UTF-16 units, not bytes.
    size_t Keep;
    std::string Message;
};

Cut PlanCut(int maxLen, std::string_view message) {
    const int limit = std::max(maxLen, 0);
    // For a limit of 10 and the message "..." this keeps 7 units. For a limit of 3 nothing would
    // be left beside the message, so the message is dropped and 3 units of text are kept. A
    // negative limit counts as 0.
    const int keep = limit - Utf16Length(message);
    return keep > 0 ? Cut{static_cast<size_t>(keep), std::string(message)} : Cut{static_cast<size_t>(limit), ""};
}

// Gives a field's value on one line, with repeated fields as a bracketed list.
std::string FieldText(const google::protobuf::Message& object, const google::protobuf::FieldDescriptor* field) {
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    const auto valueAt = [&](int index) {
        std::string text;
        printer.PrintFieldValueToString(object, field, index, &text);
        return Trim(text);
    };

    const auto* reflection = object.GetReflection();
    if (!field->is_repeated()) {
        // A single string is returned raw, while strings in a list go through the printer and come
        // out quoted and escaped. The printer expects index -1 for a field that is not repeated.
        return field->type() == field->TYPE_STRING ? reflection->GetString(object, field) : valueAt(-1);
    }
    std::vector<std::string> values;
    for (int index = 0; index < reflection->FieldSize(object, field); ++index) {
        values.push_back(valueAt(index));
    }
    return "[" + Join(values, ", ") + "]";
}

} // namespace

namespace StringUtils {

std::string TruncateString(std::string_view text, int maxLen, std::string_view truncateMessage) {
    if (Utf16Length(text) <= maxLen) {
        return std::string(text);
    }
    const Cut cut = PlanCut(maxLen, truncateMessage);
    return Utf16Substring(text, 0, cut.Keep) + cut.Message;
}

std::string TruncateStringMiddle(std::string_view text, int maxLen, std::string_view truncateMessage) {
    if (Utf16Length(text) <= maxLen) {
        return std::string(text);
    }
    const Cut cut = PlanCut(maxLen, truncateMessage);
    // The message stands for what was cut: what follows it is the text's end, as a reader takes it to be.
    const size_t half = cut.Keep / 2;
    // An odd Keep loses a unit: with 7 to keep, 3 come from each end, and a message of 3 gives 9
    // units for a limit of 10.
    return Utf16Substring(text, 0, half) + cut.Message +
           Utf16Substring(text, static_cast<size_t>(Utf16Length(text)) - half, half);
}

// Keeps a single row of the usual table: row[j] is the distance from the part of s read so far to
// the first j units of t. Before any of s is read that is j insertions, hence the initial 0, 1, 2
// and so on. For "ab" and "b" the row goes from 0, 1 to 1, 1 and then 2, 1, so the distance is 1.
int LevenshteinDistance(std::string_view s, std::string_view t) {
    const std::u16string target = ToUtf16(t);
    std::vector<int> row(target.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char16_t unit : ToUtf16(s)) {
        int diagonal = row[0]++;
        for (size_t j = 1; j < row.size(); ++j) {
            const int substitution = diagonal + (unit == target[j - 1] ? 0 : 1);
            // Saves the old value before the next line overwrites it, as the following column
            // needs it for its substitution.
            diagonal = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, substitution});
        }
    }
    return row.back();
}

std::string WrapWithRichTextBoldTag(std::string_view body) {
    return fmt::format("<b>{}</b>", body);
}

std::string WrapWithRichTextItalicsTag(std::string_view body) {
    return fmt::format("<i>{}</i>", body);
}

std::string WrapWithRichTextColorTag(std::string_view body, std::string_view color) {
    return fmt::format("<color={}>{}</color>", color, body);
}

std::string WrapWithRichTextSizeTag(std::string_view body, int size) {
    return fmt::format("<size={}>{}</size>", size, body);
}

std::string UriCombine(const std::vector<std::string>& parts) {
    std::string uri;
    for (const std::string& part : parts) {
        // A slash is added only once there is something before it, so blank parts at the front
        // leave none: "", "a/" and "/b" give "a/b".
        uri = (IsBlank(uri) ? "" : uri + "/") + Trim(part, "/");
    }
    return uri;
}

std::string ScrubJsonString(std::string_view rawJson) {
    return ReplaceSmartQuotes(rawJson);
}

// Lists every declared field, set or not, in the order of declaration. The separator follows the
// last field too.
std::string ObjectToString(const google::protobuf::Message& object, std::string_view separator) {
    std::string text;
    const auto* descriptor = object.GetDescriptor();
    for (int index = 0; index < descriptor->field_count(); ++index) {
        const auto* field = descriptor->field(index);
        text += fmt::format("{}={}{}", field->name(), FieldText(object, field), separator);
    }
    return text;
}

std::string PreparePossibleEmojiText(std::string_view value) {
    constexpr char32_t EmojiSelector = 0xFE0F;
    std::u32string prepared;
    bool followsSymbol = false;
    for (const char32_t character : ToCodePoints(value)) {
        // Drops the selector after a symbol between U+0080 and U+FFFF, so U+2764 U+FE0F becomes
        // U+2764 alone. After an ASCII character or one above U+FFFF it stays.
        const bool dropped = followsSymbol && character == EmojiSelector;
        if (!dropped) {
            prepared += character;
        }
        followsSymbol = !dropped && character >= 0x80 && character <= 0xFFFF;
    }
    return ToUtf8(prepared);
}

} // namespace StringUtils

std::string FirstCharToUpper(std::string_view input) {
    std::u16string units = ToUtf16(input);
    if (!units.empty()) {
        units.front() = ToUpper(units.front());
    }
    return ToUtf8(units);
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for every three bytes begun, so 4 bytes take 8. EVP_EncodeBlock also writes
    // a closing NUL, which falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::string Base64Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char digit) { return std::string_view(" \t\r\n").find(digit) != std::string_view::npos; });
    // Counts from the first equals sign to the end, or 0 if there is none. "QQ==" gives 2; in
    // "QQ=Q" the count is also 2, but the text does not end in two signs and is refused.
    const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    const bool paddedWell = padding <= 2 && digits.ends_with(std::string(padding, '='));

    std::string bytes(digits.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(digits.data()), static_cast<int>(digits.size()));
    // A decoding error returns -1, which never equals the buffer's size.
    if (!paddedWell || digits.size() % 4 != 0 || length != std::ssize(bytes)) {
        throw std::invalid_argument("The text is not valid base64");
    }
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3 bytes, of which 1 is real.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ReplaceSmartQuotes(std::string_view text) {
    const std::string straightDoubles = ReplaceAll(ReplaceAll(text, "“", "\""), "”", "\"");
    return ReplaceAll(ReplaceAll(straightDoubles, "‘", "'"), "’", "'");
}

std::vector<std::string> GraphemeClusters(std::string_view text) {
    std::vector<std::string> clusters;
    bool hasBase = false;
    for (const char32_t character : ToCodePoints(text)) {
        const Unicode::Class kind = Unicode::Classify(character);
        const bool isMark = kind == Unicode::Class::CombiningMark;
        // A mark joins the current cluster only if that began with a graphic character. A letter
        // with two marks is one cluster; two marks with no base before them are two.
        if (!isMark || !hasBase) {
            clusters.emplace_back();
            hasBase = !isMark && kind != Unicode::Class::NonGraphic;
        }
        clusters.back() += ToUtf8(std::u32string_view(&character, 1));
    }
    return clusters;
}

// Reversing whole clusters keeps each mark behind its own letter, where reversing code points
// would move it to a neighbour.
std::string ReverseGraphemeClusters(std::string_view text) {
    std::vector<std::string> clusters = GraphemeClusters(text);
    std::ranges::reverse(clusters);
    return Join(clusters, "");
}

std::string Reverse(std::string_view text) {
    return ReverseGraphemeClusters(text);
}

} // namespace glimmer
