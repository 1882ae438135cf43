#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "meta/tutorial/UXScriptManager.h"
#include "services/matches/Match.h"
#include "services/matches/MatchManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Newcomer.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/SeenFlag.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/tutorial/TutorialOverlay.h"

namespace glimmer::test {
namespace {

/// Far more than the road has, so that going round in circles fails.
constexpr int MostSteps = 60;
/// The steps from the first start to a free duel, after each of which the player quits once.
constexpr int RoadSteps = 23;
/// The gems of a newcomer who reaches the free duel: the starting purse and what the road pays.
constexpr int RoadGems = 105;

class TutorialJourney : public JourneyTest {
protected:
    TutorialJourney() { KeepFeaturesOff(); }

    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }

    static bool IsFree() {
        return !Tutorial::IsScriptActive() && GameScreenView::Active() && IsShowing("GameScreenView/backButton");
    }

    /// Gives the number of steps taken.
    static int FollowUntilFree(int mostSteps = MostSteps) {
        int steps = 0;
        for (; steps < mostSteps && !IsFree(); ++steps) {
            TakeNextStep([] { return !IsFree(); });
        }
        return steps;
    }

    static void Relearn(std::string_view script) {
        Record().mutable_flags()->erase(fmt::format("UXScript_{}", Etid(script)));
    }

    /// A newcomer in the lobby, whose lessons are still to come, with `e_gift`, a lesson whose one step shows the
    /// welcome gift, and `e_gift_later`, whose gift waits behind a step that waits.
    void StartAsNewcomerWithGiftLessons() {
        UseContent(
            {R"({"entityTemplateId": "e_gift", "tags": ["UXScript"], "components": {"uxscript": {"states": [{"actions": [
            {"singleTimeReward": {"entityTemplateId": "e_single_time_reward_welcome"}}]}]}}})",
             R"({"entityTemplateId": "e_gift_later", "tags": ["UXScript"], "components": {"uxscript": {"states": [
            {"actions": [{"hold": {}, "viewEvent": {"events": [{"eventName": "CarouselLocked"}]}},
                         {"singleTimeReward": {"entityTemplateId": "e_single_time_reward_welcome"}}]}]}}})"});
        Start();
        SkipFirstTimeMatches();
        Quit();
        PlayAsNewcomer();
        Start();
    }

    /// The lesson that shows the welcome gift: it is over, and done, while the gift shows.
    void StartGiftLesson() {
        StartAsNewcomerWithGiftLessons();
        ServiceLocator::UXScripts->BeginUXScript(Player().RequireEntityTemplate(Etid("e_gift")));
        WaitFor("SingleTimeGrantDialog");
        ASSERT_TRUE(RunUntil([] { return !Tutorial::IsScriptActive(); }, 3s));
    }

    static void Collect() {
        const Vector2 collect = WaitFor("SingleTimeGrantDialog/collectButton").WorldRect().Center();
        TapAt(collect); // the first tap ends the dialog's show
        TapAt(collect);
        ASSERT_TRUE(RunUntil([] { return !IsShowing("SingleTimeGrantDialog"); }));
    }
};

TEST_F(TutorialJourney, ANewcomerIsLedToAFreeDuel) {
    PlayAsNewcomer();
    Start();
    const int steps = FollowUntilFree();

    ASSERT_TRUE(IsFree()) << VisibleText();
    EXPECT_LE(steps, RoadSteps) << "quitting is tried after every step but the last";
    EXPECT_EQ(Gems(), RoadGems);
    EXPECT_FALSE(GameScreen().CurrentMatch()->IsFirstTimeMatch());
    for (const int script : {KnownETs::FtueSoloGame, KnownETs::FtueToviraGame, KnownETs::FtueLobbyNewGame}) {
        EXPECT_TRUE(Player().IsUXScriptComplete(script)) << script;
    }
    EXPECT_EQ(_stats.Of(StatsAction::ftue_tap_new_match).size(), 1U);
    TapOn("GameScreenView/backButton");
    WaitFor("LobbyScreenView");
}

// The roll belongs to duels against somebody: the tutorial's matches deal their tiles as its lessons expect.
TEST_F(TutorialJourney, ANewcomerWhoRollsInDuelsIsLedToAFreeDuelAllTheSame) {
    SetVariant("roll_button", 1);
    PlayAsNewcomer();
    Start();
    std::set<std::string> tutorialLabels;
    for (int steps = 0; steps < MostSteps && !IsFree(); ++steps) {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        if (screen && screen->CurrentMatch() && screen->CurrentMatch()->IsFirstTimeMatch() && IsShowing("swapButton")) {
            tutorialLabels.insert(VisibleText(*Find("swapButton")));
        }
        TakeNextStep([] { return !IsFree(); });
    }

    ASSERT_TRUE(IsFree()) << VisibleText();
    EXPECT_THAT(tutorialLabels, testing::AllOf(testing::Not(testing::IsEmpty()),
                                               testing::Each(testing::Not(testing::HasSubstr("Roll")))))
        << "the tutorial's games deal their tiles, and their button swaps";
    EXPECT_TRUE(Find("swapButton")->ActiveInHierarchy());
    EXPECT_THAT(VisibleText(*Find("swapButton")), testing::HasSubstr("Roll"));
    EXPECT_FALSE(GameScreen().GameLetters()[0]->ActiveInHierarchy()) << "a duel of their own waits for its roll";
}

