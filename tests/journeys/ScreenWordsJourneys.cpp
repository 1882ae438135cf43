/*
 * Plays the game through its lobby, dialogs and a duel in one language at a time, and checks both
 * what the screens say and how their labels fit. A case sets up its player and content, starts the
 * game, waits for the services it leans on, and walks to a screen mostly by taps. It then lets
 * some time run so that the screen settles before words are read or handed to ExpectRoomy.
 * Expected words come from Loc where only the choice of text matters, and from tables keyed by
 * language where the exact wording, grouping or name is the point.
 */
#include "base/PlayerPreferencesManager.h"
#include "base/localization/LanguageNames.h"
#include "base/localization/Loc.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "game/achievements/AchievementsManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/teamevents/TeamEventManager.h"
#include "game/teams/GameTeamManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/iap/IIAPManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Newcomer.h"
#include "support/game/PromoCodes.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "ui/achievements/AchievementsUI.h"
#include "ui/events/EventScreens.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/offers/LTOPromptDialog.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/shop/ShopDialog.h"
#include "ui/teams/TeamsTutorialDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

/// The screens whose words were mended, played by a player of each language on a device set to it: what they say
/// fits its label at its size, on one line or two, and is never cut or broken inside a word.
class ScreenWordsJourney : public InEachLanguage<JourneyTest> {
protected:
    // The fixture is built anew for every case and language, so each begins from this player. A
    // case that needs more of its player calls GivePlayer again before it starts.
    ScreenWordsJourney() : InEachLanguage(backend::BackendOptions{.dev = true}) {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    // Checks that the game really runs in the language under test; otherwise words looked up
    // through Loc could match a screen in the wrong one. It must return void, as ASSERT_EQ leaves
    // by a bare return.
    void StartInTheLanguage() {
        Start();
        ASSERT_EQ(ServiceLocator::Preferences->Locale(), GetParam());
    }

    // The path must lead to the object that holds the TextLabel itself, as the component is used
    // at once.
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    /// "Lily Pad Legends", the pond's team with the longest name, as the service calls it in each language.
    std::string LongTeamName() const {
        static const std::map<std::string, std::string> Names{{"en-US", "Lily Pad Legends"},
                                                              {"fr", "Légendes du nénuphar"},
                                                              {"de", "Legenden der Seerose"},
                                                              {"es", "Leyendas del nenúfar"}};
        return Names.at(GetParam());
    }
};

TEST_P(ScreenWordsJourney, ALongTeamNameTakesASecondLineInTheSearchAndTheHeader) {
    UseContent({FeatureGate("e_feature_teams", true)});
    // Doubled braces come out of fmt as single ones, so only the inner pair is filled, with
    // SeenFlag as the key whose value is 1.
    GivePlayer(fmt::format(R"({{"highestLevelCompleted": 12, "flags": {{"{}": 1}}}})", TeamsTutorialDialog::SeenFlag));
    StartInTheLanguage();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Teams->HasRegistered(); }));
    LobbyScreenView::Active()->OpenTab("teams");
    TapOn("TeamsTabContent/searchTab");
    const std::string name = LongTeamName();
    // Emptied first, so that nothing already in the field can join the typed name.
    WaitFor("TeamsTab_Search/searchInput").GetComponent<TextInput>()->SetText({});
    TypeInto("TeamsTab_Search/searchInput", name);
    TapOn("TeamsTab_Search/searchButton");
    Ref<GameObject> row;
    // Results arrive some time after the tap, so the rows are looked through again until one shows
    // the whole name. With several such rows the last one found is kept.
    ASSERT_TRUE(RunUntil([&] {
        for (const Ref<GameObject>& each : FindAll("TeamsTab_Search/TeamCell")) {
            if (VisibleText(*each).find(name) != std::string::npos) {
                row = each;
            }
        }
        return row != nullptr;
    })) << name;
    RunFor(1s);
    ExpectRoomy(*row, "team-search");

    // Looked up under the found row, so that the button pressed is that team's and not another
    // row's.
    TapOn(*Find("openJoinButton", *row));
    // The join has to be through before going home, as the steps after it read my own team's
    // dialog.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Teams->MyTeam() != nullptr; }));
    LobbyScreenView::Active()->OnHomeButtonClicked();
    TapOn("TeamHUDButton/card");
    TapOn("TeamDialog/myTeamTab");
    RunFor(1s);
    EXPECT_EQ(TextOf("TeamDialog/myTeamNameLabel"), name);
    ExpectRoomy(WaitFor("TeamDialog"), "team-header");

    // The board of teams of the team's event, where my team has scored.
    Await(ServiceLocator::TeamEventManager->SubmitLeaderboardScore(KnownETs::TeamEventHighScore,
                                                                   EventScopeConfiguration::EventType::TeamEventBest,
                                                                   EventActionType::TeamEventBest, 2000));
    // Opened only once the score's submission has been awaited, so that the board can have my team
    // on it.
    TapOn("TeamDialog/eventTab");
    RunFor(3s);
    EXPECT_THAT(VisibleText(WaitFor("TeamDialog")), HasSubstr(name));
    ExpectRoomy(WaitFor("TeamDialog"), "team-event-board");
}

