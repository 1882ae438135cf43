/*
 * Checks the rules for screen names and passwords, the screen name made from a full name, the word
 * that confirms a deletion, and the carrier's name. The rules answer with an optional message, so
 * the tests compare it with the localized text of a key, or with nullopt where the input is
 * accepted.
 */
#include "ui/account/AccountRules.h"

#include "base/localization/Loc.h"
#include "platform/CarrierInfo.h"
#include "support/game/UITest.h"
#include "ui/settings/DeleteAccountDialog.h"

namespace glimmer::test {
namespace {

using AccountRulesTest = UITest;

// An empty key stands for no problem, so a table row can expect acceptance and still go through
// the same comparison as a refusal.
std::optional<std::string> Message(std::string_view key) {
    return key.empty() ? std::nullopt : std::optional(Loc::alize(key));
}

TEST_F(AccountRulesTest, ANameHasThreeToThirtyCharacters) {
    // Letters are counted, not bytes: in UTF-8 these two take four bytes, which would pass a
    // minimum of three.
    EXPECT_EQ(AccountRules::ScreenNameProblem("éé"), Message("screen_name_too_short"));
    EXPECT_EQ(AccountRules::ScreenNameProblem("Ada"), std::nullopt);
    EXPECT_EQ(AccountRules::ScreenNameProblem(std::string(29, 'a') + "é"), std::nullopt);
    EXPECT_EQ(AccountRules::ScreenNameProblem(std::string(31, 'a')), Message("screen_name_too_long"));
}

TEST_F(AccountRulesTest, TheFirstProblemOfAPasswordIsTold) {
    // The rows that fail on length or on a word also have a confirmation that differs, which shows
    // that the mismatch is told last. The check of words tells case apart: mypassword1 is refused,
    // myPassword1 passes.
    const std::array<const char*, 3> cases[] = {
        {"", "x", "password_set_missing"},
        {"12345", "x", "password_set_length_too_short"},
        {"mypassword1", "x", "password_set_invalid_word"},
        {"123456", "1234567", "password_set_confirm_mismatch"},
        {"123456", "123456", ""},
        {"myPassword1", "myPassword1", ""},
    };
    for (const auto& [password, confirmation, key] : cases) {
        EXPECT_EQ(AccountRules::NewPasswordProblem(password, confirmation), Message(key)) << password;
    }
}

TEST_F(AccountRulesTest, AFullNameGivesAFirstNameAndAnInitial) {
    // Blanks at the ends are dropped, the initial is put in upper case beyond ASCII too, and a
    // double blank leaves no initial.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {" Ada ", "Ada"}, {"Ada éloise King", "Ada É"}, {"Ada  King", "Ada"}};
    for (const auto& [fullName, screenName] : cases) {
        EXPECT_EQ(AccountRules::ScreenNameFromFullName(fullName), screenName);
    }
}

TEST_F(AccountRulesTest, TheWordForDeletingForgivesCaseButNotBlanks) {
    for (const char* word : {"DELETE", "Supprimer", "LÖSCHEN", "loschen"}) {
        EXPECT_TRUE(DeleteAccountDialog::DoesDeleteStringMatch(word)) << word;
    }
    for (const char* word : {"", "delete ", "delet"}) {
        EXPECT_FALSE(DeleteAccountDialog::DoesDeleteStringMatch(word)) << word;
    }
}

using CarrierInfoTest = EngineTest;

TEST_F(CarrierInfoTest, NamesTheOperatorOrSaysWhyNot) {
    EXPECT_EQ(CarrierInfo::GetCarrierName(), "Unknown");
    StandIn<DesktopTelephony>().OperatorName = "Pondfone";
    EXPECT_EQ(CarrierInfo::GetCarrierName(), "Pondfone");
    // The operator's name is still set here, so being unreachable wins over a known name.
    StandIn<DesktopTelephony>().IsReachable = false;
    EXPECT_EQ(CarrierInfo::GetCarrierName(), "Error");
    EXPECT_TRUE(TookError("Failed to get carrier name on Android: "));
}

} // namespace
} // namespace glimmer::test
