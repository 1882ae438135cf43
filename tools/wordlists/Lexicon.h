#pragma once

#include "wordlists/Language.h"

namespace glimmer::wordlists {

/// A language's words, spelled with its tiles.
struct Lexicon {
    /// Every word that a player may play, sorted.
    Words All;
    /// The words that the game itself may play or ask for: well known and inoffensive. The most used come first.
    Words Everyday;

    bool Contains(WordView word) const;
};

/// `curatedFolder` holds two lists for each locale: what is excluded from the dictionary, and what is in it but
/// unsuitable as an everyday word.
Lexicon ReadLexicon(const Language& language, const std::filesystem::path& curatedFolder);

} // namespace glimmer::wordlists