/// What a lesson or a help says, if one is showing.
std::string LessonShowing() {
    for (const char* lesson : {"TutorialOverlay", "BonusTilesHelpDialog", "TileDragHelpDialog", "ChestHelpDialog"}) {
        if (IsShowing(lesson)) {
            return VisibleText(*Find(lesson));
        }
    }
    return "";
}

/// A lesson that lets the game be played on while it speaks: a tile that is tapped goes up onto the stage.
bool LetsTilesBePlayed() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    if (!screen || !screen->IsLetterAreaActive() || !screen->IsIdle() || !screen->StagedWord().empty()) {
        return false;
    }
    const Ref<GameLetter> tile = screen->GameLetters().front();
    TapAt(tile->WorldRect().Center());
    RunFor(0.5s);
    const bool staged = screen->StagedWord() == tile->Letter();
    TapAt(tile->WorldRect().Center());
    RunFor(0.5s);
    return staged;
}

TEST_F(TutorialJourney, ANewcomerIsTaughtOneLessonAtATimeAndFindsHelpInTheDuelsAfter) {
    PlayAsNewcomer();
    Start();
    std::vector<std::string> lessons;
    std::set<std::pair<std::string, int>> turnsWithAWaitingLesson;
    bool wasLedToADialog = false;
    const auto watch = [&] {
        const std::string lesson = LessonShowing();
        const bool waits = IsShowing("continueButton") || IsShowing("okButton");
        if (lesson.empty()) {
            return true;
        }
        if (waits) {
            EXPECT_TRUE(lessons.empty() || lessons.back() != lesson) << "a tap on this lesson was swallowed:\n"
                                                                     << lesson;
        }
        lessons.push_back(lesson);
        const Ref<GameScreenView> screen = GameScreenView::Active();
        const bool isLedHere = std::exchange(wasLedToADialog, FindView<TutorialGesture>() != nullptr);
        if (!screen || !screen->CurrentMatch() || screen->IsSolo()) {
            return true;
        }
        // In a duel, no two lessons in one turn wait to be dismissed, and the one that asks for nothing leaves the
        // tiles to the player. The dialog that a lesson's hand leads to is part of that lesson.
        if (!waits && !FindView<TutorialGesture>()) {
            EXPECT_TRUE(LetsTilesBePlayed()) << lesson;
        } else if (!isLedHere) {
            const std::pair turn{screen->CurrentMatch()->UniqueId,
                                 GetNumTurnsForPlayer(*screen->BoardGameState(), Player().Id())};
            EXPECT_TRUE(turnsWithAWaitingLesson.insert(turn).second) << "a second lesson in a row:\n" << lesson;
        }
        return true;
    };
    for (int steps = 0; steps < MostSteps && !IsFree(); ++steps) {
        TakeNextStep([&] { return IsFree() || watch(); });
    }
    ASSERT_TRUE(IsFree()) << VisibleText();
    EXPECT_GE(lessons.size(), 8U);

    // A word that is not one is told so.
    StageWord(TilesOnScreen());
    RunFor(1s);
    EXPECT_EQ(VisibleText(WaitFor("verdictPill")), "Not in our word list\n");
    TapOn("shuffleButton");
    PlayDuelByTaps();

    // With two duels behind, the next has hints at hand.
    for (int glance = 0; glance < MostSteps && GameScreen().CurrentMatch()->IsComplete(); ++glance) {
        for (const char* next : {"MatchEndOverlay/play", "collectButton", "okButton", "closeButton"}) {
            if (const Ref<GameObject> button = Find(next); button && CanTouch(*button)) {
                TapOn(*button);
                break;
            }
        }
        RunFor(1s);
    }
    ASSERT_TRUE(WaitForOpenTurn());
    RunFor(2s);
    EXPECT_TRUE(IsShowing("hintButton"));
    PlayDuelByTaps();
    EXPECT_EQ(Record().player_stats().games_played(), 3);
    EXPECT_FALSE(Tutorial::IsScriptActive());
}

TEST_F(TutorialJourney, AFirstDuelThatCannotBeMadeAfterTheSoloGameIsOfferedAgain) {
    PlayAsNewcomer();
    Start();
    const auto closing = [] { return IsShowing("FtueSoloCompleteDialog/continueButton"); };
    for (int steps = 0; steps < MostSteps && !closing(); ++steps) {
        TakeNextStep([&] { return !closing(); });
    }
    ASSERT_TRUE(closing()) << VisibleText();
    Backend().InjectFault("FindMatch", backend::Fault::Refuse, 1);
    TapOn("FtueSoloCompleteDialog/continueButton");
    for (TapOn("AlertDialog/okButton"); IsShowing("AlertDialog/okButton"); RunFor(1s)) {
        TapOn("AlertDialog/okButton");
    }
    TapOn("FtueSoloCompleteDialog/continueButton");
    ASSERT_TRUE(RunUntil([] {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        return screen && screen->CurrentMatch() && !screen->IsSolo();
    })) << VisibleText();
}