TEST_P(ScreenWordsJourney, AnAchievementsGoalGroupsItsFigures) {
    StartInTheLanguage();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    // The third tier of points, whose goal is 10,000.
    const int points = Etid("e_achievement_score_points");
    // Only a state already in the record is changed; the loop adds none. This comes before the tab
    // is opened, so that its cells are built from these figures.
    for (auto& [etid, state] : *Record().mutable_achievement_states()) {
        if (etid == points) {
            // Tiers count from 0: index 2 is the third, and a last claimed index of 1 leaves
            // nothing earlier to claim. A score of 3,000 is short of 10,000, so the goal is still
            // open.
            state.set_tier_index(2);
            state.set_last_claimed_tier_index(1);
            state.set_score(3000);
        }
    }
    TapOn("achievementsTabButton");
    // The tab's first opening explains it.
    ExpectRoomy(WaitFor("AchievementsTutorialDialog"), "achievements-intro");
    TapOn("AchievementsTutorialDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("AchievementsTutorialDialog"); }));
    RunFor(1s);
    const Ref<AchievementsUI> list = FindView<AchievementsUI>();
    ASSERT_TRUE(list);
    const auto& cells = list->Cells();
    // A cell may have no entity template, so that is tested before its id is read.
    const auto cell = std::ranges::find_if(cells, [points](const auto& each) {
        return each->EntityTemplate && each->EntityTemplate->entity_template_id() == points;
    });
    ASSERT_NE(cell, cells.end());
    // The index is the distance from the first cell, so the fourth cell gives 3. The assertion
    // above keeps the end iterator from being turned into an index past the last cell.
    Await(Find("scroller", *list)
              ->GetComponent<RecyclingList>()
              ->JumpToDataIndex(static_cast<int>(cell - cells.begin())));
    RunFor(1s);
    // Written out by hand so that the grouping is held against fixed text: a comma in English, a
    // narrow no-break space in French, a full stop in German and Spanish.
    static const std::map<std::string, std::string> Goals{{"en-US", "Score 10,000 points"},
                                                          {"fr", "Marque 10\u202F000 points"},
                                                          {"de", "Erziele 10.000 Punkte"},
                                                          {"es", "Consigue 10.000 puntos"}};
    EXPECT_THAT(VisibleText(), HasSubstr(Goals.at(GetParam())));
    ExpectRoomy(WaitFor("AchievementsTabContent"), "achievements");
}

// Once the free swaps are used, the held ones are counted on the swap's corner, beside the turn's gift, the extra
// letter and the ticket that each would spend, which crowd the row of the second round.
TEST_P(ScreenWordsJourney, TheHeldSwapsBadgeFitsTheCrowdedBarOfADuel) {
    for (const char* experiment : {"free_swap_badge", "turn_reward", "turn_reward_no_score", "extra_letter_power_up",
                                   "extra_letter_x_matches_free"}) {
        SetVariant(experiment, 1);
    }
    UseContent({FeatureGate("e_feature_skip_its", true)});
    // The 3 held swaps are the count that the badge is expected to show at the end.
    GivePlayer(
        fmt::format(R"({{"flags": {{"SkipItIntroDialog_Seen": 1}}, "wallet": {{"98035": 1, "92653": 200, "{}": 3}}}})",
                    KnownETs::ResourceSwap));
    StartInTheLanguage();
    SkipFirstTimeMatches();
    const std::string matchId = StartBotDuel();
    // My first turn and the wait for the next one bring the duel to its second round.
    PlayMyTurn(matchId);
    WaitForMyTurn(matchId);
    ShowDuel(matchId);
    ASSERT_TRUE(WaitForOpenTurn());
    // Both swaps must come out of the free ones: had one been paid from the wallet, the badge
    // would say 2 and not 3. Each waits for the screen to be idle before the next tap.
    for (int swap = 0; swap < 2; ++swap) {
        TapOn("GameScreenView/swapButton");
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    }
    RunFor(16s);
    // The count is used twice, once to word the resource and once for the sentence that it is put
    // into.
    const std::string held = Loc::ResourceInSentence(Player().RequireEntityTemplate(KnownETs::ResourceSwap), 3);
    EXPECT_THAT(VisibleText(), HasSubstr(Loc::Count("swaps_held", 3, {{"swaps", held}})));
    ExpectRoomy(WaitFor("GameScreenView"), "duel-swaps-badge");
}

TEST_P(ScreenWordsJourney, ThePromotionCodeDialogChecksAndRefusesInTheLanguage) {
    StartInTheLanguage();
    WrapErrors(SettingsDialog::Display());
    TapOn("SettingsDialog/promoCodesButton");
    WaitFor("PromotionCodeEntryDialog/inputField");
    RunFor(1s);
    ExpectRoomy(WaitFor("PromotionCodeEntryDialog"), "promo-entry");
    // Nothing has been typed yet, so this is the refusal of an empty code.
    TapOn("PromotionCodeEntryDialog/submitButton");
    EXPECT_EQ(TextOf("PromotionCodeEntryDialog/errorLabel"), Loc::alize("promo_code_error_empty"));
    ExpectRoomy(WaitFor("PromotionCodeEntryDialog"), "promo-empty");

    // The slow reply keeps the checking notice up long enough to be read: half a second in, about
    // a second and a half of the delay is left.
    SetLatency(2000ms);
    TypeInto("PromotionCodeEntryDialog/inputField", "NOPE");
    TapOn("PromotionCodeEntryDialog/submitButton");
    WaitFor("LoadingScreen");
    RunFor(0.5s);
    EXPECT_THAT(VisibleText(), HasSubstr(Loc::alize("promo_code_checking")));
    ExpectRoomy(Scene::Root(), "promo-checking");
    SetLatency(0ms);
    // The error label last held the empty code's message, so it is read only after the loading
    // screen has gone.
    ASSERT_TRUE(RunUntil([] { return !IsShowing("LoadingScreen"); }, 10s));
    EXPECT_EQ(TextOf("PromotionCodeEntryDialog/errorLabel"), Loc::alize("promo_code_error_5001"));
}

// A code that others have used up is refused as such.
TEST_P(ScreenWordsJourney, AUsedUpPromotionCodeIsRefusedInTheLanguage) {
    UseDevice("friend");
    StartInTheLanguage();
    // One claim is enough to use this code up, and the friend makes it.
    AddPromoCode("ONCE", "e_resource_gems,10", 1);
    WrapErrors(SettingsDialog::Display());
    TapOn("SettingsDialog/promoCodesButton");
    TypeInto("PromotionCodeEntryDialog/inputField", "ONCE");
    TapOn("PromotionCodeEntryDialog/submitButton");
    // The dialog's closing is the sign that the claim went through. It must come before the change
    // of device, or the code could still be free for the second player.
    ASSERT_TRUE(RunUntil([] { return !IsShowing("PromotionCodeEntryDialog"); }, 10s)) << "the friend's claim";

    UseDevice("mine");
    StartInTheLanguage();
    WrapErrors(SettingsDialog::Display());
    TapOn("SettingsDialog/promoCodesButton");
    TypeInto("PromotionCodeEntryDialog/inputField", "ONCE");
    TapOn("PromotionCodeEntryDialog/submitButton");
    // Both conditions are needed: right after the tap the loading screen may not be up yet, so its
    // absence alone would not show that the answer has come.
    ASSERT_TRUE(
        RunUntil([] { return !IsShowing("LoadingScreen") && IsShowing("PromotionCodeEntryDialog/errorLabel"); }, 10s));
    EXPECT_EQ(TextOf("PromotionCodeEntryDialog/errorLabel"), Loc::alize("promo_code_error_5004"));
    ExpectRoomy(WaitFor("PromotionCodeEntryDialog"), "promo-used-up");
}

TEST_P(ScreenWordsJourney, TheLanguageQuestionNamesTheLanguageInThePlayersOwn) {
    StartInTheLanguage();
    // Always a language other than the player's, so that there is a change to ask about: German
    // gives French, and French gives Spanish.
    const std::string other = GetParam() == "fr" ? "es" : "fr";
    TapOn("HomeTabContent/settingsButton");
    TapOn("SettingsDialog/languageButton");
    TapOn(fmt::format("LocaleDialog/{}", other));
    WaitFor("ConfirmDialog");
    RunFor(1s);
    EXPECT_THAT(VisibleText(WaitFor("ConfirmDialog")), HasSubstr(Loc::LanguageName(other, false)));
    ExpectRoomy(WaitFor("ConfirmDialog"), "language-question");
    // Going back declines the question, so the language must still be the one the case began with.
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ConfirmDialog"); }));
    EXPECT_EQ(ServiceLocator::Preferences->Locale(), GetParam());
}

// No screen of the game lays the shelves out one to a tab yet: the shop opens as a player opens it, and is then laid
// out so.
TEST_P(ScreenWordsJourney, TheShopAndItsShelvesInTabs) {
    StartInTheLanguage();
    // The shop is opened only after the store's products have loaded.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    TapOn("shopTabButton");
    RunFor(1.5s);
    ExpectRoomy(Scene::Root(), "shop-tab");
    TapOn("homeTabButton");
    RunFor(1s);
    WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "journey"));
    WaitFor("ShopDialog");
    RunFor(1s);
    // Called on the dialog already on display, as FindView has to find one in the scene. The
    // second that follows gives the new layout time to settle before it is measured.
    FindView<ShopDialog>()->BuildAllViews();
    RunFor(1s);
    EXPECT_THAT(VisibleText(WaitFor("ShopDialog")), HasSubstr(Loc::alize(LocalizationSheet::Shop, "shop_tab_iap")));
    ExpectRoomy(WaitFor("ShopDialog"), "shop-in-tabs");
}

