#include "support/Finger.h"
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/settings/LocaleDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using LocaleDialogs = UITest;

// The list names each language in its own words; the question that follows a pick is a sentence of the player's
// language, and names the language picked in that language's words for it, as a sentence of it takes it.
TEST_F(LocaleDialogs, TheQuestionNamesTheLanguagePickedInThePlayersLanguage) {
    const struct {
        const char* Speaks;
        const char* Picks;
        const char* Header;
        const char* Body;
        const char* OwnName;
    } cases[] = {
        {"es", "fr", "¿Francés?", "tus nuevas partidas se jugarán en francés.", "Français"},
        {"fr", "es", "Espagnol\u00A0?", "tes nouvelles parties se joueront en espagnol.", "Español"},
        {"de", "fr", "Französisch?", "deine neuen Partien werden auf Französisch gespielt.", "Français"},
        {"en-US", "de", "German?", "your new matches will be played in German.", "Deutsch"},
    };
    for (const auto& [speaks, picks, header, body, ownName] : cases) {
        SCOPED_TRACE(speaks);
        SpeakAs(speaks);
        const Task<bool> shown = LocaleDialog::Display();
        TapOn(fmt::format("LocaleDialog/{}", picks));
        const std::string asked = VisibleText(WaitFor("ConfirmDialog"));
        EXPECT_THAT(asked, testing::HasSubstr(header));
        EXPECT_THAT(asked, testing::HasSubstr(body));
        EXPECT_THAT(asked, testing::Not(testing::HasSubstr(ownName)));
        TapOn("ConfirmDialog/cancelButton");
        PressBack();
        EXPECT_TRUE(RunUntil([&] { return shown.IsCompleted(); }, 5s));
    }
}

} // namespace
} // namespace glimmer::test
