/*
 * Opens the game's dialogs through their static Display calls, drives them with taps, typed text
 * and passing time, and checks what they show and hand back. Where the answer or the closing
 * matters, a test keeps the task that Display returns and awaits it once the dialog should be
 * done. The golden help tests hand that task to WrapErrors and watch the screen instead. The
 * player's record, the variants and the clock are shared state that a test sets before it opens
 * the dialog that reads them.
 */
#include "base/GameTime.h"
#include "engine/scene/Window.h"
#include "support/game/ScriptedStore.h"
#include "support/game/UITest.h"
#include "ui/dialogs/FullScreenKeyboardDialog.h"
#include "ui/dialogs/prompts/AdInterruptDialog.h"
#include "ui/dialogs/prompts/BonusWordsDialog.h"
#include "ui/dialogs/prompts/TrackingPromptDialogs.h"
#include "ui/friends/JoinTeamPromptDialog.h"
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/game/dialogs/HintDialogs.h"

namespace glimmer::test {
namespace {

class GameDialogTest : public UITest {};

TEST_F(GameDialogTest, TheExtraLetterIsFreeAtFirstAndThenPricedByVariant) {
    SetVariant("extra_letter_x_matches_free", 1);
    // The limit is read from the tuning once the variant is set, so the test does not repeat its
    // number. At exactly that many started games the letter is still free; one more brings in the
    // price.
    const int freeMatches = Player().Tuning().extra_letter_num_matches_free();
    for (const auto& [started, variant, cost] :
         {std::tuple{freeMatches, 0, 0}, {freeMatches + 1, 1, 30}, {freeMatches + 1, 2, 90}}) {
        // GetExtraLetterCost takes no arguments, so a round's inputs go in through the record and
        // the variant. The last round leaves variant 2 in force, and the purchase below therefore
        // costs 90.
        Record().mutable_player_stats()->set_games_started(started);
        SetVariant("extra_letter_power_up", variant);
        EXPECT_EQ(ExtraLetterPowerupDialog::GetExtraLetterCost(), cost);
    }

    UseShopWithScriptedStore();
    // 89 is one short of the cost, so the first tap on the buy button leads to the shop. With 90
    // the second tap buys. The dialog stays open behind the shop, which is why one task covers
    // both taps.
    GivePlayer(R"({"wallet": {"92653": 89}})");
    const Task<bool> bought = ExtraLetterPowerupDialog::Display();
    TapOn("buyButton");
    TapOn("ShopDialog/closeButton");
    GivePlayer(R"({"wallet": {"92653": 90}})");
    TapOn("buyButton");
    EXPECT_TRUE(Await(bought));
}

// The bonus runs from the day's start in New York to its end in Los Angeles: Friday's until Saturday 08:00 UTC.
// Each moment is half a minute past its minute, so that the frames that open the dialog leave its minutes as they are.
TEST_F(GameDialogTest, TheGoldenHelpNamesTheBonusDayAndCountsDownToItsEndOnTheWestCoast) {
    struct Moment {
        DateTime Utc;
        const char* Title;
        const char* Left;
    };
    // The label shows the two largest units and drops the rest: from Friday 19:32:30 to Saturday
    // 08:00 UTC is 12 h 27 min 30 s, shown as "12h 27m". The moments must stand in rising order,
    // as the loop only moves the clock forward.
    const Moment moments[] = {
        {DateTime::Utc(2026, 3, 13, 5, 59, 30), "Golden Friday", "1d 2h"}, // Friday in New York only
        {DateTime::Utc(2026, 3, 13, 19, 32, 30), "Golden Friday", "12h 27m"},
        {DateTime::Utc(2026, 3, 14, 7, 58, 30), "Golden Friday", "1m "}, // still Friday in Los Angeles
        {DateTime::Utc(2026, 3, 15, 10, 0, 30), "Golden Sunday", "21h 59m"},
        {DateTime::Utc(2026, 3, 16, 7, 29, 30), "Golden Sunday", "30m "}, // still Sunday in Los Angeles
    };
    for (const auto& [utc, title, left] : moments) {
        // PassTime takes a span, not a moment, so the jump is the distance from the current game
        // time.
        PassTime(Seconds((utc - GameTime::Now()).TotalSeconds()));
        WrapErrors(ZorbickGoldenHelpDialog::Display());
        EXPECT_THAT(WaitFor("ZorbickGoldenHelpDialog/timerLabel").Get<std::string>("text"), testing::StartsWith(left))
            << title;
        EXPECT_THAT(VisibleText(WaitFor("ZorbickGoldenHelpDialog")), testing::HasSubstr(title)) << left;
        TapOn("ZorbickGoldenHelpDialog/okButton");
        // The next round opens the same dialog. Were this one still up, WaitFor could find the old
        // label, so the test stops here if it does not go away.
        ASSERT_TRUE(RunUntil([] { return !IsShowing("ZorbickGoldenHelpDialog"); }));
    }
}

TEST_F(GameDialogTest, TheGoldenHelpStaysPastMidnightAndClosesAsTheBonusEnds) {
    PassTime(55h + 32min + 30s); // Friday 19:32:30 UTC
    WrapErrors(ZorbickGoldenHelpDialog::Display());
    RunFor(1s);
    // The clock now reads Saturday 00:32:30 UTC and a little more, which leaves just under 7 h 27
    // min 30 s. The spare half minute takes up the seconds that RunFor adds.
    PassTime(5h); // past midnight in UTC
    RunFor(1s);
    EXPECT_TRUE(IsShowing("ZorbickGoldenHelpDialog"));
    EXPECT_EQ(Find("ZorbickGoldenHelpDialog/timerLabel")->Get<std::string>("text"), "7h 27m");
    // This passes 08:00 UTC by about half a minute. Nothing is tapped, so the dialog has to close
    // by itself.
    PassTime(7h + 28min);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ZorbickGoldenHelpDialog"));
}

TEST_F(GameDialogTest, TheGoldenHelpPromisesTheBonusOfTheDay) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_doriz_bonus_event", "components": {"feature": {"requirements": null}}})",
         R"({"entityTemplateId": "e_zorbick_board_default", "components": {"zorbickBoard": {"zorbickBonus": 100}}})"});
    // The board's own bonus is 100, but on a Friday the label must promise 300.
    PassTime(48h); // Friday
    WrapErrors(ZorbickGoldenHelpDialog::Display());
    RunFor(1s);
    EXPECT_EQ(WaitFor("ZorbickGoldenHelpDialog/zorbickPoints").Get<std::string>("text"), "+300");
}

