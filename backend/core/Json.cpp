/*
 * Reads JSON from files and from callers, and fails differently for each: a file that can't be
 * read throws a runtime error, while bad caller input becomes a Refusal with BadRequest.
 * ParseRequestObject checks the shape of the whole body, and Fields then checks each value as it
 * is read. The getters build on Find, which treats null as missing, and on List for arrays. Fields
 * only points into the parsed Json, so that must stay alive and unmoved while readers of it are in
 * use.
 */
#include "backend/core/Json.h"

#include "backend/core/Refusal.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>

namespace glimmer::backend {
namespace {

constexpr int MaxDepth = 16;

void RequireValid(bool isValid, const char* key) {
    if (!isValid) {
        throw Refusal(ErrorCode::BadRequest, std::string("Bad value for ") + key);
    }
}

// Refuses fractions, even 5.0, and whole numbers beyond the signed range: 9223372036854775808
// parses as unsigned and would turn negative in the conversion below.
std::int64_t ToInteger(const Json& value, const char* key) {
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    RequireValid(value.is_number_integer(), key);
    RequireValid(!value.is_number_unsigned() || value.get<std::uint64_t>() <= largest, key);
    return value.get<std::int64_t>();
}

std::string TextOf(const Json& value, const char* key, std::size_t maxBytes) {
    RequireValid(value.is_string() && value.get_ref<const std::string&>().size() <= maxBytes, key);
    return value.get<std::string>();
}

} // namespace

Json TakeTranslation(Json& item, std::string_view language) {
    if (!item.is_object() || !item.contains("Translations")) {
        return nullptr;
    }
    // The block leaves the item before its form is checked, so an item whose block is not an
    // object loses it too, though null is returned.
    const Json translations = std::move(item["Translations"]);
    item.erase("Translations");
    if (!translations.is_object()) {
        return nullptr;
    }
    const auto lowered = [](std::string_view text) {
        std::string name(text);
        std::ranges::transform(name, name.begin(), [](unsigned char letter) {
            return letter == '_' ? '-' : static_cast<char>(std::tolower(letter));
        });
        return name;
    };
    const std::string asked = lowered(language);
    // The full name is tried against all keys before its first part: "fr_CA" becomes "fr-ca", then
    // "fr", so a regional translation wins over the general one. Without a hyphen, find gives npos
    // and both names are the same.
    for (const std::string& name : {asked, asked.substr(0, asked.find('-'))}) {
        for (const auto& [key, texts] : translations.items()) {
            if (lowered(key) == name && texts.is_object()) {
                return texts;
            }
        }
    }
    return nullptr;
}

Json Translated(Json item, std::string_view language) {
    if (const Json texts = TakeTranslation(item, language); !texts.is_null()) {
        // A merge patch goes into nested objects key by key, replaces arrays whole, and removes a
        // key whose translated value is null.
        item.merge_patch(texts);
    }
    return item;
}

Json ReadJsonFile(const std::filesystem::path& file) {
    try {
        // A file that can't be opened reads as empty input, which is a parse error, so it too ends
        // in the catch below.
        return Json::parse(std::ifstream(file));
    } catch (const Json::exception& error) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + error.what());
    }
}

Json ParseRequestObject(std::string_view text) {
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        Require(depth <= MaxDepth, ErrorCode::BadRequest, "The body is nested too deeply");
        return true;
    };
    // The parser takes a NUL for the end of the text, after which anything would pass; JSON holds none outside a
    // string, and a string holds it escaped.
    Require(text.find('\0') == std::string_view::npos, ErrorCode::BadRequest, "The body is not a JSON object");
    // Malformed text yields a discarded value, which is no object and so fails the next check. The
    // depth refusal still passes through, since the callback throws it itself.
    Json parsed = Json::parse(text, limitDepth, /*allow_exceptions=*/false);
    Require(parsed.is_object(), ErrorCode::BadRequest, "The body is not a JSON object");
    return parsed;
}

const Json* Fields::Find(const char* key) const {
    const auto found = _object->find(key);
    return found == _object->end() || found->is_null() ? nullptr : &*found;
}

bool Fields::Flag(const char* key) const {
    const Json* value = Find(key);
    RequireValid(!value || value->is_boolean(), key);
    return value && value->get<bool>();
}

std::int64_t Fields::Integer(const char* key) const {
    const Json* value = Find(key);
    return value ? ToInteger(*value, key) : 0;
}

// A missing key counts as 0 here, so it passes only if the range includes 0: with 1 to 10 the key
// is in effect required.
std::int64_t Fields::Integer(const char* key, std::int64_t min, std::int64_t max) const {
    const std::int64_t value = Integer(key);
    RequireValid(value >= min && value <= max, key);
    return value;
}

std::string Fields::Text(const char* key, std::size_t maxBytes) const {
    const Json* value = Find(key);
    if (!value) {
        return {};
    }
    return TextOf(*value, key, maxBytes);
}

std::string Fields::RequiredText(const char* key, std::size_t maxBytes) const {
    std::string text = Text(key, maxBytes);
    RequireValid(!text.empty(), key);
    return text;
}

Fields Fields::Object(const char* key) const {
    // Static because the returned reader keeps a pointer to it; a local object would be gone by
    // the first read.
    static const Json empty = Json::object();
    const Json* value = Find(key);
    RequireValid(!value || value->is_object(), key);
    return Fields(value ? *value : empty);
}

const Json& Fields::List(const char* key) const {
    static const Json empty = Json::array();
    const Json* value = Find(key);
    RequireValid(!value || (value->is_array() && value->size() <= MaxListLength), key);
    return value ? *value : empty;
}

// The readers point at the elements inside the body, not at copies. A null element is refused,
// unlike a null list, which reads as empty.
std::vector<Fields> Fields::Objects(const char* key) const {
    std::vector<Fields> objects;
    for (const Json& element : List(key)) {
        RequireValid(element.is_object(), key);
        objects.emplace_back(element);
    }
    return objects;
}

std::vector<std::int64_t> Fields::Integers(const char* key) const {
    std::vector<std::int64_t> integers;
    for (const Json& element : List(key)) {
        integers.push_back(ToInteger(element, key));
    }
    return integers;
}

// The byte limit holds for each text alone, while List bounds how many there are.
std::vector<std::string> Fields::Texts(const char* key, std::size_t maxBytes) const {
    std::vector<std::string> texts;
    for (const Json& element : List(key)) {
        texts.push_back(TextOf(element, key, maxBytes));
    }
    return texts;
}

} // namespace glimmer::backend
