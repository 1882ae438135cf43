/*
 * Derives the game's word lists from a lexicon: words by length for bots, daily letter sets with
 * their answers, and easy and hard Quibbo answers. The everyday words are expected with the most
 * used first; filtering keeps that order, and choices such as the first fitting answer or the easy
 * share rest on it. Shuffling therefore comes last. Engines start from the default seed, so the
 * same lexicon gives the same lists.
 */
#include "wordlists/GameLists.h"

#include "dictionary/io/Utf8.h"

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

namespace glimmer::wordlists {
namespace {

constexpr std::size_t ShortestSlot = 3;
constexpr std::size_t LongestSlot = 7;
// What a daily set needs besides its seven-letter word. The finder fills these slots in this
// order.
constexpr std::size_t DailyAnswerLengths[] = {6, 5, 5, 5};
constexpr std::size_t FewestDailySets = 2 * 365 + 1;
constexpr std::size_t MostDailySets = 3 * 365 + 1;
constexpr std::size_t QuibboLength = 5;
constexpr std::size_t EasyAnswerPercent = 60;

/// The standard fixes this engine's numbers, but not what `std::shuffle` does with them.
using Engine = std::mt19937;

// Swaps each place, from the back, with a random one at or before it. Lists of none or one stay as
// they are and draw no number.
void Shuffle(auto& items, Engine& engine) {
    for (std::size_t count = items.size(); count > 1; --count) {
        std::swap(items[count - 1], items[engine() % count]);
    }
}

Words Filtered(const Words& words, const auto& isWanted) {
    Words wanted;
    std::ranges::copy_if(words, std::back_inserter(wanted), isWanted);
    return wanted;
}

Words OfLength(const Words& words, std::size_t length) {
    return Filtered(words, [length](const Word& word) { return word.size() == length; });
}

Word Joined(const Words& fields) {
    Word line;
    for (const Word& field : fields) {
        line += (line.empty() ? u"" : u",") + field;
    }
    return line;
}

// Anagrams get the same result: "tea" and "eat" both become "aet".
Word Sorted(Word letters) {
    std::ranges::sort(letters);
    return letters;
}

/// Finds the everyday words that can be made from a set of letters.
class AnswerFinder {
public:
    // Keeps only the words whose length fits a slot, in the lexicon's order. Their letters are
    // sorted once here, because the subset test needs sorted ranges.
    explicit AnswerFinder(const Lexicon& lexicon) {
        for (const Word& word : lexicon.Everyday) {
            if (std::ranges::count(DailyAnswerLengths, word.size()) > 0) {
                _candidates.push_back({word, Sorted(word)});
            }
        }
    }

    /// The word itself and the most used word for each shorter slot; nothing when a slot cannot be filled.
    std::optional<Words> AnswersFor(const Word& longest) const {
        const Word letters = Sorted(longest);
        Words answers{longest};
        for (const std::size_t length : DailyAnswerLengths) {
            const auto answer = std::ranges::find_if(_candidates, [&](const Candidate& candidate) {
                // The subset test counts repeats: a word with two e's needs two in the set. The
                // check against `answers` makes the three five-letter slots take different words.
                return candidate.Text.size() == length && std::ranges::includes(letters, candidate.Letters) &&
                       std::ranges::count(answers, candidate.Text) == 0;
            });
            if (answer == _candidates.end()) {
                return std::nullopt;
            }
            answers.push_back(answer->Text);
        }
        return answers;
    }

private:
    struct Candidate {
        Word Text;
        Word Letters;
    };

    std::vector<Candidate> _candidates;
};

/// The letters in an order that gives no answer away.
Word Mixed(const Words& answers, const Lexicon& lexicon, Engine& engine) {
    Word letters = answers.front();
    const auto shows = [&](const Word& answer) { return letters.find(answer) != Word::npos; };
    // The letters start as the longest answer, so they are shuffled at least once. It goes on
    // until they are no word of the lexicon and contain no answer in a row.
    while (lexicon.Contains(letters) || std::ranges::any_of(answers, shows)) {
        Shuffle(letters, engine);
    }
    return letters;
}

bool IsInflection(const Word& word, const Lexicon& lexicon, const Language& language) {
    return std::ranges::any_of(language.Inflections, [&](const Inflection& inflection) {
        // The ending is tested first, so the subtraction cannot go below zero. With the ending
        // "ies" and the base ending "y", "flies" is an inflection if "fly" is in the lexicon.
        return word.ends_with(inflection.Ending) &&
               lexicon.Contains(word.substr(0, word.size() - inflection.Ending.size()) + Word(inflection.BaseEnding));
    });
}

} // namespace

// The first line holds the number of words for each length from 3 to 7, and the words follow in
// that order, so the counts tell where each length begins.
Words BotWords(const Lexicon& lexicon) {
    Words counts;
    // Holds the first place for the counts, which are known only after the loop.
    Words lines(1);
    for (std::size_t length = ShortestSlot; length <= LongestSlot; ++length) {
        const Words words = OfLength(lexicon.Everyday, length);
        counts.push_back(Lexiweft::Utf8::Decode(std::to_string(words.size())));
        lines.insert(lines.end(), words.begin(), words.end());
    }
    lines.front() = Joined(counts);
    return lines;
}

Words DailyLetterSets(const Lexicon& lexicon) {
    const AnswerFinder finder(lexicon);
    Engine engine;
    std::set<Word> usedLetters;
    Words lines;
    for (const Word& word : OfLength(lexicon.Everyday, LongestSlot)) {
        // Once the list is full, further words are passed over. Of several anagrams only the first
        // is tried, as the others would find the same shorter answers.
        if (lines.size() < MostDailySets && usedLetters.insert(Sorted(word)).second) {
            if (const std::optional<Words> answers = finder.AnswersFor(word)) {
                // Six fields: the mixed letters, the longest word, the six-letter answer and three
                // of five letters.
                lines.push_back(Mixed(*answers, lexicon, engine) + u',' + Joined(*answers));
            }
        }
    }
    if (lines.size() < FewestDailySets) {
        throw std::runtime_error("There are daily letter sets for only " + std::to_string(lines.size()) + " days.");
    }
    // The sets were found from common words to rare ones; shuffling spreads them over the days.
    Shuffle(lines, engine);
    return lines;
}

QuibboAnswers ChooseQuibboAnswers(const Lexicon& lexicon, const Language& language) {
    // Drops words with the language's extra letters and inflected forms before the split, so the
    // percentage applies to what remains.
    const Words words = Filtered(OfLength(lexicon.Everyday, QuibboLength), [&](const Word& word) {
        return word.find_first_of(language.ExtraLetters) == Word::npos && !IsInflection(word, lexicon, language);
    });

    // Rounds down: 1001 words give 600 easy and 401 hard ones. Multiplying before dividing keeps
    // the share from becoming zero.
    const auto firstHard = words.begin() + static_cast<std::ptrdiff_t>(words.size() * EasyAnswerPercent / 100);
    QuibboAnswers answers{{words.begin(), firstHard}, {firstHard, words.end()}};
    Engine engine;
    // Both shuffles draw from one engine, so a change in the number of easy answers also changes
    // the order of the hard ones.
    Shuffle(answers.Easy, engine);
    Shuffle(answers.Hard, engine);
    return answers;
}

} // namespace glimmer::wordlists
