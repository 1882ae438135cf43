#include "base/localization/LocalizationSheet.h"
#include "base/localization/TextSources.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

#include <regex>

namespace glimmer {
namespace {

using Keys = std::vector<std::string>;
using Words = std::set<std::string, std::less<>>;

/// "Sheet/key" for each `Loc::alize` whose key is a literal, or a choice between two, and both forms of a `Loc::Count`.
Keys KeysInCode(const std::string& code) {
    static const std::regex Call(R"re(Loc::alize\(\s*(?:(?:game::)?LocalizationSheet::(\w+),\s*)?)re"
                                 R"re((?:[^";,]*\?\s*"([^"]+)"\s*:\s*)?"([^"]+)"\s*[,)])re");
    Keys keys;
    for (size_t at = code.find("Loc::alize("); at != std::string::npos; at = code.find("Loc::alize(", at + 1)) {
        std::cmatch call;
        if (!std::regex_search(code.c_str() + at, call, Call, std::regex_constants::match_continuous)) {
            continue;
        }
        LocalizationSheet::Enum sheet{};
        if (!LocalizationSheet::Enum_Parse(call[1].str(), &sheet)) {
            sheet = LocalizationSheet::General;
        }
        for (const auto& key : {call[2], call[3]}) {
            if (key.matched) {
                keys.push_back(fmt::format("{}/{}", SheetName(sheet), key.str()));
            }
        }
    }
    static const std::regex CountCall(R"re(Loc::Count\(\s*"([^"]+)"\s*,)re");
    for (std::sregex_iterator count(code.begin(), code.end(), CountCall), end; count != end; ++count) {
        keys.push_back(fmt::format("General/{}", (*count)[1].str()));
        keys.push_back(fmt::format("General/{}_plural", (*count)[1].str()));
    }
    return keys;
}

/// The values of every property called `key` or `somethingKey` that have the form "Sheet/key".
Keys KeysInLayout(const std::string& layout) {
    static const std::regex Property(R"re(\b(?:key|\w+Key):([^;}]*))re");
    static const std::regex Literal(R"re("(\w+/[^"/]+)"(?!\s*\+))re");
    Keys keys;
    for (const std::string& line : Split(layout, '\n')) {
        if (line.find("ey:") == std::string::npos) {
            continue;
        }
        for (std::sregex_token_iterator value(line.begin(), line.end(), Property, 1), end; value != end; ++value) {
            keys.insert(keys.end(), std::sregex_token_iterator(value->first, value->second, Literal, 1), end);
        }
    }
    return keys;
}

class TextKeyTest : public test::EngineTest {
protected:
    /// Answers how many keys it checked.
    size_t ExpectTextsFor(std::string_view folder, const std::set<std::string>& extensions,
                          Keys (*keysIn)(const std::string&)) {
        size_t checked = 0;
        for (const auto& file : FileUtils::GatherFiles(Paths::ProjectFolder() / folder)) {
            if (!extensions.contains(file.extension())) {
                continue;
            }
            for (const std::string& key : keysIn(GameFile::ReadAllText(file))) {
                EXPECT_TRUE(Exists(key)) << file << " uses " << key << ", which no en-US.texts under content/ has";
                ++checked;
            }
        }
        return checked;
    }

private:
    bool Exists(std::string_view sheetAndKey) const {
        const size_t slash = sheetAndKey.find('/');
        const auto sheet = ParseSheetName(sheetAndKey.substr(0, slash));
        return sheet && FindPhrase(_english, *sheet, sheetAndKey.substr(slash + 1));
    }

    const game::LocalizationSet _english = CompileTexts(Paths::ProjectFolder() / "content").front();
};

TEST_F(TextKeyTest, EveryKeyInCodeAndLayoutsHasAText) {
    EXPECT_GT(ExpectTextsFor("src", {".cpp", ".h"}, KeysInCode), 0U);
    ExpectTextsFor("assets", {".qml"}, KeysInLayout);
}

TEST(TextKeyScan, FindsWholeLiteralsOnly) {
    EXPECT_EQ(KeysInCode(R"(Loc::alize("a"); Loc::alize(LocalizationSheet::FTUE,
                                "b", {{"name", "Ann"}});
                            Loc::alize(IsWon() ? "c" : "d"); Loc::alize("prefix_" + name); Loc::alize(key, {{"e", e}});
                            Loc::Count("f", wins);)"),
              (Keys{"General/a", "Ftue/b", "General/c", "General/d", "General/f", "General/f_plural"}));
    EXPECT_EQ(KeysInLayout(R"(Title { key: "Shop/a"; icon: "UI/Gem" }
                              titleKey: won ? "General/b" : "General/c"
                              key: "General/prefix_" + name)"),
              (Keys{"Shop/a", "General/b", "General/c"}));
}

/// The game's own names, which every language keeps.
const Words OwnNames{"quibbo", "zorbick", "zorbicks", "facebook"};

/// Words that a language writes as English does, so that a text of nothing else may stand as it is. In lower case.
const std::map<std::string, Words, std::less<>> SameInBoth{
    {"fr", {"ok", "album", "point", "points", "version", "vs", "xp", "pro", "champion", "bonus"}},
    {"de",
     {"ok", "level", "album", "online", "teams", "events", "version", "vibration", "ticket", "tickets", "hammer", "pro",
      "champion", "team", "chat", "bonus"}},
    {"es", {"ok", "no", "pro", "info"}},
};

/// The placeholders ("{name}", "%APP_NAME%") and tags ("<br>", "<color=#F2762E>") of a text, sorted.
std::vector<std::string> MarkupOf(const std::string& text) {
    static const std::regex Markup(R"re(\{[^}]*\}|%[A-Z_]+%|<[^>]*>)re");
    std::vector<std::string> markup(std::sregex_token_iterator(text.begin(), text.end(), Markup),
                                    std::sregex_token_iterator());
    std::ranges::sort(markup);
    return markup;
}

/// The words of a text outside its markup, in lower case.
std::vector<std::string> WordsOf(const std::string& text) {
    static const std::regex Markup(R"re(\{[^}]*\}|%[A-Z_]+%|<[^>]*>)re");
    std::vector<std::string> words;
    std::u16string word;
    for (const char16_t unit : ToUtf16(std::regex_replace(text, Markup, " ") + " ")) {
        if (IsLetter(unit)) {
            word += ToLower(unit);
        } else if (!word.empty()) {
            words.push_back(ToUtf8(std::exchange(word, {})));
        }
    }
    return words;
}

bool MayStayAsItIs(const std::string& english, const Words& sameWords) {
    return std::ranges::all_of(
        WordsOf(english), [&](const std::string& word) { return OwnNames.contains(word) || sameWords.contains(word); });
}

/// One line for each text of an en-US sheet under `contentFolder` that the sheet beside it in `locale` lacks, writes
/// with other placeholders or markup, or leaves in English: "help/de.texts [General] hint_words_title: missing".
std::vector<std::string> TranslationFaults(const std::filesystem::path& contentFolder, std::string_view locale,
                                           const Words& sameWords) {
    std::vector<std::string> faults;
    std::vector<std::filesystem::path> sheets = FileUtils::GatherFiles(contentFolder);
    std::ranges::sort(sheets);
    for (const std::filesystem::path& englishFile : sheets) {
        if (englishFile.filename() != fmt::format("{}.texts", PrimaryLocale)) {
            continue;
        }
        const std::filesystem::path file = englishFile.parent_path() / fmt::format("{}.texts", locale);
        const std::string name = file.lexically_relative(contentFolder).generic_string();
        const std::vector<AuthoredText> english = ReadTextFile(englishFile);
        if (!std::filesystem::exists(file)) {
            faults.push_back(fmt::format("{}: missing, with all {} texts of {}", name, english.size(),
                                         englishFile.filename().string()));
            continue;
        }
        std::map<std::pair<LocalizationSheet::Enum, std::string>, std::string> translations;
        for (AuthoredText& text : ReadTextFile(file)) {
            translations.emplace(std::pair(text.Sheet, std::move(text.Key)), std::move(text.Text));
        }
        for (const AuthoredText& original : english) {
            const auto fault = [&](std::string_view problem) {
                faults.push_back(fmt::format("{} [{}] {}: {}", name, SheetName(original.Sheet), original.Key, problem));
            };
            const std::string* translation = FindOrNull(translations, std::pair(original.Sheet, original.Key));
            if (!translation) {
                fault("missing");
            } else if (MarkupOf(*translation) != MarkupOf(original.Text)) {
                fault(fmt::format("has other placeholders or markup than \"{}\"", original.Text));
            } else if (*translation == original.Text && !MayStayAsItIs(original.Text, sameWords)) {
                fault(fmt::format("still in English, \"{}\"", original.Text));
            }
        }
    }
    return faults;
}

class TranslationTest : public testing::TestWithParam<std::string> {};

TEST_P(TranslationTest, EveryEnglishTextHasATrueTranslation) {
    const std::vector<std::string> faults =
        TranslationFaults(Paths::ProjectFolder() / "content", GetParam(), SameInBoth.at(GetParam()));
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts want a translation into " << GetParam()
                                << ", or a word that is the same in both languages belongs in SameInBoth:\n"
                                << Join(faults, "\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationTest, testing::Values("fr", "de", "es"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

class TranslationCheck : public test::EngineTest {
protected:
    std::vector<std::string> FaultsOf(const std::string& english, const std::string& german) {
        const auto folder = ScratchFolder() / "content";
        std::filesystem::remove_all(folder);
        for (const auto& [feature, locale, text] :
             {std::tuple{"a", "en-US", english}, {"a", "de", german}, {"b", "en-US", std::string("[Shop]\nx=Buy")}}) {
            std::filesystem::create_directories(folder / feature);
            GameFile::WriteAllText(folder / feature / fmt::format("{}.texts", locale), text);
        }
        return TranslationFaults(folder, "de", {"level"});
    }
};

TEST_F(TranslationCheck, NamesTheSheetAndKeyOfEachMissingAlteredOrUntranslatedText) {
    const std::string english = "[General]\ngreeting=Hi {name}!<br>Welcome to <strong>%APP_NAME%</strong>.\n"
                                "title=Quibbo\nlevel=Level {level}\nprice={price}\n[Shop]\nbuy=Buy";
    EXPECT_THAT(FaultsOf(english, "[General]\ngreeting=Hallo {name}!<br>Willkommen bei <strong>%APP_NAME%</strong>.\n"
                                  "title=Quibbo\nlevel=Level {level}\nprice={price}\n[Shop]\nbuy=Kaufen"),
                testing::ElementsAre("b/de.texts: missing, with all 1 texts of en-US.texts"));

    const std::pair<std::string, std::string> cases[]{
        {"greeting=Hallo {nom}!<br>Willkommen bei <strong>%APP_NAME%</strong>.", "[General] greeting: has other"},
        {"greeting=Hallo {name}! Willkommen bei <strong>%APP_NAME%</strong>.", "[General] greeting: has other"},
        {"greeting=Hallo {name}!<br>Willkommen bei <b>%APP_NAME%</b>.", "[General] greeting: has other"},
        {"greeting=Hallo {name}!<br>Willkommen bei <strong>Glimmer Hop</strong>.", "[General] greeting: has other"},
        {"greeting=Hi {name}!<br>Welcome to <strong>%APP_NAME%</strong>.", "[General] greeting: still in English"},
        {"", "[General] greeting: missing"},
    };
    for (const auto& [greeting, fault] : cases) {
        const std::string german = "[General]\n" + greeting + "\ntitle=Quibbo\nlevel=Level {level}\nprice={price}\n";
        EXPECT_THAT(FaultsOf(english, german),
                    testing::ElementsAre(testing::StartsWith("a/de.texts " + fault), "a/de.texts [Shop] buy: missing",
                                         testing::StartsWith("b/de.texts: missing")))
            << greeting;
    }
}

} // namespace
} // namespace glimmer
