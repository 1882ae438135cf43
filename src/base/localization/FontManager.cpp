/*
 * Loads the font asset of a locale and puts it at the head of the default font's fallback list.
 * The locale is mapped to a folder and from there to an asset key, and an empty key means that
 * there is nothing to load. EarlyInit must run first, since it fetches the default font that later
 * loads attach to.
 */
#include "base/localization/FontManager.h"

#include "common/Containers.h"
#include "common/LocaleUtils.h"
#include "engine/core/Logger.h"
#include "platform/FontSystem.h"

namespace glimmer {
namespace {

constexpr Logger Log{"FontManager"};

// Passes an empty folder on as an empty key, instead of a path that starts with a slash.
std::string FontOfLocale(std::string_view locale, std::string_view fileName) {
    const std::string folder = FontManager::GetFontAddressableFolder(locale);
    return folder.empty() ? "" : fmt::format("{}/{}", folder, fileName);
}

void LogLoadFailure(std::string_view reason) {
    Log.Error("Failed to load font, we may fail to show characters or fail to load the game: {}", reason);
}

} // namespace

FontManager::FontManager() : FontManager(std::make_shared<FontSystem>()) {}

FontManager::FontManager(std::shared_ptr<FontSystem> fonts) : _fonts(std::move(fonts)) {}

Task<bool> FontManager::EarlyInit(std::string locale) {
    _defaultFont = _fonts->DefaultFont();
    // A font that still has to be downloaded is no failure here: it is left for Init, and the
    // start goes on without it.
    if (co_await NeedsToDownloadFonts(locale)) {
        co_return true;
    }
    co_return co_await OnSetLocale(locale);
}

Task<bool> FontManager::Init(std::string locale) {
    return OnSetLocale(std::move(locale));
}

// A locale without a key of its own needs no font, hence no download.
Task<bool> FontManager::NeedsToDownloadFonts(std::string locale) {
    const std::string key = GetStaticFontAddressablePath(locale);
    if (key.empty()) {
        co_return false;
    }
    co_return !co_await IsAddressableDownloaded(key);
}

Task<bool> FontManager::IsAddressableDownloaded(std::string key) {
    try {
        // A remaining size of 0 means that everything is on the device. A failed query counts as
        // not downloaded, so EarlyInit puts the load off instead of trying it.
        co_return co_await _fonts->GetDownloadSize(key) <= 0;
    } catch (const std::exception&) {
        Log.Error("Failed to determine if we had downloaded addressable: {}, presuming that we have not", key);
        co_return false;
    }
}

// The coroutine owns its copy of the locale, because it can suspend and resume after the caller's
// text is gone. A load that throws and one that yields an empty font both end in a log entry and
// false.
Task<bool> FontManager::OnSetLocale(std::string locale) {
    const std::string key = GetStaticFontAddressablePath(locale);
    if (key.empty()) {
        co_return true;
    }
    try {
        co_return OnFontLoaded(co_await _fonts->LoadFont(key));
    } catch (const std::exception& error) {
        LogLoadFailure(error.what());
        co_return false;
    }
}

bool FontManager::OnFontLoaded(const std::string& font) {
    if (font.empty()) {
        LogLoadFailure("loaded font was null");
        return false;
    }
    AddFontFallbackToDefault(font);
    return true;
}

// The list is read, changed and written back whole, so fallbacks that are already there are kept,
// including the font of a locale set before. A font already listed is neither added again nor
// moved, which lets EarlyInit and Init run for the same locale.
void FontManager::AddFontFallbackToDefault(const std::string& font) {
    if (_defaultFont.empty()) {
        Log.Error("failed to add font {} to default fallbacks because default was null", font);
        return;
    }
    std::vector<std::string> fallbacks = _fonts->Fallbacks(_defaultFont);
    if (!Contains(fallbacks, font)) {
        fallbacks.insert(fallbacks.begin(), font);
        _fonts->SetFallbacks(_defaultFont, fallbacks);
    }
}

std::string FontManager::MapOneSkyLocaleToFontFolderName(std::string_view locale) {
    std::string folder = LocaleUtils::MapOneSkyLocaleToFontFolderName(locale);
    if (folder.empty()) {
        Log.Debug("Couldn't find appropriate font folder for {}, returning empty string", locale);
    }
    return folder;
}

std::string FontManager::GetLanguageFontsFolder() {
    return fmt::format("Assets/Art/UI/Fonts/{}", LanguageFonts);
}

std::string FontManager::GetFontAddressableFolder(std::string_view locale) {
    const std::string folder = MapOneSkyLocaleToFontFolderName(locale);
    return folder.empty() ? "" : fmt::format("{}/{}", GetLanguageFontsFolder(), folder);
}

std::string FontManager::GetStaticFontAddressablePath(std::string_view locale) {
    return FontOfLocale(locale, "Static.asset");
}

std::string FontManager::GetDynamicFontAddressablePath(std::string_view locale) {
    return FontOfLocale(locale, "Dynamic.asset");
}

// These paths do not depend on the locale.
std::vector<std::string> FontManager::GetDefaultStaticFontFallbackPaths() {
    const std::string folder = fmt::format("{}/{}", GetLanguageFontsFolder(), LocaleMenu);
    return {folder + "/LocaleMenuFromKR.asset", folder + "/7B80.asset"};
}

} // namespace glimmer