TEST_F(TutorialJourney, NothingButTheLessonTakesInput) {
    PlayAsNewcomer();
    Start();
    TakeNextStep();
    WaitFor("TutorialOverlay");
    RunFor(1s);
    EXPECT_FALSE(CanTouch(WaitFor("swapButton")));
    PressBack();
    StageWord("hat");
    EXPECT_EQ(ServiceLocator::UXScripts->HighlightedKey(), "LetterArea");
    EXPECT_FALSE(CanTouch(WaitFor("placeScoreButton")));
}

TEST_F(TutorialJourney, AWordPlayedBeforeTheFirstLessonLeavesItsLettersToIt) {
    PlayAsNewcomer();
    Start();
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().IsLetterAreaActive(); }));
    // As quick a finger as there is: it taps where the tiles are, without waiting for them to take taps.
    for (const char* letter : {"h", "o", "p"}) {
        TapAt(TrayTile(letter).WorldRect().Center());
        RunFor(0.2s);
    }
    for (const Ref<GameObject>& place : FindAll("placeScoreButton")) {
        TapAt(place->WorldRect().Center());
    }
    RunFor(0.5s);
    EXPECT_EQ(GameScreen().BoardGameState()->turns_size(), 0) << "the word went before the lesson";

    FollowUntilFree();
    EXPECT_TRUE(IsFree()) << VisibleText();
}

// The first duel's lesson asks for a word: one played in the moment before the lesson began left it asking for a word
// in a turn that had passed, and the player stuck. The bonus squares were explained in the solo game, as they are to a
// player who taps one there, so that no dialog comes between.
TEST_F(TutorialJourney, AWordPlayedBeforeTheFirstDuelsLessonWaitsForIt) {
    PlayAsNewcomer();
    Start();
    SeenFlag::Set(BonusTilesHelpDialog::kSeenFlag);
    const auto inFirstDuel = [] {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        return screen && screen->CurrentMatch() && !screen->IsSolo() && screen->IsLetterAreaActive();
    };
    // After each step the player waits for the duel, and is on it at once.
    for (int steps = 0; steps < MostSteps && !inFirstDuel(); ++steps) {
        TakeNextStep();
        if (RunUntil(inFirstDuel, 10s)) {
            break;
        }
    }
    ASSERT_TRUE(inFirstDuel()) << VisibleText();
    ASSERT_FALSE(Tutorial::IsScriptActive());
    const std::optional<PlayedWord> word = FindGoodWord(GameScreen().CurrentMatch()->UniqueId);
    ASSERT_TRUE(word);
    // As quick a finger as there is: it taps where the tiles are, without waiting for them to take taps.
    for (const char letter : word->Word) {
        TapAt(TrayTile(std::string(1, letter)).WorldRect().Center());
        RunFrames(2);
    }
    for (const Ref<GameObject>& place : FindAll("placeScoreButton")) {
        TapAt(place->WorldRect().Center());
    }
    RunFor(0.5s);
    EXPECT_EQ(GetNumTurnsForPlayer(*GameScreen().BoardGameState(), Player().Id()), 0)
        << "the word went before the lesson";

    FollowUntilFree();
    EXPECT_TRUE(IsFree()) << VisibleText();
}

// A newcomer who closes the game during the first lesson finds it again at the next start, with a match of its own:
// the one before was left running on the service, where the matches that nobody ended filled the player's list
// until the eleventh start was refused, and every later one.
TEST_F(TutorialJourney, ALessonBegunAgainAndAgainCallsOffTheMatchItLeft) {
    const auto running = [] {
        Await(ServiceLocator::Matches->Service().RefreshMatches(/*cleanMissingMatches=*/false));
        return ServiceLocator::Matches->Service().Me().ActiveMatches.size();
    };
    PlayAsNewcomer();
    Start();
    constexpr int Quits = 11;
    for (int quit = 1; quit <= Quits; ++quit) {
        const int turns = Record().turns_completed();
        for (int steps = 0; steps < MostSteps && Record().turns_completed() == turns; ++steps) {
            TakeNextStep();
        }
        ASSERT_GT(Record().turns_completed(), turns) << "start " << quit << ":\n" << VisibleText();
        ASSERT_FALSE(Player().IsUXScriptComplete(KnownETs::FtueSoloGame)) << "the quit is to land in the lesson";
        // Closed as a phone closes an app, or lost with what was not saved.
        if (quit % 2 == 1) {
            RunFor(0.5s);
            Quit();
        } else {
            KillAMillisecondLater();
        }
        Start();
        ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().IsSolo(); }))
            << "after quit " << quit << ":\n"
            << VisibleText();
        ASSERT_LE(running(), 2U) << "after quit " << quit;
    }

    EXPECT_EQ(std::ranges::count_if(ServiceLocator::Matches->MatchesWhere(&Match::IsFirstTimeMatch),
                                    [](const auto& match) { return !match->IsComplete(); }),
              1);
    FollowUntilFree();
    EXPECT_TRUE(IsFree()) << VisibleText();
    EXPECT_EQ(Record().ftue_matches_played(), 2) << "a lesson's match that was called off counted as played";
}

