/*
 * Scans the view sources as text and checks that each bound member shares a word with the id it is
 * bound to. One pattern finds the bindings, another splits names into words, and a second test
 * pins down both on small samples.
 */
#include "common/GameFile.h"
#include "common/Text.h"
#include "engine/core/Paths.h"

#include <regex>
#include <set>

namespace glimmer {
namespace {

using Words = std::set<std::string>;
using Bindings = std::vector<std::pair<std::string, std::string>>;

/// The words of a name in lower case, and without a plural's "s" or a number at the end: "_okButtons2" has "ok" and
/// "button", "DLLabel" has "dl" and "label".
Words WordsOf(const std::string& name) {
    // The first branch ends a run of capitals before the one that starts a word: in "DLLabel" it
    // takes "DL" and leaves "Label". The last takes capitals that no such word follows. Digits and
    // underscores match nothing and so part the words.
    static const std::regex Word(R"re([A-Z]+(?=[A-Z][a-z])|[A-Z]?[a-z]+|[A-Z]+)re");
    Words words;
    for (std::sregex_iterator word(name.begin(), name.end(), Word), end; word != end; ++word) {
        std::string lower = ToLower(word->str());
        // Short words keep their "s": "rows" becomes "row", but "ads" stays. "cross" turns into
        // "cros", which does no harm, as both names are cut alike.
        if (lower.size() > 3 && lower.ends_with('s')) {
            lower.pop_back();
        }
        words.insert(std::move(lower));
    }
    return words;
}

/// Each member that a view binds to an id of its layout, with the id: `Element<TextLabel> Title{this, "title"}`.
Bindings BindingsIn(const std::string& code) {
    // The template arguments may nest but not reach past a brace or semicolon, so a match cannot
    // run on into the next declaration. White space may include line breaks, and only bindings to
    // this count.
    static const std::regex Binding(
        R"re(\b(?:Element|Elements|Template|Tap|Switch|Switches)\b(?:<[^{;]*>)?\s+(\w+)\s*\{\s*this\s*,\s*"(\w+)")re");
    Bindings bindings;
    for (std::sregex_iterator found(code.begin(), code.end(), Binding), end; found != end; ++found) {
        bindings.emplace_back((*found)[1], (*found)[2]);
    }
    return bindings;
}

bool SharesAWord(const std::string& member, const std::string& id) {
    const Words ours = WordsOf(member);
    return std::ranges::any_of(WordsOf(id), [&](const std::string& word) { return ours.contains(word); });
}

TEST(ElementNames, EveryMemberOfAViewSharesAWordWithTheIdThatItBinds) {
    size_t checked = 0;
    for (const auto& file : FileUtils::GatherFiles(Paths::ProjectFolder() / "src" / "ui")) {
        if (file.extension() != ".h" && file.extension() != ".cpp") {
            continue;
        }
        for (const auto& [member, id] : BindingsIn(GameFile::ReadAllText(file))) {
            // Not fatal, so that one run lists every name that fails.
            EXPECT_TRUE(SharesAWord(member, id)) << file << ": name " << member << " after \"" << id << "\"";
            ++checked;
        }
    }
    // Without this floor the test would pass with nothing checked, if the folder or the pattern no
    // longer matched.
    EXPECT_GT(checked, 1000U);
}

TEST(ElementNames, TheScanFindsEveryKindOfBindingAndItsWords) {
    // The samples cover nested arguments, further parameters and a break inside the braces. The
    // last one is bound to owner and must not be found.
    EXPECT_EQ(BindingsIn(R"(Element<TextLabel> TitleLabel{this, "titleLabel"};
                            Elements<Pair<A, B>> Rows{this, "rows", Presence::Optional};
                            Tap _ok{this, "okButton", &Dialog::Close};
                            Switch<Look> Looks{this,
                                               "lookSwitch"};
                            Template Cell{this, "cell"}; Element<> Ignored{owner, "other"};)"),
              (Bindings{{"TitleLabel", "titleLabel"},
                        {"Rows", "rows"},
                        {"_ok", "okButton"},
                        {"Looks", "lookSwitch"},
                        {"Cell", "cell"}}));
    EXPECT_EQ(WordsOf("_okButtons2"), (Words{"ok", "button"}));
    EXPECT_EQ(WordsOf("DLLabel"), (Words{"dl", "label"}));
    EXPECT_TRUE(SharesAWord("Stubs", "stub"));
    EXPECT_FALSE(SharesAWord("ResourceWidget01", "setCurrency"));
}

} // namespace
} // namespace glimmer
