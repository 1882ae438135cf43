/*
 * Checks the shipped word lists of four languages against each other and against a few hand-picked
 * words. The fixture loads the dictionary of the current locale, and the tests hold the lists for
 * bots, daily sets and Quibbo answers against it. A word in those lists must be in the dictionary
 * and must not be one of the locale's words marked as unfit for everyday use. The dictionary
 * itself is also rebuilt and sent through both file layouts.
 */
#include "dictionary/DictionarySupport.h"
#include "engine/core/Paths.h"
#include "wordlists/WordFiles.h"

#include <map>
#include <set>

namespace Lexiweft::test {
namespace {

using glimmer::wordlists::Split;
using testing::PrintToString;

struct Locale {
    std::string Code;
    std::string FileSuffix;
    // Letters allowed besides a to z. They decide the spelling: German has "häuser" but needs
    // "strasse", since ß is not among its extra letters.
    std::u16string ExtraLetters;
    std::u16string Accepted;
    /// Names, abbreviations, possessives and spellings that no tiles can make.
    std::u16string Refused;
    /// Playable, but too rude or too rare for the game to use.
    std::u16string NotEveryday;
};

void PrintTo(const Locale& locale, std::ostream* out) {
    *out << locale.Code;
}

const Locale Locales[] = {
    {"en-US", "", u"", u"cat cats running color cafe app quixotic", u"london chicago etc mph xiv cat's café",
     u"shit bitch rape whore zax aalii"},
    {"fr", "-fr", u"", u"ete coeur garcon mangeaient chevaux", u"été cœur toulouse km aujourd'hui",
     u"merde putain viol ksi"},
    {"de", "-de", u"äöü", u"haus häuser strasse gegangen", u"Haus straße berlin peter goethes stuttgart bmw usw",
     u"arsch hure nazi kyphose"},
    {"es", "-es", u"ñ", u"niños casas comimos tuvo cancion", u"canción madrid sra km cantarlo", u"puta mierda coño ñu"},
};

class WordLists : public testing::TestWithParam<Locale> {
protected:
    // The suffix goes between name and extension, so "dawg" for French becomes "dawg-fr.bin". An
    // asset that is not found throws here.
    static std::filesystem::path PathOf(const std::string& name, const std::string& extension) {
        return glimmer::Paths::FindAsset("ZorbickWordLists/" + name + GetParam().FileSuffix + extension).value();
    }

    static Words LinesOf(const std::string& name) { return glimmer::wordlists::ReadLines(PathOf(name, ".txt")); }

    void ExpectEveryday(std::u16string_view word) const {
        EXPECT_TRUE(_dictionary[word]) << PrintToString(word);
        EXPECT_EQ(std::ranges::count(_notEveryday, word), 0) << PrintToString(word);
    }