TEST_F(GameDialogTest, TheKeyboardHandsBackItsTextEvenWhenCancelled) {
    for (const auto& [button, submits] : {std::pair{"submitButton", true}, {"closeButton", false}}) {
        // The limit of 4 cuts "ribbit" to "ribb" in both rounds. The text alone does not tell a
        // cancelled entry from a submitted one, so a caller has to look at DidSubmit.
        const auto entry = FullScreenKeyboardDialog::Display("", KeyboardType::Default, 4);
        TypeInto("textField", "ribbit");
        TapOn(button);
        EXPECT_EQ(Await(entry).TextEntry, "ribb");
        EXPECT_EQ(Await(entry).DidSubmit, submits);
    }
}

// The keyboard's own done key submits, as the phone's does, and a limit of 0 takes a text of any length.
TEST_F(GameDialogTest, TheKeyboardsDoneKeySubmitsAllThatWasTypedWhereThereIsNoLimit) {
    const std::string text = "a frog who sings all night long on the lily pads of the pond";
    const auto entry = FullScreenKeyboardDialog::Display("", KeyboardType::Default, 0);
    TypeInto("textField", text);
    // The key goes to the window and not to a button of the dialog, so this covers a different way
    // to submit from the test above.
    Window::SendKey(Window::Key::Return);
    const KeyboardEntryResult result = Await(entry);
    EXPECT_TRUE(result.DidSubmit);
    EXPECT_EQ(result.TextEntry, text);
}

TEST_F(GameDialogTest, TheAdWarningCountsDownAndCloses) {
    const Task<bool> skipped = AdInterruptDialog::Display();
    RunFor(2.8s);
    EXPECT_EQ(WaitFor("timerLabel").Get<std::string>("text"), "1");
    // Nobody taps, so the task can only complete by the countdown running out, and that counts as
    // not skipped.
    EXPECT_FALSE(Await(skipped));
}

TEST_F(GameDialogTest, TheTrackingBackdropAnswersAsThePhoneDid) {
    // Stands in for the phone's own prompt, so the test decides when it answers. The copy inside
    // the lambda shares its state with this one; otherwise SetResult below would not reach the
    // dialog.
    const Promise<bool> phone;
    const Task<bool> allowed = ATTBackgroundPromptDialog::Display([phone] { return phone.GetTask(); });
    RunFor(1s);
    // Going back before the phone has answered must not settle the task: the result awaited below
    // is the phone's true.
    PressBack();
    phone.SetResult(true);
    EXPECT_TRUE(Await(allowed));
}

