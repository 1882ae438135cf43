/*
 * Brings texts into the manager in two stages and decides which locales are on offer. EarlyInit
 * reads the settings and takes the cached set, or a few baked sheets if there is none, so that the
 * first screens have words. Init then settles the player's locale, fetches the compiled set
 * through the manifest, and falls back to all baked sheets if that fails. Configure must run
 * before anything touches the cache, because the file paths are built on the folder that it
 * stores.
 */
#include "base/localization/LocalizationManager.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/LocaleUtils.h"
#include "common/StringUtils.h"
#include "content/KnownETs.h"
#include "content/delivery/ManifestManager.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/ui/TextSource.h"
#include "platform/Device.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalizationManager"};

constexpr auto LocalizationFolder = "Localization";
constexpr auto CompiledLocalizationFolder = "CompiledLocalization";

std::string GenerateUrlPathFromVersion(const game::ApplicationVersion& version, std::string_view locale) {
    return StringUtils::UriCombine({Environment::Current->AssetPath(), LocalizationFolder, CompiledLocalizationFolder,
                                    LocaleUtils::GetManifestFileName(locale, ToVersionString(version))});
}

std::string DeviceLocale() {
    Device& device = Device::Current();
    return LocaleUtils::MapDeviceLocaleToOneSkyLocale(device.Language(), device.Region(), device.LanguageId());
}

// A locale that no gate names is never gated off; where several gates name it, one with unmet
// requirements is enough. The player's tuning must be available by the time this runs.
bool IsGatedOff(std::string_view locale) {
    return std::ranges::any_of(GameState::Player->Tuning().locale_tuning(), [locale](const game::LocaleTuning& gate) {
        return gate.locale() == locale && !RequirementManager::CheckRequirements(gate.requirements());
    });
}

// Called at the end of an initialisation, once the texts that the lookup serves are in place.
void RefreshLayouts() {
    TextSource::Set(Loc::LayoutText);
}

} // namespace

Task<bool> LocalizationManager::EarlyInit(std::filesystem::path persistentDataPath) {
    Configure(std::move(persistentDataPath));
    Log.Info("Early Initializing localization!");
    // At a first start the player has chosen nothing yet, and the device's language, where the game offers it, is
    // the best guess until the choice is settled.
    if (ServiceLocator::Preferences && !ServiceLocator::Preferences->HasLocaleSet()) {
        // Checks against the configured locales rather than GetSupportedLocales, whose gates read
        // the player's tuning.
        if (const std::string device = DeviceLocale(); Contains(ConfiguredLocales(), device)) {
            _firstStartLocale = device;
        }
    }
    _loadedLocSet = GetLocSetFromCache(GetLocale());
    if (!_loadedLocSet) {
        // What can show before the texts have loaded: the boot screen's, and the dialogs of the system layer, such as
        // the quit prompt that the back key brings up and its buttons.
        UsePackage(GetLocPackageFromBakedFiles(std::array{SheetName(LocalizationSheet::System),
                                                          SheetName(LocalizationSheet::Embedded),
                                                          SheetName(LocalizationSheet::General)},
                                               ConfiguredLocales()));
    }
    RefreshLayouts();
    co_return true;
}

Task<bool> LocalizationManager::Init() {
    Log.Info("Initializing localization!");
    // The preference comes first, since the load below asks GetLocale which locale to fetch.
    // Clearing the first-start locale then makes SpokenLocale follow GetLocale, even if the
    // device's language was not on offer and no preference was set.
    SetLocalePreferenceIfNotSet();
    _firstStartLocale.clear();
    // On failure, a set that EarlyInit took from the cache stays loaded, and Localize still
    // prefers it to the baked package. Initialisation succeeds either way.
    if (!co_await LoadCompiledData(GetLocale())) {
        Log.Error("Failed to load loc data file, loading baked loc as a fallback, seems likely the game won't be "
                  "translated properly in this case");
        UsePackage(GetLocPackageFromBakedFiles(SheetNames(), ConfiguredLocales()));
    }
    _isFullyLoaded = true;
    RefreshLayouts();
    co_return true;
}

std::vector<std::string> LocalizationManager::GetSupportedLocales() const {
    std::vector<std::string> locales{PrimaryLocale};
    if (RequirementManager::CheckFeature(KnownETs::FeatureLocalization)) {
        locales = ConfiguredLocales();
    }
    // Gates apply after the feature check, and to the primary locale as well, so a gate can remove
    // any entry of the list.
    std::erase_if(locales, IsGatedOff);
    return locales;
}

