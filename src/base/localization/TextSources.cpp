#include "base/localization/TextSources.h"

#include "base/localization/LocalizationConfiguration.h"
#include "base/localization/LocalizationPackage.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/ProtoContainers.h"
#include "common/Text.h"

#include <set>

namespace glimmer {
namespace {

constexpr auto SourceExtension = ".texts";

struct SourceText {
    std::string Text;
    /// The file and the line.
    std::string Origin;
};

struct TextName {
    LocalizationSheet::Enum Sheet;
    std::string Key;

    auto operator<=>(const TextName&) const = default;
};

using SourceTexts = std::map<TextName, SourceText>;

[[noreturn]] void Refuse(std::string_view origin, std::string_view reason) {
    throw std::runtime_error(fmt::format("{}: {}", origin, reason));
}

void AddText(SourceTexts& texts, const AuthoredText& authored, const std::filesystem::path& file) {
    const TextName name{authored.Sheet, authored.Key};
    const SourceText text{authored.Text, fmt::format("{}:{}", file.string(), authored.Line)};
    const SourceText& kept = texts.emplace(name, text).first->second;
    if (kept.Text != text.Text) {
        Refuse(text.Origin, fmt::format("{} has another text at {}", name.Key, kept.Origin));
    }
}

std::set<std::string_view> PlaceholdersOf(std::string_view text) {
    std::set<std::string_view> placeholders;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        placeholders.insert(text.substr(open, text.find('}', open) - open));
    }
    return placeholders;
}

void CheckTranslations(const SourceTexts& translations, const SourceTexts& english) {
    for (const auto& [name, translation] : translations) {
        const SourceText* original = FindOrNull(english, name);
        if (!original) {
            Refuse(translation.Origin, name.Key + " has no English text");
        }
        if (PlaceholdersOf(translation.Text) != PlaceholdersOf(original->Text)) {
            Refuse(translation.Origin, fmt::format("{} has other placeholders at {}", name.Key, original->Origin));
        }
    }
}

game::LocalizationSet BuildSet(const std::string& locale, const SourceTexts& translations, const SourceTexts& english) {
    game::LocalizationSet set;
    set.set_locale(locale);
    set.set_total_phrases(static_cast<int>(english.size()));
    set.set_translated_phrases(static_cast<int>(translations.size()));
    for (const auto& [name, original] : english) {
        const SourceText* translation = FindOrNull(translations, name);
        auto& phrases = *(*set.mutable_sheets())[std::string(SheetName(name.Sheet))].mutable_phrases();
        phrases[name.Key] = translation ? translation->Text : original.Text;
    }
    return set;
}

} // namespace

std::vector<AuthoredText> ReadTextFile(const std::filesystem::path& file) {
    std::vector<AuthoredText> texts;
    std::optional<LocalizationSheet::Enum> sheet;
    int lineNumber = 0;
    for (const std::string& untrimmed : Split(GameFile::ReadAllText(file), '\n')) {
        const std::string origin = fmt::format("{}:{}", file.string(), ++lineNumber);
        const std::string line = Trim(untrimmed);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        if (line.starts_with('[')) {
            sheet = ParseSheetName(Trim(line, "[]"));
            if (!sheet) {
                Refuse(origin, "unknown sheet " + line);
            }
            continue;
        }
        if (!sheet) {
            Refuse(origin, "a text must follow a sheet's name, such as [General]");
        }
        const size_t delimiter = line.find('=');
        if (delimiter == 0 || delimiter == std::string::npos) {
            Refuse(origin, "expected key=text");
        }
        texts.push_back({.Sheet = *sheet,
                         .Key = FormatKey(Trim(line.substr(0, delimiter))),
                         .Text = Trim(line.substr(delimiter + 1)),
                         .Line = lineNumber});
    }
    return texts;
}

std::vector<game::LocalizationSet> CompileTexts(const std::filesystem::path& contentFolder) {
    std::vector<std::string> locales = LocalizationConfiguration::Load().SupportedLocs;
    std::erase(locales, PrimaryLocale);
    locales.insert(locales.begin(), PrimaryLocale);

    std::map<std::string, SourceTexts> textsByLocale;
    for (const std::filesystem::path& file : FileUtils::GatherFiles(contentFolder)) {
        if (file.extension() != SourceExtension) {
            continue;
        }
        const std::string locale = file.stem().string();
        if (!Contains(locales, locale)) {
            Refuse(file.string(), locale + " is not a supported locale");
        }
        for (const AuthoredText& text : ReadTextFile(file)) {
            AddText(textsByLocale[locale], text, file);
        }
    }

    const SourceTexts& english = textsByLocale[PrimaryLocale];
    std::vector<game::LocalizationSet> sets;
    for (const std::string& locale : locales) {
        CheckTranslations(textsByLocale[locale], english);
        sets.push_back(BuildSet(locale, textsByLocale[locale], english));
    }
    return sets;
}

bool HasText(const game::LocalizationSet& set, const game::LocalizationKey& key) {
    return FindPhrase(set, key.sheet(), key.key()) != nullptr;
}

void WriteBakedSheets(const game::LocalizationSet& set, const std::filesystem::path& assetFolder) {
    for (const std::string_view name : SheetNames()) {
        std::string lines;
        if (const auto* sheet = FindOrNull(set.sheets(), std::string(name))) {
            for (const std::string& key : SortedKeys(sheet->phrases())) {
                lines += fmt::format("{}={}\n", key, sheet->phrases().at(key));
            }
        }
        const std::filesystem::path file = assetFolder / BakedSheetPath(name, set.locale());
        std::filesystem::create_directories(file.parent_path());
        GameFile::WriteAllText(file, lines);
    }
}

} // namespace glimmer
