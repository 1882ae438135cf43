/*
 * Runs the same lookups, listings and edge cases against three forms of a graph: as built in
 * memory, and as read back from two file layouts. A test asks the fixture for a graph, and the
 * current parameter supplies the function that makes it from a list of words. The plain tests at
 * the end cover where the forms differ: the order of listing, the search for prefixes and random
 * draws.
 */
#include "dictionary/DictionarySupport.h"

#include <random>
#include <set>

namespace Lexiweft::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Layout {
    std::string Name;
    Dawg<bool> (*Make)(const Words&);
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.Name;
}

class EveryLayout : public testing::TestWithParam<Layout> {
protected:
    static Dawg<bool> Make(const Words& words) { return GetParam().Make(words); }
};

INSTANTIATE_TEST_SUITE_P(Dawg, EveryLayout,
                         testing::Values(Layout{"Nodes", Build},
                                         Layout{"Yale", [](const Words& w) { return Load(YaleBytes(Build(w))); }},
                                         Layout{"Matrix", [](const Words& w) { return Load(MatrixBytes(Build(w))); }}),
                         [](const auto& info) { return info.param.Name; });

TEST_P(EveryLayout, TellsWordsFromEverythingElse) {
    const auto dawg = Make({u"at", u"cat", u"cats", u"été"});

    for (const std::u16string word : {u"at", u"cat", u"cats", u"été"}) {
        EXPECT_TRUE(dawg[word]);
    }
    // Prefixes, extensions, and characters below, inside and above the span of the character table.
    for (const std::u16string other : {u"", u"ca", u"catss", u"Cat", u"cbt", u"ca€", u"tac"}) {
        EXPECT_FALSE(dawg[other]) << testing::PrintToString(other);
    }
    EXPECT_TRUE(dawg[std::u16string_view(u"tac") | std::views::reverse]);

    // The length counts the characters that can be followed from the root, whether or not they end
    // a word: 4 for "catsup", by way of "cats", and 2 for "ca".
    EXPECT_EQ(dawg.GetLongestCommonPrefixLength(u"catsup"), 4);
    EXPECT_EQ(dawg.GetLongestCommonPrefixLength(u"ca"), 2);
    EXPECT_EQ(dawg.GetLongestCommonPrefixLength(u""), 0);
}

TEST_P(EveryLayout, ListsEachWordBeforeItsExtensions) {
    // The list is already sorted, so one expectation fits both the built graph, which keeps the
    // order of insertion, and the files, which sort.
    const Words words{u"", u"at", u"cat", u"cats", u"ta", u"tz", u"za"};
    const auto dawg = Make(words);

    EXPECT_EQ(WordsOf(dawg), words);
    EXPECT_THAT(WordsOf(dawg.MatchPrefix(u"ca")), ElementsAre(u"cat", u"cats"));
    EXPECT_THAT(WordsOf(dawg.MatchPrefix(u"cat")), ElementsAre(u"cat", u"cats"));
    EXPECT_THAT(WordsOf(dawg.MatchPrefix(u"cb")), IsEmpty());
}

TEST_P(EveryLayout, StartsEachIterationAfresh) {
    const auto dawg = Make({u"cat", u"cats", u"cow"});
    // The prefix is a temporary that dies with this statement, so the matches must not depend on
    // it in the passes below.
    const auto matches = dawg.MatchPrefix(std::u16string(u"c"));

    auto abandoned = matches.begin();
    ++abandoned;
    EXPECT_THAT(WordsOf(matches), ElementsAre(u"cat", u"cats", u"cow"));
    EXPECT_EQ(abandoned->first, u"cats");
}

TEST_P(EveryLayout, MayBeEmpty) {
    const auto dawg = Make({});

    EXPECT_FALSE(dawg[u""]);
    EXPECT_FALSE(dawg[std::u16string(1, u'\0')]);
    EXPECT_THAT(WordsOf(dawg), IsEmpty());
    // The root counts as a node even when there are no words.
    EXPECT_EQ(dawg.GetNodeCount(), 1);
}