// The first start of a newcomer opens the lesson's match rather than the lobby. When the service refuses it, the
// player is told why and lands in the lobby, whose New Game leads into the lesson, instead of the bare pond.
TEST_F(TutorialJourney, AFirstLessonThatCannotBeBegunLeavesTheLobbyToBeginItFrom) {
    PlayAsNewcomer();
    InjectFault("FindMatch", backend::Fault::Refuse, 1);
    Start();
    ASSERT_TRUE(RunUntil([] { return IsShowing("AlertDialog/okButton"); })) << VisibleText();
    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() && !IsShowing("AlertDialog"); })) << VisibleText();

    FollowUntilFree();
    EXPECT_TRUE(IsFree()) << VisibleText();
    EXPECT_EQ(Record().ftue_matches_played(), 2);
}

/// The parameter is the number of steps after which the player quits.
class InterruptedTutorial : public TutorialJourney, public testing::WithParamInterface<int> {};

TEST_P(InterruptedTutorial, GoesOnAfterARestartAndPaysOnce) {
    PlayAsNewcomer();
    Start();
    FollowUntilFree(GetParam());
    Relaunch();
    FollowUntilFree();

    ASSERT_TRUE(IsFree()) << VisibleText();
    EXPECT_EQ(Record().ftue_matches_played(), 2);
    EXPECT_LE(_stats.Of(StatsAction::ftue_game_finished).size(), 2U) << "a first match was paid again";
    EXPECT_EQ(Gems(), RoadGems) << "a reward was paid twice or not at all";
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, InterruptedTutorial, testing::Range(0, RoadSteps));

/// The words of the solo first match, each cheered by a dialog that pays a gem.
constexpr int LessonWords = 3;
constexpr int GemsAWord = 5;

/// The parameter is the number of cheered words after which the player is killed, 0 for never. The first match begins
/// again at each start until it is finished, so its words come again; their gems came to 130 after six starts.
class RewardedTutorial : public TutorialJourney, public testing::WithParamInterface<int> {
protected:
    RewardedTutorial() { SetVariant("ftue_rewards", 1); }

    static bool Cheered() { return IsShowing("FtueRewardDialog/collectButton"); }

    /// Plays on to the next word's cheer, and gives what it says.
    static std::string PlayToTheNextCheer() {
        for (int steps = 0; steps < MostSteps && !Cheered(); ++steps) {
            TakeNextStep([] { return !Cheered(); });
        }
        if (!Cheered()) {
            ADD_FAILURE() << "no cheer:\n" << VisibleText();
            return "";
        }
        return VisibleText(*Find("FtueRewardDialog"));
    }

    static void Collect() {
        TapOn("FtueRewardDialog/collectButton");
        EXPECT_TRUE(RunUntil([] { return !IsShowing("FtueRewardDialog"); }));
    }
};

TEST_P(RewardedTutorial, PaysEachWordOnceThoughTheMatchIsBegunAgain) {
    PlayAsNewcomer();
    Start();
    const int before = Gems();
    for (int word = 0; word < GetParam(); ++word) {
        EXPECT_THAT(PlayToTheNextCheer(), testing::Not(testing::HasSubstr("already"))) << word;
        Collect();
        ASSERT_EQ(Gems(), before + (word + 1) * GemsAWord);
    }
    if (GetParam() > 0) {
        KillAMillisecondLater();
        Start();
        ASSERT_EQ(Gems(), before + GetParam() * GemsAWord);
        for (int word = 0; word < GetParam(); ++word) {
            EXPECT_THAT(PlayToTheNextCheer(), testing::HasSubstr("You already got this word's gem.")) << word;
            Collect();
            EXPECT_EQ(Gems(), before + GetParam() * GemsAWord) << "word " << word << " was paid again";
        }
    }
    FollowUntilFree();

    ASSERT_TRUE(IsFree()) << VisibleText();
    EXPECT_EQ(Gems(), RoadGems + LessonWords * GemsAWord);
    if (GetParam() == 0) {
        EXPECT_EQ(_stats.Of(StatsAction::ftue_view_cheering_step).size(), size_t{LessonWords});
    }
}

INSTANTIATE_TEST_SUITE_P(KilledAfterWords, RewardedTutorial, testing::Values(0, 1, 2));

TEST_F(TutorialJourney, AFirstMatchInterruptedAfterItsLessonIsPlayedOnNotMadeAgain) {
    PlayAsNewcomer();
    Start();
    for (int step = 0; step < MostSteps && !Player().IsUXScriptComplete(KnownETs::FtueToviraGame); ++step) {
        TakeNextStep();
    }
    ASSERT_TRUE(Player().IsUXScriptComplete(KnownETs::FtueToviraGame));
    const std::string interrupted = GameScreen().CurrentMatch()->UniqueId;

    Relaunch();
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().CurrentMatch(); }));
    EXPECT_EQ(GameScreen().CurrentMatch()->UniqueId, interrupted);
    const auto firstMatches = ServiceLocator::Matches->MatchesWhere(&Match::IsFirstTimeMatch);
    EXPECT_EQ(std::ranges::count_if(firstMatches, [](const auto& match) { return match->IsInProgress(); }), 1);
}

