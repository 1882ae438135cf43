#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::backend {

using Json = nlohmann::json;

/// Reads one of the backend's own files; throws, naming the file, when it is missing or malformed.
Json ReadJsonFile(const std::filesystem::path& file);

/// Parses a JSON object that a caller sent, refusing anything else and anything nested too deeply.
Json ParseRequestObject(std::string_view text);

/// The backend's configured texts are written in English, and an item may carry those of other languages in a block
/// "Translations": {"fr": {"Description": ...}}. This takes the block out of the item and gives the texts for the
/// language that a client asks in, or null. The language is named as clients name it: "fr", "FR", "fr-CA" and "fr_FR"
/// all find "fr".
Json TakeTranslation(Json& item, std::string_view language);
/// The item in the language: the texts of its translation replace the English ones, and the block is gone.
Json Translated(Json item, std::string_view language);

/// Checked reads of an object that a caller sent. A key that is missing or null gives the empty value;
/// one of the wrong type or size refuses the request.
class Fields {
public:
    static constexpr std::size_t DefaultMaxBytes = 2048;
    static constexpr std::size_t MaxListLength = 1000;

    /// The object must outlive the reader.
    explicit Fields(const Json& object) : _object(&object) {}

    bool Has(const char* key) const { return Find(key) != nullptr; }
    bool Flag(const char* key) const;
    std::int64_t Integer(const char* key) const;
    std::int64_t Integer(const char* key, std::int64_t min, std::int64_t max) const;
    std::string Text(const char* key, std::size_t maxBytes = DefaultMaxBytes) const;
    std::string RequiredText(const char* key, std::size_t maxBytes = DefaultMaxBytes) const;
    Fields Object(const char* key) const;
    std::vector<Fields> Objects(const char* key) const;
    std::vector<std::int64_t> Integers(const char* key) const;
    std::vector<std::string> Texts(const char* key, std::size_t maxBytes = DefaultMaxBytes) const;
    const Json& Raw() const { return *_object; }

private:
    const Json* Find(const char* key) const;
    const Json& List(const char* key) const;

    const Json* _object;
};

} // namespace glimmer::backend
