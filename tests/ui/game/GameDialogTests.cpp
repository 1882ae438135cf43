#include "support/game/ScriptedStore.h"
#include "support/game/UITest.h"
#include "ui/dialogs/FullScreenKeyboardDialog.h"
#include "ui/dialogs/prompts/AdInterruptDialog.h"
#include "ui/dialogs/prompts/TrackingPromptDialogs.h"
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"
#include "ui/game/dialogs/HelpDialogs.h"

namespace glimmer::test {
namespace {

class GameDialogTest : public UITest {};

TEST_F(GameDialogTest, TheExtraLetterIsFreeAtFirstAndThenPricedByVariant) {
    SetVariant("extra_letter_x_matches_free", 1);
    const int freeMatches = Player().Tuning().extra_letter_num_matches_free();
    for (const auto& [started, variant, cost] :
         {std::tuple{freeMatches, 0, 0}, {freeMatches + 1, 1, 30}, {freeMatches + 1, 2, 90}}) {
        Record().mutable_player_stats()->set_games_started(started);
        SetVariant("extra_letter_power_up", variant);
        EXPECT_EQ(ExtraLetterPowerupDialog::GetExtraLetterCost(), cost);
    }

    UseShopWithScriptedStore();
    GivePlayer(R"({"wallet": {"92653": 89}})");
    const Task<bool> bought = ExtraLetterPowerupDialog::Display();
    TapOn("buyButton");
    TapOn("ShopDialog/closeButton");
    GivePlayer(R"({"wallet": {"92653": 90}})");
    TapOn("buyButton");
    EXPECT_TRUE(Await(bought));
}

TEST_F(GameDialogTest, TheGoldenHelpClosesAtMidnight) {
    WrapErrors(ZorbickGoldenHelpDialog::Display());
    RunFor(1s);
    EXPECT_TRUE(IsShowing("ZorbickGoldenHelpDialog"));
    PassTime(24h);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ZorbickGoldenHelpDialog"));
}

TEST_F(GameDialogTest, TheGoldenHelpPromisesTheBonusOfTheDay) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_doriz_bonus_event", "components": {"feature": {"requirements": null}}})",
         R"({"entityTemplateId": "e_zorbick_board_default", "components": {"zorbickBoard": {"zorbickBonus": 100}}})"});
    PassTime(48h); // Friday
    WrapErrors(ZorbickGoldenHelpDialog::Display());
    RunFor(1s);
    EXPECT_EQ(WaitFor("ZorbickGoldenHelpDialog/zorbickPoints").Get<std::string>("text"), "+300");
}

TEST_F(GameDialogTest, TheKeyboardHandsBackItsTextEvenWhenCancelled) {
    for (const auto& [button, submits] : {std::pair{"submitButton", true}, {"closeButton", false}}) {
        const auto entry = FullScreenKeyboardDialog::Display("", KeyboardType::Default, 4);
        TypeInto("textField", "ribbit");
        TapOn(button);
        EXPECT_EQ(Await(entry).TextEntry, "ribb");
        EXPECT_EQ(Await(entry).DidSubmit, submits);
    }
}

TEST_F(GameDialogTest, TheAdWarningCountsDownAndCloses) {
    const Task<bool> skipped = AdInterruptDialog::Display();
    RunFor(2.8s);
    EXPECT_EQ(WaitFor("timerLabel").Get<std::string>("text"), "1");
    EXPECT_FALSE(Await(skipped));
}

TEST_F(GameDialogTest, TheTrackingBackdropAnswersAsThePhoneDid) {
    const Promise<bool> phone;
    const Task<bool> allowed = ATTBackgroundPromptDialog::Display([phone] { return phone.GetTask(); });
    RunFor(1s);
    PressBack();
    phone.SetResult(true);
    EXPECT_TRUE(Await(allowed));
}

} // namespace
} // namespace glimmer::test
