#pragma once

#include "wordlists/Lexicon.h"

/// The lists that the game modes draw from, each as the lines of its file. They hold everyday words only, and the
/// same lexicon always gives the same lines in the same order.
namespace glimmer::wordlists {

/// The counts of the words of three to seven letters, then those words.
Words BotWords(const Lexicon& lexicon);

/// A line for each day: seven mixed letters, then answers of 7, 6, 5, 5 and 5 letters that can be made from them.
/// Throws when the lexicon does not yield two years of them.
Words DailyLetterSets(const Lexicon& lexicon);

/// Five-letter answers that are no mere inflections and can be typed on any keyboard.
struct QuibboAnswers {
    Words Easy;
    /// Less common words, none of them in `Easy`.
    Words Hard;
};

QuibboAnswers ChooseQuibboAnswers(const Lexicon& lexicon, const Language& language);

} // namespace glimmer::wordlists