// The lesson's duel is over at the service as soon as its last turn is sent, and its screen books that end only once
// it has shown the last turns. Killed in between, the next start books it: the lesson's duel is counted and paid once,
// and not dealt again.
TEST_F(TutorialJourney, ALessonsDuelEndedAMomentBeforeAKillIsBookedAtTheNextStart) {
    // The list's record, which the answer to the last turn brings.
    const auto endedUnbooked = [] {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        const MatchPtr match = screen && !screen->IsSolo() && screen->CurrentMatch()
                                   ? ServiceLocator::Matches->GetMatch(screen->CurrentMatch()->UniqueId)
                                   : nullptr;
        return match && match->IsComplete() && Record().ftue_matches_played() == 1;
    };
    // Once my last word is down, the rest is the rival's and the screen's.
    const auto isMinePlayed = [] {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        const game::MatchGameState* state = screen && !screen->IsSolo() ? screen->BoardGameState() : nullptr;
        return state && GetNumTurnsForPlayer(*state, Player().Id()) == WordSlotCount(*state);
    };
    PlayAsNewcomer();
    Start();
    for (int steps = 0; steps < MostSteps && !isMinePlayed() && !endedUnbooked(); ++steps) {
        TakeNextStep([&] { return !isMinePlayed(); });
    }
    ASSERT_TRUE(RunUntil(endedUnbooked)) << Record().ftue_matches_played() << " lessons' matches played\n"
                                         << VisibleText();
    const std::string ended = GameScreen().CurrentMatch()->UniqueId;
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return Record().ftue_matches_played() == 2; })) << VisibleText();
    EXPECT_TRUE(std::ranges::count(Record().resolved_matches(), ended) == 1);
    FollowUntilFree();
    EXPECT_TRUE(IsFree()) << VisibleText();
    EXPECT_EQ(Record().ftue_matches_played(), 2);
    const auto firstMatches = ServiceLocator::Matches->MatchesWhere(&Match::IsFirstTimeMatch);
    EXPECT_EQ(std::ranges::count_if(
                  firstMatches,
                  [](const auto& match) { return !match->IsLocalMatch() && match->IsComplete() && !match->Conceded; }),
              2)
        << "the solo lesson and the lesson's duel, and no duel of that lesson dealt and played again";
}

TEST_F(TutorialJourney, UntilTheLobbyLessonIsDoneNewGameLeadsThroughIt) {
    Start();
    SkipFirstTimeMatches();
    WaitFor("newGameButton");
    Relearn("e_ftue_lobby_new_game");
    TapOn("newGameButton");
    RunFor(3s);
    EXPECT_TRUE(LobbyScreenView::Active());
    EXPECT_TRUE(_stats.Of(StatsAction::game_started).empty());
    ASSERT_TRUE(Tutorial::IsScriptActive()) << "the tap starts the lesson, which then points at the button";

    for (int step = 0; step < MostSteps && !GameScreenView::Active(); ++step) {
        TakeNextStep([] { return !GameScreenView::Active(); });
    }
    EXPECT_TRUE(GameScreenView::Active());
    EXPECT_TRUE(Player().IsUXScriptComplete(KnownETs::FtueLobbyNewGame));
    EXPECT_EQ(_stats.Of(StatsAction::ftue_tap_new_match).size(), 1U);
}

TEST_F(TutorialJourney, ALobbyShownUnderADialogStartsItsLessonOnceTheDialogHasClosed) {
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    Relearn("e_ftue_lobby_new_game");
    WrapErrors(AlertDialog::Display("Hello", "Over the lobby"));
    WrapErrors(ServiceLocator::UI->ActiveScene->BeginShowScreenAsync("Lobby"));
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() != nullptr; }));
    RunFor(2s);
    EXPECT_FALSE(Tutorial::IsScriptActive()) << "nothing starts under a dialog";

    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil(&Tutorial::IsScriptActive, 3s));
    EXPECT_TRUE(IsShowing("TutorialOverlay"));
}

