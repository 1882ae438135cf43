/*
 * Checks the path a phrase takes from per-locale .texts sources, through CompileTexts, to baked
 * sheets and back through GetLocPackageFromBakedFiles. The compile step is strict and throws on a
 * bad source, while the baked-sheet reader reports a bad line and carries on. Tests that read back
 * must write the sheets and point the extra asset folder at them before loading, since the loader
 * is given no folder.
 */
#include "base/localization/TextSources.h"

#include "base/localization/LocalizationPackage.h"
#include "common/GameFile.h"
#include "engine/core/Paths.h"
#include "support/EngineTest.h"

namespace glimmer {
namespace {

using testing::HasSubstr;
using testing::Pointee;
using Files = std::map<std::string, std::string>;

class TextSourcesTest : public test::EngineTest {
protected:
    // File names may hold subfolders, such as "a/fr.texts". The folder is emptied first because
    // one test calls this repeatedly, and a source left from an earlier call would be merged into
    // the next.
    std::vector<game::LocalizationSet> Compile(const Files& files) {
        const auto folder = ScratchFolder() / "content";
        std::filesystem::remove_all(folder);
        for (const auto& [name, text] : files) {
            std::filesystem::create_directories((folder / name).parent_path());
            GameFile::WriteAllText(folder / name, text);
        }
        return CompileTexts(folder);
    }
};

TEST_F(TextSourcesTest, MergesFeaturesAndFillsGapsWithEnglish) {
    // Keys are normalized, so "Play Now" becomes play_now, and sheet names match in any case. Only
    // the first = splits a line: buy=1+1={sum} gives buy and 1+1={sum}. Repeating ok in b/ is
    // accepted because its text is identical.
    const auto sets = Compile({{"a/en-US.texts", "# Note\n[General]\nPlay Now = Play\r\nok=OK\n[shop]\nbuy=1+1={sum}"},
                               {"b/en-US.texts", "[General]\nok=OK"},
                               {"a/fr.texts", "[Shop]\nbuy={sum} enfin"},
                               {"a/ids.txt", "not a text"}});

    // Two locales have sources yet four sets come back, so a locale without files still gets one.
    // The assertion stops the test before a short vector is indexed.
    ASSERT_EQ(sets.size(), 4U);
    EXPECT_THAT(FindPhrase(sets[0], LocalizationSheet::Shop, "buy"), Pointee(std::string("1+1={sum}")));
    const game::LocalizationSet& french = sets[1];
    EXPECT_EQ(french.locale(), "fr");
    EXPECT_THAT(FindPhrase(french, LocalizationSheet::Shop, "buy"), Pointee(std::string("{sum} enfin")));
    EXPECT_THAT(FindPhrase(french, LocalizationSheet::General, "play_now"), Pointee(std::string("Play")));
    // The total counts phrases filled in from English: play_now, ok and buy make 3, but only buy
    // has French text.
    EXPECT_EQ(french.total_phrases(), 3);
    EXPECT_EQ(french.translated_phrases(), 1);
}

TEST_F(TextSourcesTest, RefusesBadSourcesWithThePlaceAndTheReason) {
    // X=2 clashes with x=1 because keys are compared after normalizing, and the later file is
    // blamed. A bad locale is refused by file name, even when the file is empty, so that message
    // has no line number.
    const std::pair<Files, std::string> cases[]{
        {{{"en-US.texts", "a=1"}}, "en-US.texts:1: a text must follow"},
        {{{"en-US.texts", "[Genral]"}}, "en-US.texts:1: unknown sheet"},
        {{{"en-US.texts", "[General]\n\nnothing here"}}, "en-US.texts:3: expected key=text"},
        {{{"a/en-US.texts", "[Shop]\nx=1"}, {"b/en-US.texts", "[Shop]\nX=2"}}, "b/en-US.texts:2: x has another text"},
        {{{"en.texts", ""}}, "en is not a supported locale"},
        {{{"de.texts", "[Shop]\nx=1"}}, "de.texts:2: x has no English text"},
        {{{"en-US.texts", "[Shop]\nx={n}"}, {"es.texts", "[Shop]\nx={m}"}}, "es.texts:2: x has other placeholders"},
    };
    for (const auto& [files, reason] : cases) {
        EXPECT_THAT([&] { Compile(files); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(reason)));
    }
}

TEST_F(TextSourcesTest, BakedSheetsReadBackAsWrittenInEachLanguage) {
    for (const game::LocalizationSet& set :
         Compile({{"en-US.texts", "[Ftue]\nsum=1+1=2<br>Voilà"}, {"fr.texts", "[Ftue]\nsum=1+1 font 2"}})) {
        WriteBakedSheets(set, ScratchFolder() / "baked");
    }
    Paths::SetExtraAssetFolder(ScratchFolder() / "baked");

    const std::string locales[] = {"fr", "it"};
    const LocalizationPackage package = GetLocPackageFromBakedFiles(SheetNames(), locales);
    // The text holds an = of its own, so this also shows that reading a baked line splits at the
    // first one only.
    EXPECT_EQ(package.CanonicalStrings.at(LocalizationSheet::FTUE), (Phrases{{"sum", "1+1=2<br>Voilà"}}));
    // English is loaded although the requested locales name only fr and it.
    EXPECT_EQ(package.Locales.at("en-US").total_phrases(), 1);
    EXPECT_THAT(FindPhrase(package.Locales.at("fr"), LocalizationSheet::FTUE, "sum"),
                Pointee(std::string("1+1 font 2")));
    EXPECT_FALSE(package.Locales.contains("it")) << "a language that the app does not carry";
    EXPECT_FALSE(GetLocPackageFromBakedFiles().Locales.contains("fr")) << "unless asked for, English alone";
}

TEST_F(TextSourcesTest, NoBreakSpacesInsideATextAreKeptFromSourceToBakedSheet) {
    const std::string french = "«\u00A0{name}\u00A0» est prêt\u202F!";
    // The no-break spaces around the French value must be trimmed, while those inside the quotes
    // and before the exclamation mark must survive.
    const auto sets = Compile({{"en-US.texts", "[Ftue]\nready=“{name}” is ready!"},
                               {"fr.texts", "[Ftue]\nready = \u00A0" + french + "\u00A0\n"}});
    EXPECT_THAT(FindPhrase(sets[1], LocalizationSheet::FTUE, "ready"), Pointee(french)) << "blank at the ends only";

    for (const game::LocalizationSet& set : sets) {
        WriteBakedSheets(set, ScratchFolder() / "baked");
    }
    Paths::SetExtraAssetFolder(ScratchFolder() / "baked");
    const std::string locales[] = {"fr"};
    EXPECT_THAT(FindPhrase(GetLocPackageFromBakedFiles(SheetNames(), locales).Locales.at("fr"), LocalizationSheet::FTUE,
                           "ready"),
                Pointee(french));
}

TEST_F(TextSourcesTest, ABakedSheetSkipsMalformedAndRepeatedLines) {
    // Unlike a source file, a baked line keeps the blank after =, so the value is " Hello" with
    // only its end trimmed. The second my_title normalizes to the same key, and the first text
    // wins.
    AddAsset("Localization/Shop.txt", "  My Title = Hello  \n\nnothing here\nmy_title=Again");

    EXPECT_EQ(GetLocPackageFromBakedFiles().CanonicalStrings.at(LocalizationSheet::Shop),
              (Phrases{{"my_title", " Hello"}}));
    EXPECT_TRUE(TookError("Couldn't find = delim in localization sheet Shop line was nothing here"));
    EXPECT_TRUE(TookError("Duplicate localization key detected my_title"));
}

} // namespace
} // namespace glimmer
