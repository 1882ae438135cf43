/*
 * Looks a key up in a localization sheet and writes its text to a label; for authors it also goes
 * the other way, from the label's text to a new key. Awake reads the settings that Start needs.
 * CreateLoc works on sheets that it loads itself, and reports by a string that begins with SUCCESS
 * or FAIL.
 */
#include "ui/widgets/TextLabelLocalizer.h"

#include "base/localization/Loc.h"
#include "base/localization/LocalizationManager.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "ui/helpers/UIUtils.h"

namespace glimmer {

constexpr Logger Log{"TextLabelLocalizer"};

GLIMMER_SCRIPT(TextLabelLocalizer);

void TextLabelLocalizer::Awake() {
    // A sheet name that does not parse leaves the default in place.
    LocSheet = ParseSheetName(Setting<std::string>("locSheet")).value_or(LocSheet);
    LocKey = Setting<std::string>("locKey");
    Label = _textLabel;
}

void TextLabelLocalizer::Start() {
    if (!Label) {
        return;
    }
    if (LocKey.empty()) {
        Log.Error("TextLabel has an empty loc key: {}", Path());
    }
    if (Loc::HasKey(LocSheet, LocKey)) {
        Label->SetText(Loc::alize(LocSheet, LocKey));
    } else {
        Log.Error("TextLabel had an invalid loc sheet / loc key ({}/{}) : {}", SheetName(LocSheet), LocKey, Path());
    }
}

Task<std::string> TextLabelLocalizer::CreateLoc() {
    const auto sheets = std::make_shared<EditorLocalizationManager>();
    co_await sheets->EarlyInit({});
    co_await sheets->Init();
    if (LocKey.empty()) {
        co_return "FAIL: Loc key empty";
    }
    if (!Label) {
        co_return "FAIL: Missing textLabel";
    }
    const std::string text = Label->Text();
    if (text.empty()) {
        co_return "FAIL: TextLabel text empty";
    }
    // An existing key is left alone: the same text counts as success, other text as failure.
    if (sheets->HasKey(LocSheet, LocKey)) {
        const std::string existing = sheets->Localize({.Sheet = LocSheet, .Key = LocKey});
        co_return existing == text ? "SUCCESS: locSheet / locKey already exists with the same text"
                                   : "FAIL: locSheet / locKey already exists with different text: " + existing;
    }
    const auto created = sheets->CreateKey(LocSheet, LocKey, text, false);
    if (!created) {
        co_return "FAIL: Loc.CreateKey failed";
    }
    // The created key may differ from the one asked for. The exchange stores it and compares the
    // old one, so the message names the new key.
    co_return std::exchange(LocKey, *created) == *created ? "SUCCESS: loc key added"
                                                          : "SUCCESS: loc key added - key formatted to " + LocKey;
}

void TextLabelLocalizer::SuggestTextLabelIfUnset() {
    if (!Label) {
        Label = GetComponent<TextLabel>();
    }
}

void TextLabelLocalizer::SuggestLocKeyIfUnset(bool force) {
    // Forcing replaces a key that is already there, but a name and a label are needed either way.
    if ((force || LocKey.empty()) && !Name().empty() && Label) {
        // A view named Shop and an object named Title give shop_title.
        LocKey = ToLower(fmt::format("{}_{}", UIUtils::GetPenultimateRootGameObject(*this).Name(), Name()));
    }
}

} // namespace glimmer
