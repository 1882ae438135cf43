#pragma once

#include "base/localization/LocalizationSheet.h"
#include "engine/core/Task.h"

#include <filesystem>
#include <map>

namespace glimmer {

/// One text to look up. It borrows what it is given, so it is made in the call.
struct TextRequest {
    LocalizationSheet::Enum Sheet = LocalizationSheet::General;
    std::string_view Key;
    std::span<const Substitution> SubParams;
    /// Stands in for a missing text, without substitutions.
    std::optional<std::string_view> Fallback;
    /// Tried when no texts at all are loaded for the locale.
    std::optional<std::string_view> FallbackLocale;
};

/// Owns the texts of the player's language. Most callers go through `Loc`.
class ILocalizationManager : public Object {
public:
    /// Makes do with what is on the device, so that the loading screen has its texts.
    virtual Task<bool> EarlyInit(std::filesystem::path persistentDataPath) = 0;
    /// Settles the locale and loads its texts, downloading them if need be. Needs the player and the manifest.
    virtual Task<bool> Init() = 0;
    virtual bool IsFullyLoaded() const = 0;

    virtual std::string Localize(const TextRequest& request) const = 0;
    /// The language that the screens speak: the player's, or at a first start, until it is settled, the device's where
    /// the game offers it.
    virtual std::string SpokenLocale() const = 0;
    /// By supported locale. One whose texts are not in memory gets the request's fallbacks.
    virtual std::map<std::string, std::string> LocalizeForAllLanguages(const TextRequest& request) const = 0;
    virtual bool HasKey(LocalizationSheet::Enum sheet, std::string_view key) const = 0;
    /// The key under which the text was added; nothing when the sheets are read-only.
    virtual std::optional<std::string> CreateKey(LocalizationSheet::Enum sheet, std::string_view key,
                                                 std::string_view text, bool shouldOverwrite) = 0;

    /// The locales that the player may choose. "en-US" is added where the configuration lacks it.
    virtual std::vector<std::string> GetSupportedLocales() const = 0;
    /// Null when nothing is loaded.
    virtual const game::LocalizationSet* GetActiveLocSet() const = 0;
};

} // namespace glimmer