// The first real match's lesson in the lobby names two of its buttons, each whole on its line.
TEST_P(ScreenWordsJourney, TheLobbysLessonKeepsTheButtonsNamesTogether) {
    StartInTheLanguage();
    SkipFirstTimeMatches();
    WaitFor("newGameButton");
    // Without the flag of this script the lesson counts as not yet seen, so the tap on the new
    // game button starts it.
    Record().mutable_flags()->erase(fmt::format("UXScript_{}", Etid("e_ftue_lobby_new_game")));
    TapOn("newGameButton");
    ASSERT_TRUE(RunUntil(&Tutorial::IsScriptActive, 3s));
    // Past its welcome, to the step that names the buttons.
    TakeNextStep();
    RunFor(2s);
    const std::string online = Loc::alize("lobby_online");
    const std::string newGame = Loc::alize("new_game");
    int named = 0;
    // The button's own label has the same word, so the colour tag in the text is what tells the
    // lesson's label apart. Labels that are not active are passed over.
    for (const Ref<TextLabel>& label : Scene::Root().GetComponentsInChildren<TextLabel>()) {
        if (label->ActiveInHierarchy() && label->Text().find("<color") != std::string::npos &&
            label->Text().find(online) != std::string::npos) {
            ++named;
            // Text holds the words unbroken, while Lines gives them as wrapped. A name split at a
            // line's end would be found in the first but in no single line of the second.
            const std::vector<std::string> lines = label->Lines();
            for (const std::string& button : {online, newGame}) {
                EXPECT_TRUE(std::ranges::any_of(
                    lines, [&](const std::string& line) { return line.find(button) != std::string::npos; }))
                    << button << " across lines: " << testing::PrintToString(lines);
            }
        }
    }
    // Without this count the case would pass when no label matched, as the checks in the loop
    // would never run.
    EXPECT_EQ(named, 1) << "the lesson names the button";
    ExpectRoomy(Scene::Root(), "lobby-lesson");
}

