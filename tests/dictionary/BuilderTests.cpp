/*
 * Checks how the builders turn keys and payloads into graphs, often by counting nodes, because two
 * endings merge only if their payloads compare equal. Sequential builds are the yardstick for the
 * parallel ones, and small helpers copy lazy results into vectors that can be compared. In the
 * graphs with one payload a key, zero means that the key is absent; the graphs with lists answer
 * with an empty list instead. The last test pins the saved bytes of a list builder and the errors
 * for bytes it cannot load.
 */
#include "dictionary/DawgExtensionsParallel.h"
#include "dictionary/DictionarySupport.h"

namespace Lexiweft::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;

using Item = Entry<int>;
using List = std::vector<int>;

DawgBuilder<int> BuilderOf(const std::vector<Item>& items) {
    return DawgExtensions::ToDawgBuilder(items, &Item::first, &Item::second);
}

// With equal payloads "cats" and "hats" need five nodes: the root and one shared node after each
// of the four letters. With payloads 1 and 3 the last nodes differ, and so do the nodes that lead
// to them, which gives 1 + 4 + 4 = 9.
TEST(DawgBuilder, SharesEndingsOnlyBetweenEqualPayloads) {
    struct SameParity {
        // Zero stands for no payload, so it must not equal an even payload; otherwise a mere
        // prefix could merge with the end of a word.
        bool Equals(int x, int y) const { return (x == 0) == (y == 0) && x % 2 == y % 2; }
        std::size_t GetHashCode(int x) const { return x % 2; }
    };

    EXPECT_EQ(BuilderOf({{u"cats", 1}, {u"hats", 1}}).BuildDawg().GetNodeCount(), 5);
    EXPECT_EQ(BuilderOf({{u"cats", 1}, {u"hats", 1}}).BuildYaleDawg().GetNodeCount(), 5);
    EXPECT_EQ(BuilderOf({{u"cats", 1}, {u"hats", 3}}).BuildDawg().GetNodeCount(), 9);
    EXPECT_EQ(BuilderOf({{u"cats", 1}, {u"hats", 3}}).BuildDawg(SameParity{}).GetNodeCount(), 5);
    // The same edges, added in another order.
    EXPECT_EQ(Build({u"ax", u"ay", u"by", u"bx"}).GetNodeCount(), 3);
}

TEST(DawgBuilder, KeepsTheLastPayloadOfAKey) {
    // Setting "cow" back to zero takes it out: it is neither found nor listed, while "cats" goes
    // from 1 to 3.
    auto builder = BuilderOf({{u"cats", 1}, {u"cat", 2}, {u"cats", 3}, {u"cow", 4}, {u"cow", 0}, {u"", 5}});
    builder.Insert(std::vector{u'c', u'a', u'b'}, 6);
    builder.Insert(u"cabs", 7);

    EXPECT_EQ(builder.TryGetValue(u"cats"), 3);
    EXPECT_EQ(builder.TryGetValue(u"cow"), std::nullopt);
    EXPECT_EQ(builder.TryGetValue(u"dog"), std::nullopt);
    EXPECT_THAT(ToVector(builder.BuildYaleDawg()),
                ElementsAre(Item{u"", 5}, Item{u"cab", 6}, Item{u"cabs", 7}, Item{u"cat", 2}, Item{u"cats", 3}));
    EXPECT_THROW(builder.Insert(u"late", 8), std::logic_error);
}

TEST(DawgBuilder, BuildsTheSameInParallel) {
    // The last input repeats "bat" and "b", so the later payload has to win in both builds. Its
    // "at" and "cat" share an ending across different first letters: 8 nodes, against 10 if words
    // merged only within one first letter.
    const std::vector<Item> inputs[] = {
        {},
        {{u"", 1}, {u"a", 2}},
        {{u"b", 1}, {u"bat", 2}, {u"cat", 2}, {u"bat", 3}, {u"", 4}, {u"at", 2}, {u"z", 5}, {u"b", 6}},
    };
    for (const auto& items : inputs) {
        const auto sequential = BuilderOf(items).BuildDawg();
        const auto parallel = DawgExtensionsParallel::ToDawgParallel(items, &Item::first, &Item::second);

        EXPECT_THAT(ToVector(parallel), testing::UnorderedElementsAreArray(ToVector(sequential)));
        EXPECT_EQ(parallel.GetNodeCount(), sequential.GetNodeCount());
    }
}

TEST(DawgBuilder, AWorkersErrorReachesTheCaller) {
    const auto failing = [](const std::u16string& word) { return word == u"cat" ? throw std::range_error("") : 1; };

    EXPECT_THROW(DawgExtensionsParallel::ToDawgParallel(Words{u"bat", u"cat", u"hat"}, std::identity{}, failing),
                 std::range_error);
}

MultiDawg<int> MultiDawgOf(const std::vector<Entry<List>>& items) {
    return DawgExtensionsParallel::ToMultiDawgBuilderParallel(items, &Entry<List>::first, &Entry<List>::second)
        .BuildMultiDawg();
}

std::vector<Entry<List>> ListsOf(const Sequence<Entry<Sequence<int>>>& entries) {
    std::vector<Entry<List>> lists;
    for (const auto& [key, payloads] : entries) {
        lists.emplace_back(key, ToVector(payloads));
    }
    return lists;
}

