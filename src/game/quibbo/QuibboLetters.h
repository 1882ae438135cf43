#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// What is known about a letter. Of the first three, a later one outranks an earlier one; `Default` is a key about
/// which nothing is known. Saves hold these numbers.
enum class QuibboLetterState { NotUsed, InWord, Correct, Default };

/// The best state known for each letter.
using QuibboKnownLetters = std::map<std::string, QuibboLetterState>;

/// Marks each letter of a guess. Letters in the right place claim their copies in the answer first, and the copies left
/// over go to the earliest other occurrences. The guess must not be longer than the answer.
std::vector<QuibboLetterState> GetLetterStates(std::string_view word, std::string_view correctWord);

/// Whether a guess keeps every placed letter of the one before in its place, and has a copy of each misplaced one.
bool ReusesKnownLetters(std::string_view word, std::string_view lastGuess, std::string_view correctWord);

} // namespace glimmer
