/*
 * Turns a locale's source words into its sorted playable words and its everyday words ranked by
 * use. The curated lists, the model's counts and the sources are loaded first; each source word is
 * then spelled in tiles, filtered and, if everyday, its count is added up under those tiles.
 * Sorting and dropping duplicates come last, and the lookup's binary search relies on that order.
 */
#include "wordlists/Lexicon.h"

#include "dictionary/io/Utf8.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace glimmer::wordlists {
namespace {

const std::filesystem::path ModelFolder = "/usr/share/onboard/models";

constexpr std::size_t ShortestWord = 2;
constexpr std::size_t LongestWord = 15;

/// A word that is capitalised this many times as often as not is known mainly as a name.
constexpr int NameRatio = 4;

/// Words separated by spaces, with "#" starting a comment line. Each also stands for itself with an "s" added,
/// unless it ends in "$"; one that ends in "*" stands for every word that begins so.
class CuratedList {
public:
    explicit CuratedList(const std::filesystem::path& path) {
        for (const Word& line : ReadLines(path)) {
            if (!line.starts_with(u'#')) {
                std::ranges::for_each(Split(line), [this](WordView entry) { Add(entry); });
            }
        }
    }

    bool Contains(const Word& word) const {
        return _words.contains(word) ||
               std::ranges::any_of(_prefixes, [&](const Word& prefix) { return word.starts_with(prefix); });
    }

private:
    void Add(WordView entry) {
        if (entry.ends_with(u'*')) {
            // The bare beginning matches too: "cat*" covers "cat" as well as "catty".
            _prefixes.emplace_back(entry.substr(0, entry.size() - 1));
        } else if (entry.ends_with(u'$')) {
            _words.emplace(entry.substr(0, entry.size() - 1));
        } else {
            _words.emplace(entry);
            _words.insert(Word(entry) + u's');
        }
    }

    std::unordered_set<Word> _words;
    Words _prefixes;
};

/// How often each word occurs in a large body of text, from the "count word" lines of a language model.
class WordCounts {
public:
    explicit WordCounts(const Language& language) : _language(language) {
        for (const Word& line : ReadLines(ModelFolder / (std::string(language.Model) + ".lm"))) {
            const auto fields = Split(line);
            // Lines of another shape, such as those with three fields or a first field that is not
            // all digits, are skipped. When a word occurs twice, its first count stays.
            if (fields.size() == 2 && fields[0].find_first_not_of(u"0123456789") == WordView::npos) {
                _counts.emplace(fields[1], std::stoi(Lexiweft::Utf8::Encode(fields[0])));
            }
        }
    }

    int Of(const Word& word) const {
        const auto count = _counts.find(word);
        return count == _counts.end() ? 0 : count->second;
    }

    // With a least count of 900, a word counted 1000 times passes if its capitalised form has 3999
    // uses, but not with 4000. A word that is already capitalised is compared with itself and so
    // passes on its count alone. The word must not be empty.
    bool IsEveryday(const Word& word) const {
        const int count = Of(word);
        return count >= _language.EverydayCount && Of(ToUpper(word.front()) + word.substr(1)) < count * NameRatio;
    }

private:
    const Language& _language;
    std::unordered_map<Word, int> _counts;
};

Words MostUsedFirst(const std::map<Word, int>& counts) {
    Words words;
    for (const auto& [word, count] : counts) {
        words.push_back(word);
    }
    // The map hands the words over in alphabetical order and the stable sort keeps it among equal
    // counts, so the result is the same on each run.
    std::ranges::stable_sort(words, std::greater{}, [&](const Word& word) { return counts.at(word); });
    return words;
}

} // namespace

bool Lexicon::Contains(WordView word) const {
    return std::ranges::binary_search(All, word, std::less<WordView>{});
}

Lexicon ReadLexicon(const Language& language, const std::filesystem::path& curatedFolder) {
    const CuratedList excluded(curatedFolder / (std::string(language.Locale) + ".excluded.txt"));
    const CuratedList unsuitable(curatedFolder / (std::string(language.Locale) + ".unsuitable.txt"));
    const WordCounts counts(language);
    const SourceWords sources = language.ReadSources();

    Lexicon lexicon;
    std::map<Word, int> everyday;
    const auto add = [&](const Word& word, bool isEveryday) {
        std::optional<Word> tiles = language.Spell(word);
        // Length is measured in tiles, so "cœur" has five letters. Exclusion matches the source
        // spelling, accents and capitals included, whereas unsuitable words are matched by their
        // tiles.
        if (!tiles || tiles->size() < ShortestWord || tiles->size() > LongestWord || excluded.Contains(word)) {
            return;
        }
        if (isEveryday && !unsuitable.Contains(*tiles)) {
            // Spellings that share tiles pool their counts: "côte" with 500 and "côté" with 700
            // give "cote" 1200. Each must be everyday by itself to contribute.
            everyday[*tiles] += counts.Of(word);
        }
        lexicon.All.push_back(std::move(*tiles));
    };
    for (const Word& word : sources.Ordinary) {
        add(word, counts.IsEveryday(word));
    }
    // A word that is also among the ordinary ones keeps its everyday place, as this pass adds to
    // the playable words only.
    for (const Word& word : sources.Obscure) {
        add(word, false);
    }

    std::ranges::stable_sort(lexicon.All);
    lexicon.All.erase(std::ranges::unique(lexicon.All).begin(), lexicon.All.end());
    lexicon.Everyday = MostUsedFirst(everyday);
    return lexicon;
}

} // namespace glimmer::wordlists
