/*
 * Checks which word graph answers for a locale and when it is loaded. Graphs are loaded on first
 * use or by Init and then kept, which the tests detect by replacing the packaged file behind the
 * manager's back: a word of the old file that is still valid proves that nothing was read again.
 */
#include "game/DAWGManager.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "dictionary/DictionarySupport.h"
#include "support/game/GameTest.h"

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::Pair;

class DAWGManagerTest : public test::GameTest {
protected:
    void Package(const std::string& file, const Lexiweft::test::Words& words) {
        AddAsset("ZorbickWordLists/" + file, Lexiweft::test::YaleBytes(Lexiweft::test::Build(words)));
    }

    std::shared_ptr<DAWGManager> _manager = std::make_shared<DAWGManager>();
};

TEST_F(DAWGManagerTest, EachLocaleHasItsOwnWords) {
    const std::map<std::string, std::string> words{
        {"en-US", "thought"}, {"fr", "chevaux"}, {"de", "häuser"}, {"es", "niños"}};
    for (const auto& [locale, ownWord] : words) {
        // Each word is asked of all four locales and may be valid in one alone, so a graph shared
        // by mistake shows up.
        for (const auto& [wordLocale, word] : words) {
            EXPECT_EQ(_manager->IsWordValid(locale, word), word == ownWord) << locale << ' ' << word;
        }
    }
    // Lookups tell capitals from small letters.
    EXPECT_FALSE(_manager->IsWordValid("en-US", "Thought"));
}

TEST_F(DAWGManagerTest, OtherLocalesShareTheEnglishGraphLoadedOnce) {
    Package("dawg.bin", {u"first"});
    EXPECT_TRUE(_manager->IsWordValid("pt-BR", "first"));

    // A reload for any of these locales would bring in the new file, where "first" is no word.
    Package("dawg.bin", {u"second"});
    for (const auto locale : {"pt-BR", "en-US", ""}) {
        EXPECT_TRUE(_manager->IsWordValid(locale, "first"));
    }
}

TEST_F(DAWGManagerTest, InitLoadsThePreferredLocale) {
    ServiceLocator::Preferences.Emplace();
    ServiceLocator::Preferences->SetLocale("fr");
    Package("dawg-fr.bin", {u"avant"});
    _manager->Init();

    Package("dawg-fr.bin", {u"apres"});
    EXPECT_TRUE(_manager->IsWordValid("fr", "avant"));
}

TEST_F(DAWGManagerTest, PrefixMatchesSurviveAReload) {
    Package("dawg-es.bin", {u"año", u"años", u"ave"});
    // The result is read only after the reload, so it must not depend on the graph that the
    // manager has since replaced.
    const auto matches = _manager->GetWordsWithPrefix("es", "año");
    _manager->LoadDawg("es");

    EXPECT_THAT(Lexiweft::test::ToVector(matches), ElementsAre(Pair("año", true), Pair("años", true)));
    EXPECT_THAT(Lexiweft::test::ToVector(_manager->GetWordsWithPrefix("es", "x")), testing::IsEmpty());
}

TEST_F(DAWGManagerTest, AFailedLoadThrowsAndIsTriedAgain) {
    AddAsset("ZorbickWordLists/dawg-de.bin", "damaged");
    // The failure reaches the caller and leaves nothing behind, so the next lookup reads the
    // repaired file.
    EXPECT_THROW(_manager->IsWordValid("de", "gut"), Lexiweft::FormatError);

    Package("dawg-de.bin", {u"gut"});
    EXPECT_TRUE(_manager->IsWordValid("de", "gut"));
}

} // namespace
} // namespace glimmer