void LocalizationManager::SetLocalePreferenceIfNotSet() {
    const std::vector<std::string> locales = GetSupportedLocales();
    PlayerPreferencesManager& preferences = *ServiceLocator::Preferences;
    // Clearing comes before the second check so that one call can replace a lost choice: a stored
    // "es" that is no longer offered gives way to a device set to "fr". If the device's language
    // is not offered either, the preference stays unset.
    if (preferences.HasLocaleSet() && !Contains(locales, preferences.Locale())) {
        preferences.SetLocale("");
    }
    if (preferences.HasLocaleSet()) {
        return;
    }
    const std::string deviceLocale = DeviceLocale();
    if (Contains(locales, deviceLocale)) {
        preferences.SetLocale(deviceLocale);
    }
}

void LocalizationManager::Configure(std::filesystem::path persistentDataPath) {
    _binPath = std::move(persistentDataPath);
    _configuration = LocalizationConfiguration::Load();
}

std::vector<std::string> LocalizationManager::ConfiguredLocales() const {
    // Takes a copy, so the insertion below leaves the stored list untouched. The configured list
    // wins when it has entries; with both lists empty, the result is the primary locale alone.
    auto locales = _configuration.SupportedLocs.empty() ? _fullPackage.SupportedLocales : _configuration.SupportedLocs;
    if (!Contains(locales, PrimaryLocale)) {
        locales.insert(locales.begin(), PrimaryLocale);
    }
    return locales;
}

// The locale is taken by value because the coroutine still needs it after suspending, when a
// caller's string might be gone.
Task<bool> LocalizationManager::LoadCompiledData(std::string locale) {
    // The first attempt may be answered by a damaged cache with the right version, which would stay there for good.
    constexpr int Attempts = 2;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // A failed fetch ends the load at once; only a file that was fetched but cannot be used
        // earns another attempt.
        if (!co_await FetchCompiledData(locale)) {
            co_return false;
        }
        if (auto set = GetLocSetFromCache(locale)) {
            _loadedLocSet = std::move(set);
            co_return true;
        }
        Log.Warn("Discarding the damaged localization file {}", GetDataFilePath(locale).string());
        // Both files must go: a version file left behind could make the next fetch take the data
        // as current.
        GameFile::Remove(GetDataFilePath(locale));
        GameFile::Remove(GetVersionFilePath(locale));
    }
    co_return false;
}

Task<bool> LocalizationManager::FetchCompiledData(std::string locale) {
    const LoadManifestFileResult result = co_await ManifestManager::LoadFileDefinedInManifest(
        StringUtils::UriCombine({CompiledLocalizationFolder, LocaleUtils::GetManifestKey(locale)}),
        GetVersionFilePath(locale), GetDataFilePath(locale),
        [locale](const game::ApplicationVersion& version) { return GenerateUrlPathFromVersion(version, locale); });
    co_return result.Succeeded;
}

std::optional<game::LocalizationSet> LocalizationManager::GetLocSetFromCache(std::string_view locale) const {
    game::LocalizationSet set;
    try {
        // The set must also name the requested locale, so a readable file with another language's
        // texts counts as damaged. A missing file arrives as the exception below and gives the
        // same empty result.
        if (set.ParseFromString(GameFile::ReadAllBytes(GetDataFilePath(locale))) && set.locale() == locale) {
            return set;
        }
    } catch (const std::system_error& error) {
        Log.Debug("No cached localization: {}", error.what());
    }
    return std::nullopt;
}

std::filesystem::path LocalizationManager::GetDataFilePath(std::string_view locale) const {
    return _binPath / fmt::format("LocData-{}.bin", locale);
}

std::filesystem::path LocalizationManager::GetVersionFilePath(std::string_view locale) const {
    return _binPath / fmt::format("LocDataVersion-{}.txt", locale);
}

Task<bool> EditorLocalizationManager::EarlyInit(std::filesystem::path persistentDataPath) {
    Configure(std::move(persistentDataPath));
    co_return true;
}

// The default arguments load every sheet of the primary locale and no other language. Nothing is
// downloaded and no cache is read.
Task<bool> EditorLocalizationManager::Init() {
    UsePackage(GetLocPackageFromBakedFiles());
    _isFullyLoaded = true;
    RefreshLayouts();
    co_return true;
}

} // namespace glimmer
