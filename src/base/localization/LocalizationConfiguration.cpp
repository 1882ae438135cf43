/*
 * Reads the packaged settings and turns them into a configuration, one value at a time, so that an
 * absent setting takes its default rather than spoiling the rest.
 */
#include "base/localization/LocalizationConfiguration.h"

#include "common/Json.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalizationConfiguration"};

// A null list gives an empty result, and elements that are not strings are skipped: ["fr", 3,
// "es"] gives "fr" and "es".
std::vector<std::string> TextsOf(const Json* list) {
    std::vector<std::string> texts;
    if (list) {
        for (const Json& element : *list) {
            if (element.is_string()) {
                texts.push_back(element.get<std::string>());
            }
        }
    }
    return texts;
}

} // namespace

LocalizationConfiguration LocalizationConfiguration::Load() {
    // A missing asset is parsed as an empty text, so it ends in the same logged error and default
    // configuration as a malformed one.
    return Parse(Paths::ReadAsset("localization_settings.json").value_or(""));
}

LocalizationConfiguration LocalizationConfiguration::Parse(std::string_view text) {
    const auto settings = TryParseJson(text);
    if (!settings || !settings->is_object()) {
        Log.Error("Top level localization settings was not a dictionary");
        return {};
    }
    // Read ahead of the rest because `Enabled` depends on it: without a project the result is off,
    // even where the settings say true.
    const std::string projectId = SafeGetString(*settings, "ProjectId");
    return {.ProjectId = projectId,
            .AutoUploadGameStrings = SafeGetBool(*settings, "AutoUploadGameStrings"),
            .AutoPurchase = SafeGetBool(*settings, "AutoPurchase"),
            .Enabled = !projectId.empty() && SafeGetBool(*settings, "Enabled", true),
            .AutoUploadStorePresence = SafeGetBool(*settings, "AutoUploadStorePresence"),
            .PrimaryLoc = SafeGetString(*settings, "PrimaryLoc", PrimaryLocale),
            .DoPsuedoLoc = SafeGetBool(*settings, "DoPsuedoLoc"),
            .SupportedLocs = TextsOf(SafeGetList(*settings, "SupportedLocs"))};
}

} // namespace glimmer