TEST(MultiDawg, KeepsEachKeysListInOrder) {
    const std::vector<Entry<List>> items{{u"ab", {3}}, {u"abc", {1, 2, 0}}, {u"b", {2, 1}}};
    const auto dawg = MultiDawgOf(items);

    // The maximum is the length of the longest list, that of "abc". A zero inside a list is kept,
    // unlike a lone zero payload.
    EXPECT_EQ(dawg.MaxPayloads(), 3);
    EXPECT_THAT(ToVector(dawg[u"abc"]), ElementsAre(1, 2, 0));
    EXPECT_THAT(ToVector(dawg[u"a"]), IsEmpty());
    EXPECT_THAT(ToVector(dawg[u"x"]), IsEmpty());
    EXPECT_EQ(ListsOf(dawg.MatchPrefix(u"")), items);
    EXPECT_THAT(ListsOf(dawg.MatchPrefix(u"x")), IsEmpty());
    EXPECT_THAT(ListsOf(MultiDawgOf({{u"a", {}}}).MatchPrefix(u"")), IsEmpty());
}

TEST(MultiDawg, SharesEndsOnlyBetweenEqualLists) {
    EXPECT_EQ(MultiDawgOf({{u"a", {1, 2}}, {u"b", {1, 2}}}).GetNodeCount(), 2);
    EXPECT_EQ(MultiDawgOf({{u"a", {1, 2}}, {u"b", {2, 1}}}).GetNodeCount(), 3);

    // An empty list and no list count as different payloads, so the two ends stay apart: the root
    // plus two nodes.
    MultiDawgBuilder<int> emptyAndNone;
    emptyAndNone.Insert(u"a", List{});
    emptyAndNone.Insert(u"b", std::nullopt);
    EXPECT_EQ(emptyAndNone.BuildMultiDawg().GetNodeCount(), 3);
}

// Each string holds the characters allowed at one position, tried as written. After "i" come "t",
// "n" and "t" again, so "it" appears twice with "in" between; "in" has no payload but is reported
// as a path towards "ink". No word starts with "x", and after "a" only "t" leads on.
TEST(MultiDawg, MatchesATreeInTheOrderOfItsSets) {
    using Match = Entry<List>;
    const auto dawg = MultiDawgOf({{u"at", {1}}, {u"it", {2}}, {u"ink", {3}}});

    EXPECT_THAT(
        ListsOf(dawg.MatchTree({u"ixa", u"tnt"})),
        ElementsAre(Match{u"it", {2}}, Match{u"in", {}}, Match{u"it", {2}}, Match{u"at", {1}}, Match{u"at", {1}}));
    EXPECT_THAT(ListsOf(dawg.MatchTree({u"a", u""})), IsEmpty());
    EXPECT_THAT(ListsOf(dawg.MatchTree({})), ElementsAre(Match{u"", {}}));
}

// The longest start of the joined words that is a key wins. "ice-cream-van" is only part of a key,
// so the search falls back to "ice-cream" and reports two words.
TEST(MultiDawg, FindsTheLongestLeadingPhrase) {
    const auto dawg = MultiDawgOf({{u"ice", {1}}, {u"ice-cream", {2}}, {u"ice-cream-van-man", {3}}});
    const std::tuple<Words, List, int> cases[] = {
        {{}, {}, 0},
        {{u"ic", u"e"}, {}, 0},
        {{u"ice", u"cube"}, {1}, 1},
        {{u"ice", u"cream", u"van"}, {2}, 2},
        {{u"ice", u"cream", u"van", u"man", u"sings"}, {3}, 4},
    };
    for (const auto& [words, payloads, wordsFound] : cases) {
        const auto phrase = dawg.MultiwordFind(words, u'-');
        EXPECT_EQ(ToVector(phrase.Values), payloads);
        EXPECT_EQ(phrase.WordsFound, wordsFound);
    }
}

TEST(MultiDawg, HasAFileFormatOfItsOwn) {
    MultiDawgBuilder<int> builder;
    builder.Insert(u"a", List{7, 8});
    std::ostringstream saved;
    builder.SaveTo(saved);
    EXPECT_EQ(saved.str(), Bytes("4D 44 57 47 #0  #2 #1  #2 #1 #7 #1 #8  #1 61  #1  00  01 00 #0"));

    const auto loading = [](const std::string& bytes) {
        return [bytes] {
            std::istringstream stream(Bytes(bytes));
            MultiDawgBuilder<int>::LoadFrom(stream);
        };
    };
    EXPECT_THAT(loading("#0 #2"), ThrowsMessage<FormatError>(StrEq("Invalid signature.")));
    EXPECT_THAT(loading("4D 44 57 47 #1"), ThrowsMessage<FormatError>(StrEq("Invalid version.")));
    EXPECT_THAT(loading("4D 44 57 47 #0  #1 #0  #0  #1 61  #1  01 00 #0"), testing::Throws<FormatError>());
    // Found by fuzzing: an error in the second slot freed the first one twice.
    EXPECT_THAT(loading("4D 44 57 47 #0  #2 #1  #2 #1 #7 #9 #8"), testing::Throws<EndOfStreamError>());

    std::istringstream stream(saved.str());
    EXPECT_THAT([&] { MultiDawgBuilder<long double>::LoadFrom(stream); },
                ThrowsMessage<std::invalid_argument>(StrEq("No built in reader found for type TPayload.")));
}

} // namespace
} // namespace Lexiweft::test