// A score event's prizes by ranges of places before I have scored, and its board of the pond's players after.
TEST_P(ScreenWordsJourney, AScoreEventsPrizesAndBoard) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 6}, "flags": {"has_seen_events_tutorial": 1}})");
    StartInTheLanguage();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::HighScoreEventManager->HasActiveLeaderboard() != nullptr; }));
    TapOn("eventsTabButton");
    RunFor(1s);
    TapOn("HighScoreEventTabItem/row");
    WaitFor("HighScoreEventScreenView/rewardState");
    RunFor(1.5s);
    // A range of places is its first and last place joined by a spaced hyphen, in every language.
    const std::string prizes = VisibleText(WaitFor("HighScoreEventScreenView/rewardState"));
    // Matches a digit, whatever follows it up to a space, the spaced hyphen and another digit:
    // "4th - 10th" passes, "4-10" does not.
    EXPECT_THAT(prizes, testing::ContainsRegex("[0-9][^ \n]* - [0-9]"));
    EXPECT_THAT(prizes, testing::Not(HasSubstr("–")));
    ExpectRoomy(WaitFor("HighScoreEventScreenView"), "event-prizes");

    TapOn("HighScoreEventScreenView/playFreeButton");
    WaitFor("GameScreenView");
    // At most five turns, and fewer if the game gives no further open turn. The limit is tested
    // first, so there is no sixth wait.
    for (int turn = 0; turn < 5 && WaitForOpenTurn(); ++turn) {
        PlayTurnByTaps();
    }
    TapOn("EventGameEndOverlay/continueButton");
    // Row by row from the top, once the notice of the day's goal has gone, the pond's players among them.
    GameObject& board = WaitFor("HighScoreEventScreenView/resultsScroller");
    RecyclingList& list = *board.GetComponent<RecyclingList>();
    Await(list.JumpToDataIndex(0));
    RunFor(8s);
    ExpectRoomy(WaitFor("HighScoreEventScreenView"), "event-board");
    std::string rows;
    // Jumps to rows 0, 4, 8 and so on, gathering what each stop shows. At least four rows must fit
    // in the view for none to be missed; rows read twice do no harm, as the text is only searched
    // for a name.
    for (int row = 0; row < list.NumberOfCells(); row += 4) {
        Await(list.JumpToDataIndex(row));
        RunFor(0.3s);
        rows += VisibleText(board);
        EXPECT_THAT(CrampedLabels(board), IsEmpty()) << "from row " << row;
    }
    static const std::map<std::string, std::string> Rose{
        {"en-US", "Nana Rose"}, {"fr", "Mamie Rose"}, {"de", "Oma Rose"}, {"es", "Abuela Rosa"}};
    EXPECT_THAT(rows, HasSubstr(Rose.at(GetParam())));
}

// The Sunday's swaps, offered as the offer's own prompt does, over the lobby.
TEST_P(ScreenWordsJourney, TheSwapsOfferSpeaksOfTheTray) {
    StartInTheLanguage();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    WrapErrors(LTOPromptDialog::Display(Etid("e_lto_sunday_swaps")));
    WaitFor("LTOPromptDialog");
    RunFor(1.5s);
    EXPECT_THAT(VisibleText(WaitFor("LTOPromptDialog")),
                HasSubstr(Loc::alize(LocalizationSheet::IAPLocalizationSheet, "lto_swaps_details")));
    ExpectRoomy(WaitFor("LTOPromptDialog"), "swaps-offer");
}

// Runs every case once for each of GameLanguages. A language added there needs a row in the tables
// of team names, goals and Rose's names, as their lookup by at throws for a missing key.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenWordsJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