TEST_P(EveryLayout, HoldsAWordLongerThanTheStackIsDeep) {
    const Words words{std::u16string(200'000, u'a')};

    // Comparing inside EXPECT_TRUE keeps a failure from printing 200,000 characters.
    EXPECT_TRUE(WordsOf(Make(words)) == words);
}

TEST_P(EveryLayout, AgreesWithASetOnRandomWords) {
    // The default seed gives the same words on each run. Lengths run from 0 to 5 over nine
    // letters: there are 9 words of one letter but 59,049 of five, so the second round of draws
    // meets both known and unknown words.
    std::mt19937 random;
    const auto randomWord = [&] {
        std::u16string word(random() % 6, u' ');
        std::ranges::generate(word, [&] { return static_cast<char16_t>(u'a' + random() % 9); });
        return word;
    };
    Words words(3000);
    std::ranges::generate(words, randomWord);
    const std::set expected(words.begin(), words.end());
    const auto dawg = Make(words);

    const Words listed = WordsOf(dawg);
    // A multiset shows a word that is listed twice, which a set would hide. It also ignores order,
    // since a built graph does not sort.
    EXPECT_EQ(std::multiset(listed.begin(), listed.end()), std::multiset(expected.begin(), expected.end()));
    for (int i = 0; i < 3000; ++i) {
        const std::u16string word = randomWord();
        ASSERT_EQ(dawg[word], expected.contains(word));
    }
}

TEST(Dawg, NodesKeepTheOrderOfInsertionAndFilesSort) {
    const auto built = Build({u"b", u"a"});

    EXPECT_THAT(WordsOf(built), ElementsAre(u"b", u"a"));
    EXPECT_THAT(WordsOf(Load(YaleBytes(built))), ElementsAre(u"a", u"b"));
    EXPECT_THAT(WordsOf(Load(MatrixBytes(built))), ElementsAre(u"a", u"b"));
}

TEST(Dawg, YaleFindsThePrefixesThatAreWords) {
    const auto dawg = Load(YaleBytes(Build({u"", u"cat", u"cats", u"catsups"})));

    EXPECT_THAT(WordsOf(dawg.GetPrefixes(u"catsup")), ElementsAre(u"", u"cat", u"cats"));
    EXPECT_THAT(WordsOf(dawg.GetPrefixes(u"catx")), ElementsAre(u"", u"cat"));
}

TEST(Dawg, YaleDrawsEveryWordAndNothingElse) {
    const Words words{u"at", u"cat", u"cats", u"hat", u"hats", u"ox"};
    const auto dawg = Load(YaleBytes(Build(words)));
    const RandomSource random = [engine = std::mt19937()](int count) mutable { return engine() % count; };

    std::set<std::u16string> drawn;
    for (int i = 0; i < 300; ++i) {
        const auto [word, payload] = dawg.GetRandomItem(random);
        EXPECT_TRUE(payload);
        drawn.insert(word);
    }
    EXPECT_THAT(drawn, testing::ElementsAreArray(words));

    // The empty word cannot be drawn, so a graph that holds nothing else fails just like an empty
    // one.
    EXPECT_THROW(Load(YaleBytes(Build({}))).GetRandomItem(random), std::out_of_range);
    EXPECT_THROW(Load(YaleBytes(Build({u""}))).GetRandomItem(random), std::out_of_range);
}

TEST(Dawg, OtherLayoutsOfferNeitherPrefixesNorDraws) {
    for (const auto& dawg : {Build({u"a"}), Load(MatrixBytes(Build({u"a"})))}) {
        EXPECT_THROW(dawg.GetPrefixes(u"a"), NotImplementedError);
        EXPECT_THROW(dawg.GetRandomItem([](int) { return 0; }), NotImplementedError);
    }
}

} // namespace
} // namespace Lexiweft::test
