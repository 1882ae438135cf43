/*
 * Holds the preferences as one JSON object in memory, read from disk on first use and written back
 * by Save only after an edit. Reads go through Values, and edits through EditValues, which also
 * marks the object as changed. The object and its two flags are plain globals without a lock, so
 * calls must not overlap between threads.
 */
#include "engine/core/Preferences.h"

#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/internal/Phases.h"

#include <QSaveFile>
#include <nlohmann/json.hpp>

#include <fstream>

namespace glimmer {
namespace {

using nlohmann::json;

constexpr Logger Log{"Preferences"};

std::optional<json> loaded;
bool changed = false;
bool damaged = false;

std::filesystem::path File() {
    return Paths::DataFolder() / "preferences.json";
}

// Does not follow a symbolic link, so a dangling one still counts as present.
bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

/// Nothing when the file cannot be read or holds no object.
std::optional<json> ReadStored() {
    try {
        std::ifstream stream(File(), std::ios::binary);
        // With exceptions off, malformed or empty text parses to a discarded value, which is no
        // object.
        if (json stored = json::parse(stream, nullptr, /*allow_exceptions=*/false); stored.is_object()) {
            return stored;
        }
    } catch (const std::exception& error) {
        // A folder in the file's place fails the read rather than the parse.
        Log.Warn("Could not read the preferences: {}", error.what());
    }
    return std::nullopt;
}

/// Moves the unreadable file to a name that nothing overwrites, so that the next save can write the file again.
void SetAside(const std::filesystem::path& file) {
    for (int number = 1;; ++number) {
        const std::filesystem::path aside = file.string() + ".unreadable-" + std::to_string(number);
        // With .unreadable-1 and .unreadable-2 taken, the file becomes .unreadable-3.
        if (!Exists(aside)) {
            std::filesystem::rename(file, aside);
            Log.Warn("Kept the unreadable preferences as {}, and began them anew", aside.string());
            return;
        }
    }
}

json& Values() {
    if (!loaded) {
        // A missing file is a normal first run: it gives an empty object and leaves `damaged`
        // false.
        std::optional<json> stored = Exists(File()) ? ReadStored() : json::object();
        damaged = !stored;
        if (!stored) {
            try {
                SetAside(File());
            } catch (const std::exception& error) {
                Log.Warn("Could not set the unreadable preferences aside: {}", error.what());
            }
        }
        loaded = stored.value_or(json::object());
    }
    return *loaded;
}

json& EditValues() {
    changed = true;
    return Values();
}

// The type is checked before the conversion, since get would turn a stored 2.5 into the int 2 and
// would throw for a number read as a string.
template <class T>
T Read(std::string_view key, bool (json::*hasType)() const noexcept, T fallback) {
    const auto found = Values().find(key);
    return found != Values().end() && ((*found).*hasType)() ? found->get<T>() : fallback;
}

} // namespace

bool Preferences::HasKey(std::string_view key) {
    return Values().contains(key);
}

int Preferences::GetInt(std::string_view key, int fallback) {
    // Also true for unsigned numbers, which is how the parser stores a non-negative integer read
    // from the file.
    return Read(key, &json::is_number_integer, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Read(key, &json::is_number_float, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Read(key, &json::is_string, std::string(fallback));
}

void Preferences::SetInt(std::string_view key, int value) {
    EditValues()[std::string(key)] = value;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // A whole value such as 2 is written as 2.0, so it is still a float after a reload.
    EditValues()[std::string(key)] = value;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    EditValues()[std::string(key)] = value;
}

void Preferences::DeleteKey(std::string_view key) {
    EditValues().erase(std::string(key));
}

void Preferences::Save() {
    if (!changed) {
        return;
    }
    // Invalid UTF-8 in a string is replaced, where the default handler would throw.
    const std::string text = Values().dump(2, ' ', false, json::error_handler_t::replace);
    QSaveFile file(QString::fromStdString(File()));
    // QSaveFile replaces the old file only on commit, so a failed write leaves it intact.
    // `changed` then stays set, and the next Save tries again.
    if (file.open(QIODevice::WriteOnly) && file.write(text.c_str()) >= 0 && file.commit()) {
        changed = false;
    } else {
        Log.Warn("Could not save the preferences: {}", file.errorString().toStdString());
    }
}

bool Preferences::WereDamaged() {
    // Forces the load, which is what sets the flag.
    Values();
    return damaged;
}

// Unsaved edits are dropped, and the next access reads the file again.
void phases::ForgetPreferences() {
    loaded.reset();
    changed = false;
    damaged = false;
}

} // namespace glimmer
