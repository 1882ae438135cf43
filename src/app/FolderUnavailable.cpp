/*
 * Shows why the data folder cannot be used, with texts taken from the baked files.
 * PresentFolderUnavailable keeps the reason in a variable of this unit, sets the source of texts
 * and then loads the scene, whose script reads both when it starts.
 */
#include "app/FolderUnavailable.h"

#include "base/localization/LocalizationPackage.h"
#include "common/LocaleUtils.h"
#include "engine/core/Application.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextSource.h"
#include "platform/Device.h"

#include <array>

namespace glimmer {
namespace {

constexpr std::string_view Sheet = "System";

// The scene is loaded by name, which leaves no way to hand the script an argument; the reason
// waits here for its Start.
DataFolderUnavailable::Reason shownReason = DataFolderUnavailable::Reason::InUse;

/// The start's own texts in the language, and in English where it has none.
Phrases SheetIn(const std::string& locale) {
    const std::array sheets{Sheet};
    const std::array locales{locale};
    LocalizationPackage package = GetLocPackageFromBakedFiles(sheets, locales);
    // The canonical texts go in first and the language's own replace them key by key, so a phrase
    // without a translation stays readable.
    Phrases phrases = package.CanonicalStrings[LocalizationSheet::System];
    if (const auto set = package.Locales.find(locale); set != package.Locales.end()) {
        if (const auto sheet = set->second.sheets().find(std::string(Sheet)); sheet != set->second.sheets().end()) {
            for (const auto& [key, text] : sheet->second.phrases()) {
                phrases[key] = text;
            }
        }
    }
    return phrases;
}

class FolderUnavailableScreen final : public Behaviour {
    void Start() override {
        const bool inUse = shownReason == DataFolderUnavailable::Reason::InUse;
        _title->SetText(TextSource::Find(inUse ? "System/folder_in_use_header" : "System/folder_read_only_header"));
        _body->SetText(TextSource::Find(inUse ? "System/folder_in_use_body" : "System/folder_read_only_body"));
    }

    Element<TextLabel> _title{this, "titleLabel"};
    Element<TextLabel> _body{this, "bodyText"};
    Tap _quit{this, "quitButton", [] { Application::Quit(); }};
};
GLIMMER_SCRIPT(FolderUnavailableScreen);

} // namespace

void PresentFolderUnavailable(DataFolderUnavailable::Reason why, const std::string& locale) {
    shownReason = why;
    // The lambda owns its phrases, as it is called after this function has returned.
    TextSource::Set([phrases = SheetIn(locale)](std::string_view sheetAndKey) {
        // "System/folder_in_use_body" is looked up as "folder_in_use_body". Without a slash, npos
        // + 1 wraps to 0 and the whole text is the key.
        const std::string_view key = sheetAndKey.substr(sheetAndKey.find('/') + 1);
        const auto found = phrases.find(key);
        return found == phrases.end() ? std::string() : found->second;
    });
    // Last, since Start needs the reason and the texts in place.
    Scene::Load("FolderUnavailable");
}

std::string DeviceLocale() {
    Device& device = Device::Current();
    return LocaleUtils::MapDeviceLocaleToOneSkyLocale(device.Language(), device.Region(), device.LanguageId());
}

} // namespace glimmer