// The lesson points at the new game of the home tab: come due while the league's tab shows, it waits, and the new game
// that the player finds at home starts it and leads on.
TEST_F(TutorialJourney, TheLobbyLessonDueOverTheLeagueTabWaitsForTheNewGameAtHome) {
    UseContent({R"({"entityTemplateId": "e_feature_leagues", "components": {"feature": {"requirements": null}}})"});
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    Relearn("e_ftue_lobby_new_game");
    WrapErrors(AlertDialog::Display("Hello", "Over the lobby"));
    WrapErrors(ServiceLocator::UI->ActiveScene->BeginShowScreenAsync("Lobby"));
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() != nullptr; }));
    LobbyScreenView::Active()->OpenTab("leagues");
    WaitFor("LeaguesTabContent");
    TapOn("AlertDialog/okButton");
    if (IsShowing("LeaguesTutorialDialog")) {
        TapOn("LeaguesTutorialDialog/gotItButton");
    }
    RunFor(2s);
    EXPECT_FALSE(Tutorial::IsScriptActive()) << "no lesson holds a tab where its target is absent:\n" << VisibleText();
    EXPECT_TRUE(IsShowing("LeaguesTabContent"));

    TapOn("tabButtonContainer/homeTabButton");
    TapOn("newGameButton");
    ASSERT_TRUE(RunUntil(&Tutorial::IsScriptActive, 3s));
    for (int step = 0; step < MostSteps && !GameScreenView::Active(); ++step) {
        TakeNextStep([] { return !GameScreenView::Active(); });
    }
    EXPECT_TRUE(GameScreenView::Active()) << VisibleText();
    EXPECT_TRUE(Player().IsUXScriptComplete(KnownETs::FtueLobbyNewGame));
}

TEST_F(TutorialJourney, StepsOpenATabAndLockTheCarousel) {
    UseContent(
        {R"({"entityTemplateId": "e_tour", "tags": ["UXScript"], "components": {"uxscript": {"states": [{"actions": [
        {"lockCarousel": {"carouselItemType": "DailyChallenge"}, "viewEvent": {"events": [{"eventName": "CarouselLocked"}]}},
        {"showHomeTab": {"tabName": "cosmetics"}}]}]}}})",
         R"({"entityTemplateId": "e_feature_cosmetics", "components": {"feature": {"requirements": null}}})"});
    Start();
    ServiceLocator::UXScripts->BeginUXScript(Player().RequireEntityTemplate(Etid("e_tour")));
    WaitFor("TilesTabContent");
    EXPECT_FALSE(Tutorial::IsScriptActive());
}

// A lesson is saved as done as it ends, before it is reported: a crash a moment later finds it done, reported once.
TEST_F(TutorialJourney, ALessonEndedAMomentBeforeACrashStaysDoneAndIsReportedOnce) {
    UseContent(
        {R"({"entityTemplateId": "e_pause", "tags": ["UXScript"], "components": {"uxscript": {"states": [{"actions": [
        {"hold": {}, "delayMs": 100}]}]}}})"});
    Start();
    SkipFirstTimeMatches();
    Quit();
    PlayAsNewcomer(); // from now on, what the save holds of the lessons is all that the player has done of them
    Start();
    Relearn("e_pause");
    SaveASecondAgo();
    ServiceLocator::UXScripts->BeginUXScript(Player().RequireEntityTemplate(Etid("e_pause")));
    ASSERT_TRUE(RunUntil([] { return !Tutorial::IsScriptActive(); }, 3s));
    ASSERT_EQ(_stats.Of(StatsAction::ftue_complete).size(), 1U);
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(Player().IsUXScriptComplete(Etid("e_pause")));
    EXPECT_EQ(_stats.Of(StatsAction::ftue_complete).size(), 1U);
}

// A lesson that gives a reward is done as its dialog opens; the reward is the player's once collected, also when the
// game crashes a moment later.
TEST_F(TutorialJourney, AGiftOfALessonCollectedAMomentBeforeACrashIsKept) {
    StartGiftLesson();
    const int welcome = Etid("e_single_time_reward_welcome");
    const int gift = Player().RequireEntityTemplate(welcome).components().single_time_grant().grants(0).grant_amount();
    const int gems = Gems();
    RunFor(1s);
    SaveASecondAgo();
    Collect();
    ASSERT_EQ(Gems(), gems + gift);
    KillAMillisecondLater();

    Start();
    EXPECT_TRUE(Player().IsUXScriptComplete(Etid("e_gift")));
    EXPECT_TRUE(Player().HasClaimedSingleTimeReward(welcome));
    EXPECT_EQ(Gems(), gems + gift);
}

// The lesson goes on past its gift at once and is done while the gift shows: a game closed before the collect finds
// the gift again at its next lobby, once, and pays it once.
TEST_F(TutorialJourney, AGiftOfALessonLeftUncollectedAtACrashIsOfferedAgainOnce) {
    StartGiftLesson();
    const int welcome = Etid("e_single_time_reward_welcome");
    const int gift = Player().RequireEntityTemplate(welcome).components().single_time_grant().grants(0).grant_amount();
    const int gems = Gems();
    SaveASecondAgo();
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(Player().IsUXScriptComplete(Etid("e_gift")));
    ASSERT_FALSE(Player().HasClaimedSingleTimeReward(welcome));
    RunFor(1s);
    Collect();
    EXPECT_EQ(Gems(), gems + gift);
    KillAMillisecondLater();

    Start();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("SingleTimeGrantDialog"));
    EXPECT_TRUE(Player().HasClaimedSingleTimeReward(welcome));
    EXPECT_EQ(Gems(), gems + gift);
}