    // GoogleTest makes a new fixture for each test, so the dictionary is read anew every time.
    const Dawg<bool> _dictionary = glimmer::wordlists::ReadDictionary(PathOf("dawg", ".bin"));
    // These are views into the parameter's own string, which outlives the test.
    const std::vector<std::u16string_view> _notEveryday = Split(GetParam().NotEveryday);
};

// Test names may not contain a hyphen, so "en-US" is cut to "en".
INSTANTIATE_TEST_SUITE_P(Shipped, WordLists, testing::ValuesIn(Locales),
                         [](const auto& info) { return info.param.Code.substr(0, 2); });

TEST_P(WordLists, DictionaryHoldsWhatAPlayerExpects) {
    for (const auto& accepted : {Split(GetParam().Accepted), _notEveryday}) {
        for (const auto word : accepted) {
            EXPECT_TRUE(_dictionary[word]) << PrintToString(word);
        }
    }
    for (const auto word : Split(GetParam().Refused)) {
        EXPECT_FALSE(_dictionary[word]) << PrintToString(word);
    }
}

TEST_P(WordLists, DictionarySurvivesBothLayouts) {
    const Words words = WordsOf(_dictionary);
    const std::u16string tiles = u"abcdefghijklmnopqrstuvwxyz" + GetParam().ExtraLetters;
    EXPECT_GT(words.size(), 200'000);
    EXPECT_TRUE(
        std::ranges::all_of(words, [&](const auto& word) { return word.find_first_not_of(tiles) == word.npos; }));

    const auto built = Build(words);
    for (const auto& loaded : {Load(YaleBytes(built)), Load(MatrixBytes(built))}) {
        EXPECT_TRUE(WordsOf(loaded) == words);
        EXPECT_TRUE(std::ranges::all_of(words, [&](const auto& word) { return loaded[word]; }));
        // A higher count in the shipped file would mean that it holds nodes which a fresh build
        // merges.
        EXPECT_EQ(loaded.GetNodeCount(), _dictionary.GetNodeCount());
    }
}

TEST_P(WordLists, BotWordsMatchTheirCounts) {
    // The first line holds the number of words for each length from 3 to 7, joined by commas, and
    // the words follow. With 120 words of three letters and 300 of four it would begin "120,300".
    const Words lines = LinesOf("botWords");
    std::map<std::size_t, int> countByLength;
    for (const auto& word : std::span(lines).subspan(1)) {
        ExpectEveryday(word);
        ++countByLength[word.size()];
    }

    std::string counts;
    for (std::size_t length = 3; length <= 7; ++length) {
        // A bot avoids its last hundred words, and must still find one.
        EXPECT_GT(countByLength[length], 100) << length;
        counts += (counts.empty() ? "" : ",") + std::to_string(countByLength[length]);
    }
    EXPECT_EQ(lines.front(), std::u16string(counts.begin(), counts.end()));
}

TEST_P(WordLists, EveryDailySetIsSolvableAndNew) {
    // A multiset keeps repeated letters, so an answer with two e's needs two e's among the seven
    // letters. It also drops the order, so a set that merely shuffles an earlier one counts as a
    // repeat.
    const auto sorted = [](std::u16string_view word) { return std::multiset(word.begin(), word.end()); };
    std::set<std::multiset<char16_t>> letterSets;
    for (const std::u16string& line : LinesOf("dailyChallengeLettersV2")) {
        SCOPED_TRACE(PrintToString(line));
        const auto fields = Split(line, u",");
        // This has to be an ASSERT, because the lines below index the fields and rely on there
        // being letters followed by answers.
        ASSERT_THAT(ToVector(fields | std::views::transform(std::ranges::size)),
                    testing::ElementsAre(7, 7, 6, 5, 5, 5));
        EXPECT_EQ(std::set(fields.begin(), fields.end()).size(), fields.size());
        EXPECT_TRUE(letterSets.insert(sorted(fields[0])).second);
        for (const auto answer : std::span(fields).subspan(1)) {
            ExpectEveryday(answer);
            EXPECT_TRUE(std::ranges::includes(sorted(fields[0]), sorted(answer)));
        }
    }
    EXPECT_GE(letterSets.size(), 731);
}

TEST_P(WordLists, QuibboAnswersLastAYearWithoutRepeats) {
    // Shared by both lists, so an answer may not appear in "easy" and again in "hard".
    std::set<std::u16string> seen;
    for (const std::string list : {"easy", "hard"}) {
        const auto path = glimmer::Paths::FindAsset("QuibboFiles/" + GetParam().Code + "/" + list + ".txt");
        const Words answers = glimmer::wordlists::ReadLines(path.value());
        // 366 answers cover a leap year.
        EXPECT_GE(answers.size(), 366);
        for (const auto& answer : answers) {
            ExpectEveryday(answer);
            EXPECT_EQ(answer.size(), 5);
            EXPECT_EQ(answer.find_first_of(GetParam().ExtraLetters), answer.npos);
            EXPECT_TRUE(seen.insert(answer).second) << PrintToString(answer);
        }
    }
}

} // namespace
} // namespace Lexiweft::test