// Dialogs that no screen of the game opens as it stands, tried by call.
TEST_F(GameDialogTest, TheBonusWordsShowInCapitalsWithTheirOkButtonUpToNine) {
    const std::set<std::string> words{"fog", "for", "forge", "gore", "ogre", "ore", "roe", "erg", "reg"};
    // The empty extra leaves the nine words as they are; "ego" makes ten, and the OK button is
    // gone. The back press closes the dialog in both rounds.
    for (const auto& [extra, hasButton] : {std::pair{"", true}, {"ego", false}}) {
        std::set<std::string> found = words;
        if (*extra) {
            found.insert(extra);
        }
        const Task<> closed = BonusWordsDialog::Display(found, 0);
        const std::string shown = VisibleText(WaitFor("BonusWordsDialog"));
        // The line breaks on both sides make the match a whole line, so "OK" inside a longer text
        // would not count as the button.
        EXPECT_THAT(shown, testing::HasSubstr("\nFORGE\n"));
        EXPECT_EQ(shown.find("\nOK\n") != std::string::npos, hasButton) << found.size() << " words";
        PressBack();
        Await(closed);
    }
}

TEST_F(GameDialogTest, TheNoWordsNoticeSaysWhetherAnyHintCameBefore) {
    for (const auto& [hints, reason] : {std::pair{0, "no_words"}, {1, "no_more_words"}}) {
        game::PlayerTurnState& turn = (*Record().mutable_player_turn_states())["match"];
        // The record outlives a round, so words left from an earlier one would add to the count.
        turn.clear_hint_words();
        for (int i = 0; i < hints; ++i) {
            turn.add_hint_words("fog");
        }
        const Task<> closed = HintPowerupNoWordsDialog::Display("match");
        EXPECT_EQ(WaitFor("HintPowerupNoWordsDialog/stateSwitch").GetComponent<StateSwitch>()->State(), reason);
        PressBack();
        Await(closed);
    }
}

// Without a game screen behind it, as here, the list has no round to score the letters in, and no board to place a
// word on.
TEST_F(GameDialogTest, TheHintListShowsTheNewestWordFirstAndRevealsOnlyIt) {
    game::PlayerTurnState& turn = (*Record().mutable_player_turn_states())["match"];
    for (const char* word : {"quixotic", "fog", "hop"}) {
        turn.add_hint_words(word);
    }
    const Task<> closed = HintPowerupWordDisplayDialog::Display("match", /*newHintPurchased=*/true);
    WaitFor("HintPowerupWordDisplayDialog");
    const auto rows = [] { return FindAll("HintPowerupWordDisplayDialog/HintPowerupWordRowUI"); };
    // Reads a row back from its letter tiles and checks on the way that each scores 0, so every
    // call also tests the points.
    const auto spelling = [](const GameObject& row) {
        std::string letters;
        for (const Ref<GameObject>& tile : FindAll("GameLetter", row)) {
            const Ref<GameLetter> letter = tile->GetComponent<GameLetter>();
            letters += letter->Letter();
            EXPECT_EQ(letter->Points(), 0) << letter->Letter();
        }
        return letters;
    };
    // 300 ms is short enough to catch the newest word in the middle of its reveal, with its
    // letters below full scale. The further 2 s below let it finish at 1.
    RunFor(300ms);
    ASSERT_EQ(rows().size(), 3u);
    // A word longer than the row shows as many of its letters as the row has places for.
    EXPECT_EQ(spelling(*rows()[0]), "hop");
    EXPECT_EQ(spelling(*rows()[1]), "fog");
    EXPECT_EQ(spelling(*rows()[2]), "quixoti");
    EXPECT_LT(Find("letterContainer", *rows()[0])->Scale(), 1) << "the new word is revealed";
    EXPECT_EQ(Find("letterContainer", *rows()[1])->Scale(), 1);
    EXPECT_EQ(Find("letterContainer", *rows()[2])->Scale(), 1);
    RunFor(2s);
    EXPECT_EQ(Find("letterContainer", *rows()[0])->Scale(), 1);

    TapOn(*Find("useButton", *rows()[0]));
    RunFor(1s);
    EXPECT_TRUE(IsShowing("HintPowerupWordDisplayDialog")) << "with no board to place the word on";

    // The dialog was given the match's name, so changing the record and calling Refresh is enough
    // to shrink the list to one row. With no new hint bought, the top row stands at full scale at
    // once.
    turn.clear_hint_words();
    turn.add_hint_words("fog");
    FindView<HintPowerupWordDisplayDialog>()->Refresh(/*newHintPurchased=*/false);
    RunFrames();
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(spelling(*rows()[0]), "fog");
    EXPECT_EQ(Find("letterContainer", *rows()[0])->Scale(), 1);
    PressBack();
    Await(closed);
}

TEST_F(GameDialogTest, TheTeamInvitationOutsideTheLobbyOnlyCloses) {
    const Task<> closed = JoinTeamPromptDialog::Display();
    TapOn("joinButton");
    // This await is the check: the task completes only if the tap closed the dialog.
    Await(closed);
}

} // namespace
} // namespace glimmer::test