// A lesson done without reaching its gift never showed it as earned: one ended by the developer tools while it waits
// before the gift, and one marked done without running, leave the next lobby with no gift to collect.
TEST_F(TutorialJourney, AGiftThatNoLessonShowedIsNotOfferedAtTheNextLobby) {
    StartAsNewcomerWithGiftLessons();
    const int welcome = Etid("e_single_time_reward_welcome");
    const int gems = Gems();
    ServiceLocator::UXScripts->BeginUXScript(Player().RequireEntityTemplate(Etid("e_gift_later")));
    RunFor(1s);
    ASSERT_TRUE(Tutorial::IsScriptActive());
    ServiceLocator::UXScripts->ForceCompleteCurrentScript();
    ASSERT_TRUE(RunUntil([] { return !Tutorial::IsScriptActive(); }));
    Record().mutable_flags()->insert({fmt::format("UXScript_{}", Etid("e_gift")), 1});
    ASSERT_TRUE(Player().IsUXScriptComplete(Etid("e_gift_later")));
    Quit();

    Start();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("SingleTimeGrantDialog"));
    EXPECT_FALSE(Player().HasClaimedSingleTimeReward(welcome));
    EXPECT_EQ(Gems(), gems);
}

TEST_F(TutorialJourney, ANewTileLeadsToTheTilesTab) {
    UseContent({R"({"entityTemplateId": "e_feature_cosmetics", "components": {"feature": {"requirements": null}}})"});
    Start();
    ShowNewBotDuel();
    Relearn("e_ftue_tiles_tab");
    (*Record().mutable_cosmetics_state()->mutable_badges_active())[KnownETs::ResourceTileSetDefault] = true;
    TapOn("GameScreenView/backButton");
    TakeNextStep();
    WaitFor("TilesTabContent");
    EXPECT_FALSE(Tutorial::IsScriptActive());
}

TEST_F(TutorialJourney, TheAwardsAndTheEventsAreEachShownOnceWhenTheyOpen) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    Relearn("e_ftue_achievements_lobby");
    Relearn("e_ftue_events_lobby");
    const auto tabOpen = [](std::string_view tab) {
        return RunUntil([tab] {
            const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
            return lobby && lobby->Tab(tab)->IsActive();
        });
    };
    // Each return to the lobby has one lesson lead to one new tab, the awards first.
    for (const std::string_view tab : {"achievements", "events"}) {
        ShowNewBotDuel();
        TapOn("GameScreenView/backButton");
        ASSERT_TRUE(RunUntil([] { return Tutorial::IsScriptActive(); })) << VisibleText();
        TakeNextStep();
        EXPECT_TRUE(tabOpen(tab));
        EXPECT_TRUE(RunUntil([] { return !Tutorial::IsScriptActive(); }));
        if (IsShowing("AchievementsTutorialDialog")) {
            // It says from when the awards count: what was played before they opened is not in them.
            EXPECT_THAT(VisibleText(WaitFor("AchievementsTutorialDialog")), testing::HasSubstr("From now on"));
            TapOn("AchievementsTutorialDialog/okButton");
            RunFor(0.5s);
        }
        if (IsShowing("EventsTutorialDialog")) {
            TapOn("EventsTutorialDialog/okButton");
            RunFor(0.5s);
        }
    }
    EXPECT_TRUE(Player().IsUXScriptComplete(KnownETs::FtueAchievementsLobby));
    EXPECT_TRUE(Player().IsUXScriptComplete(Etid("e_ftue_events_lobby")));
    // Neither comes back.
    ShowNewBotDuel();
    TapOn("GameScreenView/backButton");
    RunFor(2s);
    EXPECT_FALSE(Tutorial::IsScriptActive());
}

// The chest's lesson comes a moment into a turn of a later duel: a tile tapped in that moment was cut off by its
// underlay, and the taps after it lost.
TEST_F(TutorialJourney, TheTilesWaitForTheChestsLessonAndTakeTapsAfterIt) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 2, "totalRoundsByIndex": [5, 4]}})");
    Start();
    Relearn("e_ftue_chest_meter");
    Record().mutable_flags()->erase(ChestHelpDialog::kSeenFlag);
    SkipFirstTimeMatches();
    const std::string match = StartBotDuel();
    Await(ServiceLocator::ZorbickGameManager->BeginPlayMatch(match, "lobby"));
    // As quick a finger as there is: it taps a tile as soon as the turn shows.
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().IsLetterAreaActive(); }));
    ASSERT_FALSE(Tutorial::IsScriptActive()) << "the lesson waits for the turn to settle";
    const std::string tile(1, TilesOnScreen().front());
    TapAt(TrayTile(tile).WorldRect().Center());
    RunFrames(2);
    EXPECT_EQ(GameScreen().StagedWord(), "") << "no word is begun before the lesson";

    ASSERT_TRUE(RunUntil([] { return Tutorial::IsScriptActive(); }));
    for (int steps = 0; steps < 5 && Tutorial::IsScriptActive(); ++steps) {
        TakeNextStep();
    }
    ASSERT_TRUE(Player().IsUXScriptComplete(Etid("e_ftue_chest_meter")));
    ASSERT_TRUE(RunUntil([] { return !IsShowing("ChestHelpDialog"); }));
    StageWord(tile);
    EXPECT_EQ(GameScreen().StagedWord(), tile);
}

