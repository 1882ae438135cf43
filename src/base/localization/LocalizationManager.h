#pragma once

#include "base/localization/ILocalizationManager.h"
#include "base/localization/LocalizationConfiguration.h"
#include "base/localization/LocalizationPackage.h"

namespace glimmer {

/// Serves the compiled texts of one locale, which are downloaded and cached, or else the baked sheets of that locale,
/// with English wherever they have no text.
class LocalizationManager : public ILocalizationManager {
public:
    Task<bool> EarlyInit(std::filesystem::path persistentDataPath) override;
    Task<bool> Init() override;
    bool IsFullyLoaded() const override { return _isFullyLoaded; }

    std::string Localize(const TextRequest& request) const override;
    std::string SpokenLocale() const override;
    std::map<std::string, std::string> LocalizeForAllLanguages(const TextRequest& request) const override;
    bool HasKey(LocalizationSheet::Enum sheet, std::string_view key) const override;
    std::optional<std::string> CreateKey(LocalizationSheet::Enum sheet, std::string_view key, std::string_view text,
                                         bool shouldOverwrite) override;

    std::vector<std::string> GetSupportedLocales() const override;
    const game::LocalizationSet* GetActiveLocSet() const override;

    virtual std::string GetLocale() const;
    void UsePackage(LocalizationPackage package) { _fullPackage = std::move(package); }
    /// Forgets a locale that is no longer offered, and adopts the device's when the player has not chosen one.
    void SetLocalePreferenceIfNotSet();

protected:
    void Configure(std::filesystem::path persistentDataPath);
    /// Before any gate is applied.
    std::vector<std::string> ConfiguredLocales() const;

    LocalizationPackage _fullPackage;
    bool _isFullyLoaded = false;

private:
    const game::LocalizationSet* FindSet(std::string_view locale) const;
    std::string LocalizeInLocale(std::string_view locale, const TextRequest& request) const;

    Task<bool> LoadCompiledData(std::string locale);
    Task<bool> FetchCompiledData(std::string locale);
    /// Nothing for a file that is missing or damaged.
    std::optional<game::LocalizationSet> GetLocSetFromCache(std::string_view locale) const;
    std::filesystem::path GetDataFilePath(std::string_view locale) const;
    std::filesystem::path GetVersionFilePath(std::string_view locale) const;

    std::filesystem::path _binPath;
    LocalizationConfiguration _configuration;
    std::optional<game::LocalizationSet> _loadedLocSet;
    std::string _firstStartLocale;
};

/// Serves the baked sheets where no game is running: to tools and tests.
class EditorLocalizationManager final : public LocalizationManager {
public:
    Task<bool> EarlyInit(std::filesystem::path persistentDataPath) override;
    Task<bool> Init() override;
    std::vector<std::string> GetSupportedLocales() const override { return ConfiguredLocales(); }
    std::string GetLocale() const override { return PrimaryLocale; }

    const std::map<LocalizationSheet::Enum, Phrases>& AllStrings() const { return _fullPackage.CanonicalStrings; }
};

} // namespace glimmer
