#pragma once

#include "base/localization/LocalizationSheet.h"

namespace glimmer {

/// The packaged localization_settings.json. The game reads `SupportedLocs`; the rest is for translation tools.
struct LocalizationConfiguration {
    static LocalizationConfiguration Load();
    /// A text that is no JSON object is logged, and gives a configuration with everything empty or off.
    static LocalizationConfiguration Parse(std::string_view text);

    std::string ProjectId;
    bool AutoUploadGameStrings = false;
    bool AutoPurchase = false;
    bool Enabled = false;
    bool AutoUploadStorePresence = false;
    std::string PrimaryLoc;
    bool DoPsuedoLoc = false;
    std::vector<std::string> SupportedLocs;
};

} // namespace glimmer
