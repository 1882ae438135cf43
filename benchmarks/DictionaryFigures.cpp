/*
 * Measures the English dictionary: the median time to load it, and its lookup time as a ratio to
 * that of a hash set. The set is filled from the dictionary itself and both answer the same
 * queries, so only the containers differ.
 */
#include "Figure.h"
#include "dictionary/Dawg.h"
#include "engine/core/Paths.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <unordered_set>

namespace glimmer::bench {
namespace {

using Dictionary = Lexiweft::Dawg<bool>;
using WordSet = std::unordered_set<std::u16string>;

constexpr int Runs = 21;
constexpr std::size_t QueryCount = 200'000;
constexpr std::size_t ShortestQuery = 3;
constexpr std::size_t LongestQuery = 7;

Dictionary LoadEnglish() {
    std::ifstream file(Paths::FindAsset("ZorbickWordLists/dawg.bin").value(), std::ios::binary);
    return Dictionary::Load(file);
}

/// Half are words; half are words with a letter changed, as a player's misses are.
std::vector<std::u16string> MakeQueries(const WordSet& words) {
    std::vector<std::u16string> playable;
    std::ranges::copy_if(words, std::back_inserter(playable),
                         [](const auto& word) { return word.size() >= ShortestQuery && word.size() <= LongestQuery; });

    // Default-seeded, so the generator gives the same sequence in every run.
    std::mt19937 random;
    std::vector<std::u16string> queries;
    while (queries.size() < QueryCount) {
        std::u16string query = playable[random() % playable.size()];
        const bool isMiss = queries.size() % 2 == 1;
        // Repeats until the result is no word, since a new letter can give another word or be the
        // old one: "cat" may pass through "cot" before it ends as "cxt".
        while (isMiss && words.contains(query)) {
            query[random() % query.size()] = static_cast<char16_t>(u'a' + random() % (u'z' - u'a' + 1));
        }
        queries.push_back(std::move(query));
    }
    std::ranges::shuffle(queries, random);
    return queries;
}

GLIMMER_FIGURE(dictionary_load_ms) {
    return MedianMilliseconds(Runs, [] { benchmark::DoNotOptimize(LoadEnglish().GetNodeCount()); });
}

GLIMMER_FIGURE(word_lookup_vs_hash_set) {
    const Dictionary dictionary = LoadEnglish();
    WordSet words;
    for (const auto& [word, isWord] : dictionary) {
        words.insert(word);
    }

    const std::vector<std::u16string> queries = MakeQueries(words);
    const auto timeLookups = [&](const auto& isWord) {
        return Milliseconds([&] {
            // Exactly 100,000 of the 200,000 queries are words. Checking the count also uses every
            // answer, so the compiler cannot drop the lookups.
            if (std::ranges::count_if(queries, isWord) != QueryCount / 2) {
                throw std::logic_error("The lookups gave wrong answers.");
            }
        });
    };
    // Each sample times both containers, so a slow spell of the machine tends to cancel out. Below
    // 1, the dictionary is faster.
    return Median(Runs, [&] {
        return timeLookups([&](const std::u16string& query) { return dictionary[query]; }) /
               timeLookups([&](const std::u16string& query) { return words.contains(query); });
    });
}

} // namespace
} // namespace glimmer::bench