TEST_F(TutorialJourney, TheDailyChallengeIsAnnouncedInTheLobbyAfterTheGameThatOpensIt) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    Record().mutable_ftue_unlocking_features_state()->mutable_new_dialog_seen_count_by_feature_etid()->erase(
        KnownETs::FeatureDailyChallenge);
    FinishDuel(StartBotDuel());
    ASSERT_EQ(Record().player_stats().games_played(), 4);
    ShowNewBotDuel();
    TapOn("GameScreenView/backButton");
    ASSERT_TRUE(RunUntil([] { return IsShowing("FeatureUnlockedDialog"); }, 10s)) << VisibleText();
    EXPECT_THAT(VisibleText(WaitFor("FeatureUnlockedDialog")), testing::HasSubstr("Daily Challenge"));
}

// Closing the duel journey's announcement turns the lobby to its events; over a game it only closes.
TEST_F(TutorialJourney, TheDuelJourneysAnnouncementLeadsToTheLobbysEvents) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    const auto announce = [] {
        game::FeatureUnlockedPrompt prompt;
        prompt.mutable_dialog_asset()->set_path("UI/Dialogs/FeatureUnlockedFrame");
        FeatureUnlockedDialog::Display(KnownETs::FeatureDuelJourney, prompt);
        TapOn("FeatureUnlockedDialog/okButton");
    };
    const auto eventsOpen = [] {
        const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
        return lobby && lobby->Tab("events")->IsActive();
    };
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() && !IsShowing("FeatureUnlockedDialog"); }));
    ASSERT_FALSE(eventsOpen());
    announce();
    EXPECT_TRUE(RunUntil(eventsOpen));

    ShowNewBotDuel();
    announce();
    RunFor(1s);
    EXPECT_TRUE(GameScreenView::Active());
    EXPECT_FALSE(IsShowing("FeatureUnlockedDialog"));
}

TEST_F(TutorialJourney, TheFirstExtraLetterIsFree) {
    SetVariant("extra_letter_power_up", 1);
    Start();
    Relearn("e_ftue_zorbick_extra_letter_pu");
    const int gems = Gems();
    ShowNewBotDuel();
    TakeNextStep();
    RunFor(3s);
    EXPECT_EQ(GameScreen().GameLetters().size(), 8U);
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(Tutorial::IsScriptActive());
}

// A kill a few seconds after the free extra letter was taken, before its lesson was saved as done: the next start
// neither gives the letter a second time nor leaves the lesson waiting on a tap that can no longer be made.
// A lesson is kept as done, with what its end sets, before its end is reported: a crash a moment later neither has it
// taught again nor reported done a second time.
TEST_F(TutorialJourney, ALessonDoneAMomentBeforeACrashStaysDoneAndIsReportedOnce) {
    UseContent({R"({"entityTemplateId": "e_short_lesson", "tags": ["UXScript"], "components": {"uxscript":
        {"forceToHome": false, "onCompleteFlags": ["short_lesson_taught"]}}})"});
    const auto reportedDone = [this] {
        return std::ranges::count_if(_stats.Of(StatsAction::ftue_complete), [](const StatsProperties& stat) {
            const auto name = stat.find(StatsProp::entity_template_name);
            return name != stat.end() && GetAnalyticsValueString(name->second) == "e_short_lesson";
        });
    };
    Start();
    Relearn("e_short_lesson");
    const int lesson = Etid("e_short_lesson");
    SaveASecondAgo();
    ServiceLocator::UXScripts->BeginUXScript(Player().RequireEntityTemplate(lesson));
    ASSERT_TRUE(RunUntil([&] { return reportedDone() > 0; }));
    ASSERT_EQ(Player().GetFlag("short_lesson_taught"), 1);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Player().GetFlag("short_lesson_taught"), 1);
    EXPECT_EQ(reportedDone(), 1);
}

TEST_F(TutorialJourney, AKillAfterTheFreeExtraLetterGrantsItOnce) {
    SetVariant("extra_letter_power_up", 1);
    Start();
    Relearn("e_ftue_zorbick_extra_letter_pu");
    const int gems = Gems();
    const std::string matchId = ShowNewBotDuel();
    // Time alone saves next 9 s from now: the kill 6 s after the tap finds only what the tap itself had saved.
    SaveASecondAgo();
    TakeNextStep();
    RunFor(6s);
    ASSERT_EQ(GameScreen().GameLetters().size(), 8U);
    Kill();

    Start();
    ShowDuel(matchId);
    RunFor(3s);
    for (int steps = 0; steps < 3 && Tutorial::IsScriptActive(); ++steps) {
        TakeNextStep();
        RunFor(1s);
    }
    EXPECT_FALSE(Tutorial::IsScriptActive()) << VisibleText();
    EXPECT_EQ(GameScreen().GameLetters().size(), 8U)
        << "lesson done: " << Player().IsUXScriptComplete(Etid("e_ftue_zorbick_extra_letter_pu"));
    EXPECT_EQ(Gems(), gems);
}

} // namespace
} // namespace glimmer::test
