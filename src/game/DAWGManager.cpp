/*
 * Answers word checks and prefix searches from one dictionary per supported locale. Both go
 * through DictionaryFor, which reduces the requested locale to one that has a file and loads that
 * file on first use. Callers pass UTF-8, while the dictionaries are searched in UTF-16, so text is
 * converted on the way in and out.
 */
#include "game/DAWGManager.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/Text.h"
#include "dictionary/Dawg.h"
#include "engine/core/Paths.h"

#include <fstream>

namespace glimmer {
namespace {

struct DictionaryFile {
    std::string_view Locale;
    std::string_view Path;
};

constexpr DictionaryFile kEnglish{"en-US", "ZorbickWordLists/dawg.bin"};
constexpr DictionaryFile kFrench{"fr", "ZorbickWordLists/dawg-fr.bin"};
constexpr DictionaryFile kGerman{"de", "ZorbickWordLists/dawg-de.bin"};
constexpr DictionaryFile kSpanish{"es", "ZorbickWordLists/dawg-es.bin"};

// The match is exact: "fr" gets the French file, while "fr-CA" falls through to English.
DictionaryFile FileFor(std::string_view locale) {
    for (const DictionaryFile& file : {kFrench, kGerman, kSpanish}) {
        if (file.Locale == locale) {
            return file;
        }
    }
    return kEnglish;
}

} // namespace

void DAWGManager::Init() {
    LoadDawg(ServiceLocator::Preferences ? ServiceLocator::Preferences->Locale() : std::string(kEnglish.Locale));
}

void DAWGManager::LoadDawg(std::string_view locale) {
    const DictionaryFile file = FileFor(locale);
    std::ifstream stream(Paths::FindAsset(file.Path).value_or(""), std::ios::binary);
    if (!stream) {
        throw std::runtime_error(fmt::format("Could not open the dictionary {}", file.Path));
    }
    auto dictionary = std::make_shared<Lexiweft::Dawg<bool>>(Lexiweft::Dawg<bool>::Load(stream));
    // Stored only after the whole file has loaded, so a load that throws leaves the earlier
    // dictionary in use. The key views a constant's literal, not the caller's text, and so cannot
    // dangle.
    _dawgByLocale.insert_or_assign(file.Locale, std::move(dictionary));
}

bool DAWGManager::IsWordValid(std::string_view locale, std::string_view word) {
    return (*DictionaryFor(locale))[ToUtf16(word)];
}

Lexiweft::Sequence<DAWGManager::WordAndFlag> DAWGManager::GetWordsWithPrefix(std::string_view locale,
                                                                             std::string_view prefix) {
    // The dictionary is looked up now, so a failed load throws here and not while iterating. The
    // captures own what the walk needs, as the caller's prefix may be gone by then.
    return Lexiweft::Sequence<WordAndFlag>(
        [dictionary = DictionaryFor(locale), prefix = ToUtf16(prefix)]() -> Lexiweft::Walk<WordAndFlag> {
            for (const auto& [word, isWord] : dictionary->MatchPrefix(prefix)) {
                co_yield {ToUtf8(word), isWord};
            }
        });
}

const DAWGManager::Dictionary& DAWGManager::DictionaryFor(std::string_view locale) {
    // "en-GB" and "it" both become "en-US" here and share one loaded copy.
    const std::string_view key = FileFor(locale).Locale;
    if (!_dawgByLocale.contains(key)) {
        LoadDawg(key);
    }
    return _dawgByLocale.at(key);
}

} // namespace glimmer
