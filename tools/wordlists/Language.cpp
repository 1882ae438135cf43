#include "wordlists/Language.h"

#include "wordlists/Affixes.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace glimmer::wordlists {
namespace {

const std::filesystem::path ListFolder = "/usr/share/dict";
const std::filesystem::path SpellingFolder = "/usr/share/hunspell";

constexpr char16_t CaseDistance = u'a' - u'A';
constexpr WordView Vowels = u"aeiouyäöü";

struct Folding {
    WordView Letters;
    WordView Plain;
};

constexpr Folding Foldings[] = {{u"àáâãäå", u"a"}, {u"ç", u"c"},     {u"èéêë", u"e"}, {u"ìíîï", u"i"},
                                {u"ñ", u"n"},      {u"òóôõö", u"o"}, {u"ùúûü", u"u"}, {u"ÿ", u"y"},
                                {u"æ", u"ae"},     {u"œ", u"oe"},    {u"ß", u"ss"}};

bool Contains(WordView letters, char16_t c) {
    return letters.find(c) != WordView::npos;
}

void Append(Words& words, Words more) {
    std::ranges::move(more, std::back_inserter(words));
}

/// SCOWL files its words by kind and by how rare they are, from size 10 to size 95.
Words ReadScowl(std::initializer_list<std::string> kinds, std::initializer_list<int> sizes) {
    Words words;
    for (const std::string& kind : kinds) {
        for (const int size : sizes) {
            Append(words, ReadLines(ListFolder / "scowl" / (kind + "." + std::to_string(size))));
        }
    }
    return words;
}

SourceWords ReadEnglish() {
    // Everyone uses these as words, but SCOWL still files them among its abbreviations or its British spellings.
    constexpr WordView Overlooked =
        u"abs alt alts app apps bot bots col cols elven gen intro intros loch lochs mag mags "
        u"max med meds morph morphs plat plats psi rec sec secs sol stat stats tech techs";
    SourceWords words{ReadScowl({"english-words", "american-words"}, {10, 20, 35}),
                      ReadScowl({"english-words", "american-words"}, {40, 50, 55, 60, 70, 80})};
    Append(words.Obscure, ReadScowl({"variant_1-words", "variant_2-words"}, {10, 20, 35, 40, 50, 55, 60, 70, 80}));
    for (const WordView word : Split(Overlooked)) {
        words.Obscure.emplace_back(word);
    }
    return words;
}

SourceWords ReadFrench() {
    return {.Ordinary = ReadLines(ListFolder / "french")};
}

/// German nouns are written like names. The names short enough for a board were picked out by hand and are in the
/// curated list; a longer word is taken for one when English has it as a name and not as a word.
SourceWords ReadGerman() {
    constexpr std::size_t LongestCuratedName = 7;
    const Words nameList = ReadScowl({"english-upper", "english-proper-names"}, {35, 40, 50, 60, 70, 80, 95});
    std::unordered_set<Word> names(nameList.begin(), nameList.end());
    for (Word word : ReadScowl({"english-words"}, {10, 20, 35, 40, 50, 55, 60, 70})) {
        word.front() = ToUpper(word.front());
        names.erase(word);
    }
    std::erase_if(names, [](const Word& name) { return name.size() <= LongestCuratedName; });

    Words words = ReadLines(ListFolder / "ngerman");
    std::erase_if(words, [&](const Word& word) {
        return names.contains(word) || (word.ends_with(u's') && names.contains(word.substr(0, word.size() - 1)));
    });
    return {.Ordinary = std::move(words)};
}

/// The plain list has no inflections, so they come from the spelling checker's rules. Its flags beyond ASCII attach
/// pronouns to verbs ("cantarlo"), which word games do not count as words.
SourceWords ReadSpanish() {
    const Affixes affixes(ReadLines(SpellingFolder / "es_ES.aff"), [](char16_t flag) { return flag <= u'z'; });
    SourceWords words{.Obscure = ReadLines(ListFolder / "spanish")};
    for (const Word& entry : ReadLines(SpellingFolder / "es_ES.dic")) {
        if (entry.front() == ToLower(entry.front())) {
            Append(words.Ordinary, affixes.Expand(entry));
        }
    }
    return words;
}

// clang-format off
const Language Languages[] = {
    {.Locale = "en-US", .FileSuffix = "", .ReadSources = ReadEnglish, .Model = "en_US", .EverydayCount = 900,
     .Inflections = {{u"s", u""}, {u"es", u""}, {u"ies", u"y"}, {u"ed", u""}, {u"ed", u"e"}, {u"ied", u"y"}}},
    {.Locale = "fr", .FileSuffix = "-fr", .ReadSources = ReadFrench, .Model = "fr_FR", .EverydayCount = 400,
     .Inflections = {{u"s", u""}, {u"x", u""}, {u"a", u"er"}, {u"ea", u"er"}, {u"ee", u"er"}, {u"ez", u"er"},
                     {u"ait", u"er"}, {u"ent", u"er"}, {u"ra", u"r"}, {u"ra", u"re"}, {u"it", u"ir"}}},
    {.Locale = "de", .FileSuffix = "-de", .ReadSources = ReadGerman, .Model = "de_DE", .EverydayCount = 300,
     .ExtraLetters = u"äöü", .CapitalisesNouns = true,
     .Inflections = {{u"s", u""}, {u"es", u""}, {u"em", u""}, {u"rn", u"r"}, {u"ln", u"l"}, {u"te", u"en"}}},
    {.Locale = "es", .FileSuffix = "-es", .ReadSources = ReadSpanish, .Model = "es_ES", .EverydayCount = 400,
     .ExtraLetters = u"ñ",
     .Inflections = {{u"s", u""}, {u"es", u""}, {u"ces", u"z"}, {u"an", u"a"}, {u"en", u"e"}, {u"aba", u"ar"},
                     {u"io", u"ir"}, {u"io", u"er"}, {u"ia", u"er"}, {u"ia", u"ir"}}},
};
// clang-format on

} // namespace

char16_t ToLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'À' && c <= u'Þ') ? c + CaseDistance : c;
}

char16_t ToUpper(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'à' && c <= u'þ') ? c - CaseDistance : c;
}

std::optional<Word> Language::Spell(WordView word) const {
    Word tiles;
    for (char16_t c : word) {
        if (CapitalisesNouns && tiles.empty()) {
            c = ToLower(c);
        }
        if ((c >= u'a' && c <= u'z') || Contains(ExtraLetters, c)) {
            tiles += c;
            continue;
        }
        const auto folding = std::ranges::find_if(Foldings, [c](const Folding& f) { return Contains(f.Letters, c); });
        if (folding == std::end(Foldings)) {
            return std::nullopt;
        }
        tiles += folding->Plain;
    }
    if (tiles.find_first_of(Vowels) == Word::npos) {
        return std::nullopt;
    }
    return tiles;
}

const Language& LanguageOf(std::string_view locale) {
    const auto language = std::ranges::find(Languages, locale, &Language::Locale);
    if (language == std::end(Languages)) {
        throw std::invalid_argument("There are no word lists for the locale " + std::string(locale) + ".");
    }
    return *language;
}

} // namespace glimmer::wordlists
