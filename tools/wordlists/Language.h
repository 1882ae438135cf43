#pragma once

#include "wordlists/WordFiles.h"

#include <optional>

namespace glimmer::wordlists {

/// Words in their ordinary spelling, as the installed packages list them.
struct SourceWords {
    /// Those that count as everyday words if they are used often enough.
    Words Ordinary;
    /// Those that a player may use but should never be expected to know.
    Words Obscure;
};

/// A word with this ending is a mere inflection when it is also a word with the base ending in its place.
struct Inflection {
    WordView Ending;
    WordView BaseEnding;
};

/// Where a locale's words come from and how its tiles spell them.
struct Language {
    std::string_view Locale;
    /// What the locale adds to the names of its files.
    std::string_view FileSuffix;
    SourceWords (*ReadSources)();
    /// The language model whose word counts tell what is an everyday word, and the least count of one.
    std::string_view Model;
    int EverydayCount;
    /// The letters beyond a to z that have tiles.
    WordView ExtraLetters;
    bool CapitalisesNouns = false;
    std::vector<Inflection> Inflections;

    /// The word in lower-case tile letters. Nothing for what is written like a name, an abbreviation, a possessive
    /// or a compound with a hyphen.
    std::optional<Word> Spell(WordView word) const;
};

/// Throws for a locale that has no word lists.
const Language& LanguageOf(std::string_view locale);

/// These two cover Latin-1, where all the tile letters lie.
char16_t ToLower(char16_t c);
char16_t ToUpper(char16_t c);

} // namespace glimmer::wordlists
