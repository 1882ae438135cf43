#pragma once

#include "engine/core/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class FontSystem;

/// Puts a font behind the default one for the locales whose script it lacks, so that no label needs to know of them.
class FontManager final : public Object {
public:
    static constexpr auto LanguageFonts = "LanguageFonts";
    static constexpr auto LocaleMenu = "LocaleMenu";
    static constexpr auto Currency = "Currency";
    static constexpr auto CurrencyFont = "CurrencyFont";

    FontManager();
    explicit FontManager(std::shared_ptr<FontSystem> fonts);

    /// Installs the locale's font only if that needs no download.
    Task<bool> EarlyInit(std::string locale);
    Task<bool> Init(std::string locale);
    Task<bool> NeedsToDownloadFonts(std::string locale);

    // Asset keys. Those of a locale are empty when the default font serves it.
    static std::string MapOneSkyLocaleToFontFolderName(std::string_view locale);
    static std::string GetLanguageFontsFolder();
    static std::string GetFontAddressableFolder(std::string_view locale);
    static std::string GetStaticFontAddressablePath(std::string_view locale);
    static std::string GetDynamicFontAddressablePath(std::string_view locale);
    static std::vector<std::string> GetDefaultStaticFontFallbackPaths();

private:
    Task<bool> IsAddressableDownloaded(std::string key);
    Task<bool> OnSetLocale(std::string locale);
    bool OnFontLoaded(const std::string& font);
    void AddFontFallbackToDefault(const std::string& font);

    std::shared_ptr<FontSystem> _fonts;
    std::string _defaultFont;
};

} // namespace glimmer
