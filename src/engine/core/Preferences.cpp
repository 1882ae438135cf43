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

std::filesystem::path File() {
    return Paths::DataFolder() / "preferences.json";
}

json& Values() {
    if (!loaded) {
        json stored = json::parse(std::ifstream(File()), nullptr, /*allow_exceptions=*/false);
        loaded = stored.is_object() ? std::move(stored) : json::object();
    }
    return *loaded;
}

json& EditValues() {
    changed = true;
    return Values();
}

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
    const std::string text = Values().dump(2, ' ', false, json::error_handler_t::replace);
    QSaveFile file(QString::fromStdString(File()));
    if (file.open(QIODevice::WriteOnly) && file.write(text.c_str()) >= 0 && file.commit()) {
        changed = false;
    } else {
        Log.Warn("Could not save the preferences: {}", file.errorString().toStdString());
    }
}

void phases::ForgetPreferences() {
    loaded.reset();
    changed = false;
}

} // namespace glimmer
