/*
 * Scores a guess in two passes that share one count of the answer's letters, exact places first,
 * and uses the same scoring to compare a guess with the one before it. Words become UTF-16 first,
 * so positions count code units, not UTF-8 bytes.
 */
#include "game/quibbo/QuibboLetters.h"

#include "common/Text.h"

namespace glimmer {
namespace {

using enum QuibboLetterState;
using LetterCounts = std::map<char16_t, int>;

LetterCounts GetLetterCounts(std::u16string_view word) {
    LetterCounts counts;
    for (const char16_t letter : word) {
        ++counts[letter];
    }
    return counts;
}

/// Gives `mark` to each letter that deserves it, for as long as the answer has unclaimed copies of that letter.
void CheckWord(std::u16string_view word, std::u16string_view correctWord, std::vector<QuibboLetterState>& states,
               LetterCounts& unclaimed, QuibboLetterState mark) {
    for (std::size_t index = 0; index < word.size(); ++index) {
        const bool matches = mark != Correct || correctWord.at(index) == word[index];
        // The rank test keeps the second pass from lowering a Correct letter or spending a copy on
        // it. For the answer "hello", the guess "lolly" gets both middle l's Correct, which leaves
        // none for the first l (NotUsed), while the o is InWord.
        if (int& copies = unclaimed[word[index]]; copies > 0 && matches && states[index] < mark) {
            states[index] = mark;
            --copies;
        }
    }
}

} // namespace

std::vector<QuibboLetterState> GetLetterStates(std::string_view word, std::string_view correctWord) {
    const std::u16string guess = ToUtf16(word);
    const std::u16string answer = ToUtf16(correctWord);
    std::vector states(guess.size(), NotUsed);
    LetterCounts unclaimed = GetLetterCounts(answer);
    CheckWord(guess, answer, states, unclaimed, Correct);
    CheckWord(guess, answer, states, unclaimed, InWord);
    return states;
}

bool ReusesKnownLetters(std::string_view word, std::string_view lastGuess, std::string_view correctWord) {
    const std::u16string letters = ToUtf16(word);
    const std::u16string lastLetters = ToUtf16(lastGuess);
    const std::vector states = GetLetterStates(word, correctWord);
    const std::vector lastStates = GetLetterStates(lastGuess, correctWord);

    LetterCounts spare;
    for (std::size_t index = 0; index < lastStates.size(); ++index) {
        if (lastStates[index] == Correct) {
            if (states.at(index) != Correct) {
                return false;
            }
            continue;
        }
        // Balances, per letter, the marked copies in the new guess against the misplaced ones of
        // the last. A misplaced letter moved to its right place counts too.
        spare[letters.at(index)] += states[index] != NotUsed;
        spare[lastLetters[index]] -= lastStates[index] == InWord;
    }
    return std::ranges::all_of(spare, [](const auto& entry) { return entry.second >= 0; });
}

} // namespace glimmer
