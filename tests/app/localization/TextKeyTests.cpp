#include "base/localization/LocalizationSheet.h"
#include "base/localization/TextSources.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

#include <regex>

namespace glimmer {
namespace {

using Keys = std::vector<std::string>;

/// "Sheet/key" for each `Loc::alize` whose key is a literal, or a choice between two.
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
                            Loc::alize(IsWon() ? "c" : "d"); Loc::alize("prefix_" + name); Loc::alize(key, {{"e", e}});)"),
              (Keys{"General/a", "Ftue/b", "General/c", "General/d"}));
    EXPECT_EQ(KeysInLayout(R"(Title { key: "Shop/a"; icon: "UI/Gem" }
                              titleKey: won ? "General/b" : "General/c"
                              key: "General/prefix_" + name)"),
              (Keys{"Shop/a", "General/b", "General/c"}));
}

} // namespace
} // namespace glimmer
