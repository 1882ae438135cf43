#include "base/GameTime.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "game/ZorbickGameManager.h"
#include "game/achievements/AchievementsManager.h"
#include "game/rules/MatchState.h"
#include "game/rules/Scoring.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Achievements.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Quibbo.h"
#include "support/game/Rewards.h"
#include "support/game/TestContent.h"
#include "ui/achievements/AchievementsNotificationDialog.h"
#include "ui/developer/ToolDialog.h"
#include "ui/game/GameScreenView.h"
#include "ui/game/board/GameboardController.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::IsEmpty;

constexpr int Notice = 200'901;

/// A group of achievements whose requirements never pass, and which so hands none out.
std::string ShutGroup(int groupEtid) {
    return fmt::format(R"({{"entityTemplateId": {}, "components": {{"achievementGroup": {{"requirements": [
        {{"requirementType": "CounterRequirement", "checkSubject": "never", "checkAmount": 1}}]}}}}}})",
                       groupEtid);
}

class AchievementJourney : public JourneyTest {
protected:
    /// The daily goals and tasks stay shut, so that only the plain achievements count and tell.
    AchievementJourney() {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        UseContent({FeatureGate("e_feature_daily_goals", false), FeatureGate("e_feature_daily_tasks", false),
                    ShutGroup(KnownETs::AchievementGroupDaily), ShutGroup(KnownETs::AchievementGroupDaily2)});
    }
    ~AchievementJourney() override { GameScreenView::ValidateWords = true; }

    static AchievementsManager& Achievements() { return *ServiceLocator::Achievements; }
    static const game::AchievementState& State(std::string_view name) {
        return AchievementsManager::GetAchievementState(Etid(name));
    }
    static int Score(std::string_view name) { return State(name).score(); }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    static int DaysOpened() { return AchievementsManager::GetAchievementState(Notice).score(); }
    /// With an achievement that counts the days the game is opened, until it has counted the first.
    void StartCountingTheDaysOpened() {
        UseContent({AchievementContent(Notice, "OpenAppNewDay", {5})});
        Start();
        WaitUntilReady();
        ASSERT_TRUE(RunUntil([] { return DaysOpened() == 1; })) << "the first day";
    }

    /// To a minute before the next midnight UTC, and a few seconds of play in it.
    static void LeaveOpenUntilAMinuteBeforeMidnight() {
        const DateTime midnight = GameTime::Now().Date().AddDays(1);
        PassTime(Seconds((midnight - GameTime::Now()).TotalSeconds()) - 1min);
        RunFor(5s);
    }

    static void WaitUntilReady() {
        ASSERT_TRUE(RunUntil([] { return Achievements().IsEnabled(); }, 10s));
    }

    /// Plays a word of the slot's length from whatever tiles there are.
    /// A joker asks for its letter.
    static void FillSlot(int slot) {
        for (int index = 0; index < GameScreen().WordSlotLength(slot); ++index) {
            const bool isJoker = GameScreen().GameLetters().at(index)->IsJoker();
            TapOn(*GameScreen().GameLetters().at(index));
            if (isJoker) {
                TapOn("jokerOverlay/panel/face/keys/e");
            }
        }
        PlaceStagedWord(slot);
    }
};

TEST_F(AchievementJourney, TheBackendMakesThemReadyAndEveryAchievementGetsItsState) {
    Start();
    WaitUntilReady();
    EXPECT_EQ(Record().achievement_states_size(), static_cast<int>(Achievements().AllAchievementEts().size()));
    EXPECT_GE(Achievements().AllAchievementEts().size(), 15u);
    EXPECT_EQ(State("e_achievement_win_matches").notif_tier_index(), -1);
    EXPECT_EQ(Achievements().GetNumClaimableAchievements(), 0);
    EXPECT_THAT(Achievements().GetActiveGroupAchievements(), IsEmpty());
}

// A game left open overnight ends a score of the day at midnight, as a start the next morning would.
TEST_F(AchievementJourney, AScoreOfTheDayEndsAtMidnightInAGameLeftOpen) {
    UseContent({AchievementContent(Notice, "CompleteMatch", {5, 10}, R"("endOfDay": {})")});
    Start();
    WaitUntilReady();
    Await(Achievements().TryScore(game::CompleteMatch, std::nullopt, 7));
    const auto score = [] { return AchievementsManager::GetAchievementState(Notice).score(); };
    ASSERT_EQ(score(), 7);

    LeaveOpenUntilAMinuteBeforeMidnight();
    EXPECT_EQ(score(), 7) << "still the day it was scored on";
    PassTime(1min);
    RunFor(5s);
    EXPECT_EQ(score(), 5) << "its day is over: back to the tier reached";
    EXPECT_TRUE(Achievements().IsAchievementTierClaimable(*Player().GetEntityTemplateById(Notice)))
        << "the tier reached stays to be claimed";
}

// A game left open into a new day counts that day as opened, once, as a start that day would have counted it.
TEST_F(AchievementJourney, AGameLeftOpenIntoANewDayCountsTheDayOpenedOnce) {
    StartCountingTheDaysOpened();
    const auto score = DaysOpened;

    const DateTime midnight = GameTime::Now().Date().AddDays(1);
    PassTime(Seconds((midnight - GameTime::Now()).TotalSeconds()) + 1min);
    RunFor(5s);
    EXPECT_EQ(score(), 2) << "the day that has begun while the game was open";
    Relaunch(1h);
    WaitUntilReady();
    RunFor(5s);
    EXPECT_EQ(score(), 2) << "a start later that day counts it no more";
}

// The day's opening is kept as it is counted: a crash a moment later, when the day itself is already saved as
// opened, does not lose the day's count.
TEST_F(AchievementJourney, ADayOpenedAMomentBeforeACrashKeepsItsCount) {
    StartCountingTheDaysOpened();
    const auto score = DaysOpened;

    const DateTime midnight = GameTime::Now().Date().AddDays(1);
    PassTime(Seconds((midnight - GameTime::Now()).TotalSeconds()) - 3s);
    SaveASecondAgo();
    ASSERT_TRUE(RunUntil([&] { return score() == 2; }, 10s)) << "the new day";
    KillAMillisecondLater();

    Start();
    WaitUntilReady();
    RunFor(5s);
    EXPECT_EQ(score(), 2);
}

// Opening the app on a new day counts once a day, in a game left open over midnight UTC as at a start.
TEST_F(AchievementJourney, AGameLeftOpenCountsEachNewDayOnceAsAStartWould) {
    UseContent({AchievementContent(Notice, "OpenAppNewDay", {5})});
    Start();
    WaitUntilReady();
    const auto score = [] { return AchievementsManager::GetAchievementState(Notice).score(); };
    ASSERT_TRUE(RunUntil([&] { return score() == 1; }, 5s)) << "the first start is on a new day";

    LeaveOpenUntilAMinuteBeforeMidnight();
    EXPECT_EQ(score(), 1) << "still the first day";
    PassTime(1min);
    RunFor(5s);
    EXPECT_EQ(score(), 2) << "the new day";
    PassTime(20h);
    RunFor(5s);
    EXPECT_EQ(score(), 2) << "once a day";
    PassTime(4h);
    RunFor(5s);
    EXPECT_EQ(score(), 3);
}

TEST_F(AchievementJourney, AReachedTierSlidesInDuringTheDuelAndItsClaimLeavesTheRest) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    UseContent({AchievementContent(Notice, "SubmitTurn", {5, 10}, R"("tierReset": true, "presentation": {
        "description": {"sheet": "Achievements", "key": "achievement_play_words_desc"},
        "icon": {"path": "UI/Achievements/Icons/Words"}})")});
    GivePlayer(R"({"achievementStates": {"200901": {"score": 11, "notifTierIndex": -1}}})");
    Start();
    WaitUntilReady();
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    FillSlot(0);

    // The card comes down from above the screen, stays, and goes back up; then the dialog closes.
    ASSERT_TRUE(RunUntil([] { return IsShowing("AchievementsNotificationDialog"); }, 10s));
    GameObject& card = WaitFor("AchievementsNotificationDialog/notifContainer");
    EXPECT_EQ(State("e_test_achievement_200901").score(), 12);
    EXPECT_EQ(State("e_test_achievement_200901").notif_tier_index(), 0);
    EXPECT_TRUE(RunUntil([&] { return card.Alpha() == 1 && card.AnchoredPosition().Y == 0; }, 2s));
    EXPECT_THAT(VisibleText(card), testing::HasSubstr("Play 5 words"));
    EXPECT_THAT(VisibleText(card), testing::HasSubstr("Achievement reached!"));
    EXPECT_TRUE(RunUntil([] { return !IsShowing("AchievementsNotificationDialog"); }, 5s));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("AchievementsNotificationDialog")) << "told once";

    const int gems = Gems();
    const auto paid = Await(Achievements().ClaimAchievementTierRewards(Notice));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->size(), 1u);
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_EQ(Score("e_test_achievement_200901"), 7);
    EXPECT_EQ(State("e_test_achievement_200901").tier_index(), 1);
    EXPECT_EQ(Achievements().GetNumClaimableAchievements(), 0);
    EXPECT_FALSE(Await(Achievements().ClaimAchievementTierRewards(Notice)));
    EXPECT_TRUE(TookError("The tier is not claimable et:e_test_achievement_200901, tier_index:1, score:7"));
    EXPECT_EQ(Gems(), gems + 10);
}

// What a match's start counts towards the achievements is kept with the start: a crash a moment after the match is
// reported started, taken up and saved, no longer loses the count, which the next opening does not make again.
TEST_F(AchievementJourney, AMatchStartedAMomentBeforeACrashKeepsItsCount) {
    UseContent({AchievementContent(Notice, "StartMatch", {5, 10})});
    const auto counted = [] { return AchievementsManager::GetAchievementState(Notice).score(); };
    Start();
    WaitUntilReady();
    const std::string id =
        Await(ServiceLocator::ZorbickGameManager->CreateMatch(/*forceBotMatch=*/true, /*isLevelMatch=*/false));
    ASSERT_FALSE(id.empty());
    SaveASecondAgo();
    WrapErrors(ServiceLocator::ZorbickGameManager->PrepareMatch(id, "lobby"));
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::game_started).empty(); }, 10s));
    ASSERT_EQ(counted(), 1) << "counted as it starts";
    KillAMillisecondLater();

    Start();
    WaitUntilReady();
    ShowDuel(id);
    EXPECT_EQ(counted(), 1);
}

// What a word counts towards the achievements is kept with its turn: a kill a moment after the turn is booked, while
// the word still lands, keeps the word's score and counts it once.
TEST_F(AchievementJourney, AWordsScoreIsKeptWithItsTurnThroughAKill) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    UseContent({AchievementContent(Notice, "SubmitTurn", {5, 10})});
    Start();
    WaitUntilReady();
    const std::string id = ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    SaveASecondAgo();
    const int booked = Record().turns_completed();
    FillSlot(0);
    ASSERT_TRUE(RunUntil([booked] { return Record().turns_completed() > booked; }));
    EXPECT_EQ(Score("e_test_achievement_200901"), 1);
    KillAMillisecondLater();

    Start();
    WaitUntilReady();
    EXPECT_EQ(GetNumTurnsForPlayer(DuelState(id), Player().Id()), 1);
    EXPECT_EQ(Score("e_test_achievement_200901"), 1);
    RunFor(5s);
    EXPECT_EQ(Score("e_test_achievement_200901"), 1) << "counted once";
}

TEST_F(AchievementJourney, OwedNoticesComeAsCardsOneAfterAnotherEachMarkedSeenFirst) {
    GivePlayer(R"({"achievementStates": {"609003": {"score": 1, "notifTierIndex": -1},
                                         "609004": {"score": 20, "notifTierIndex": -1},
                                         "609008": {"score": 3, "notifTierIndex": -1}}})");
    Start();
    WaitUntilReady();
    ShowNewBotDuel();
    AchievementsNotificationDialog::Display();
    // In the list's order, each drawn once it is marked seen.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Play 20 words", "e_achievement_play_words"},
        {"Swap letters 3 times", "e_achievement_swaps"},
        {"Earn the Zorbick bonus in 1 match", "e_achievement_zorbick_bonus"}};
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (const Ref<GameObject> card = Find("AchievementsNotificationDialog/notifContainer");
                card && card->Alpha() > 0) {
                for (const auto& [text, name] : expected) {
                    if (VisibleText(*card).find(text) != std::string::npos &&
                        std::ranges::find(shown, text) == shown.end()) {
                        shown.push_back(text);
                        EXPECT_EQ(State(name).notif_tier_index(), 0) << name;
                    }
                }
            }
            return !IsShowing("AchievementsNotificationDialog");
        },
        15s));
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Play 20 words", "Swap letters 3 times", "Earn the Zorbick bonus in 1 match"}));
    EXPECT_FALSE(AchievementsNotificationDialog::ShouldDisplay());
}

// A notice is kept as seen before it is reported: a crash as its card slides in owes it no more.
TEST_F(AchievementJourney, ANoticeShownAMomentBeforeACrashIsNotOwedAgain) {
    GivePlayer(R"({"achievementStates": {"609004": {"score": 20, "notifTierIndex": -1}}})");
    Start();
    WaitUntilReady();
    ShowNewBotDuel();
    SaveASecondAgo();
    AchievementsNotificationDialog::Display();
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::achievements_communication).empty(); }, 5s));
    KillAMillisecondLater();

    Start();
    WaitUntilReady();
    EXPECT_EQ(State("e_achievement_play_words").notif_tier_index(), 0);
    EXPECT_FALSE(AchievementsNotificationDialog::ShouldDisplay());
}

TEST_F(AchievementJourney, BeforeTheirLessonsTheNoticeIsMarkedSeenButNotShown) {
    SetVariant("unlock_features_after_ftue", 1);
    GivePlayer(R"({"achievementStates": {"609003": {"score": 1, "notifTierIndex": -1},
                                         "609004": {"score": 20, "notifTierIndex": -1}}})");
    Start();
    // The lobby's lesson of the awards is still to come.
    Record().mutable_flags()->erase(fmt::format("UXScript_{}", KnownETs::FtueAchievementsLobby));
    WaitUntilReady();
    ShowNewBotDuel();
    ASSERT_TRUE(AchievementsNotificationDialog::ShouldDisplay());
    AchievementsNotificationDialog::Display();
    EXPECT_TRUE(RunUntil([] { return !IsShowing("AchievementsNotificationDialog"); }, 1s));
    EXPECT_EQ(State("e_achievement_play_words").notif_tier_index(), 0) << "the first in the list";
    EXPECT_EQ(State("e_achievement_zorbick_bonus").notif_tier_index(), -1) << "still owed";
    EXPECT_TRUE(AchievementsNotificationDialog::ShouldDisplay());
}

TEST_F(AchievementJourney, ADuelCountsItsWordsPointsSquaresSwapAndEnd) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    Start();
    WaitUntilReady();
    (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 0;
    const std::string id = ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    TapOn("swapButton");
    TapOn("swapButton");
    ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    for (int slot = 0; slot < 5 && WaitForOpenTurn(); ++slot) {
        FillSlot(slot);
    }
    EXPECT_FALSE(WaitForOpenTurn());

    const game::MatchGameState state = DuelState(id);
    const int64_t me = Player().Id();
    int points = 0;
    int squares = 0;
    int longWords = 0;
    for (const game::MatchGameStateTurn& turn : state.turns()) {
        if (turn.player_id() != me || turn.skipped_turn()) {
            continue;
        }
        points += turn.score();
        const int length = static_cast<int>(turn.word().size());
        longWords += length >= 6 ? 1 : 0;
        const auto modifiers = GetUsedSlotModifiers(state, turn.word_slot_index(), RequireMyPlayer(state));
        for (int index = 0; index < length && index < std::ssize(modifiers); ++index) {
            squares += modifiers[index] != SlotModifier::None ? 1 : 0;
        }
    }
    const bool won = GetWinningPlayer(state) == me;
    EXPECT_EQ(Score("e_achievement_play_words"), 5);
    // The Zorbick bonus counts among the points of the turn that earned it.
    EXPECT_EQ(Score("e_achievement_score_points"), points + GetZorbickBonusAmount(state));
    EXPECT_EQ(Score("e_achievement_bonus_squares"), squares);
    EXPECT_GT(squares, 0);
    EXPECT_EQ(Score("e_achievement_long_words"), longWords);
    EXPECT_EQ(Score("e_achievement_swaps"), 1);
    EXPECT_TRUE(RunUntil([] { return Score("e_achievement_finish_matches") == 1; }, 10s));
    EXPECT_EQ(Score("e_achievement_zorbick_bonus"), 1);
    EXPECT_EQ(Score("e_achievement_win_matches"), won ? 1 : 0);
    EXPECT_EQ(Score("e_achievement_daily_challenge"), 0);
}

// A booster bought before the first word is a bonus square like the board's own.
TEST_F(AchievementJourney, AWordOnABoughtBoosterCountsItAmongItsBonusSquares) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    UseContent({FeatureGate("e_feature_extra_booster", true)});
    SetVariant("extra_booster_variant", 1);
    Start();
    WaitUntilReady();
    GivePlayer(R"({"wallet": {"92653": 70}})");
    const std::string id = ShowNewBotDuel();
    const Task<> offer = GameScreen().ShowExtraBoosterSelection();
    TapOn("tripleLetter/toggle");
    TapOn("doubleWord/toggle");
    TapOn("ExtraBoosterMatchOverlay/playButton");
    Await(offer);
    const game::MatchGameState bought = DuelState(id);
    ASSERT_EQ(RequireMyPlayer(bought).extra_booster_data().boosters_size(), 2);
    const int slot = RequireMyPlayer(bought).extra_booster_data().boosters(0).word_slot_index();
    ASSERT_TRUE(WaitForOpenTurn());

    FillSlot(slot);
    ASSERT_TRUE(RunUntil([&id] { return DuelState(id).turns_size() > 0; }));
    const game::MatchGameState played = DuelState(id);
    int boardSquares = 0;
    for (const int modifier : played.board_state().word_slots(slot).letter_slots()) {
        boardSquares += modifier != SlotModifier::None ? 1 : 0;
    }
    int squares = 0;
    for (const LetterSlotModifier modifier : GetUsedSlotModifiers(played, slot, RequireMyPlayer(played))) {
        squares += modifier != SlotModifier::None ? 1 : 0;
    }
    ASSERT_GT(squares, boardSquares);
    EXPECT_TRUE(RunUntil([&squares] { return Score("e_achievement_bonus_squares") == squares; }, 5s))
        << Score("e_achievement_bonus_squares") << " of " << squares << ", " << boardSquares << " of the board";
}

TEST_F(AchievementJourney, ADailyChallengeCountsOnceAndItsWordsAreNoMatchWords) {
    // The day's letters spell, slot by slot, "roads", "grand", "organ", "organs" and "dragons".
    AddAsset("ZorbickWordLists/dailyChallengeLettersV2.txt", "asorngd,dragons,organs,roads,grand,organ\n");
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
        "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})"});
    Start();
    WaitUntilReady();
    TapOn("DailyChallengeCard");
    const auto isTurnOpen = [] {
        return GameScreenView::Active() && GameScreen().IsLetterAreaActive() && GameScreen().IsIdle();
    };
    ASSERT_TRUE(RunUntil(isTurnOpen, 10s));
    RunFor(1.2s);
    if (IsShowing("DailyChallengeHelpDialog")) {
        TapOn("DailyChallengeHelpDialog/okButton");
        RunFor(0.5s);
    }
    int slot = 0;
    for (const char* word : {"roads", "grand", "organ", "organs"}) {
        StageWord(word);
        PlaceStagedWord(slot++);
        ASSERT_TRUE(RunUntil(isTurnOpen, 10s));
    }
    StageWord("dragons");
    PlaceStagedWord(4);
    WaitFor("DailyChallengeCompleteOverlay/collectButton");

    EXPECT_EQ(Record().daily_challenge_state().streak(), 1);
    EXPECT_EQ(Score("e_achievement_daily_challenge"), 1);
    EXPECT_EQ(Score("e_achievement_play_words"), 0);
    EXPECT_EQ(Score("e_achievement_score_points"), 0);
    EXPECT_EQ(Score("e_achievement_finish_matches"), 0);
}

/// The button of the row that shows the achievement.
GameObject& RowButton(std::string_view achievementName, std::string_view label) {
    for (const Ref<GameObject>& button : FindAll("DebugAchievementsDialog/DeveloperSettingsButton")) {
        const Ref<ToolRowView> row = button->GetComponentInParent<ToolRowView>();
        if (button->Name() == label && row && VisibleText(*row).starts_with(achievementName)) {
            return *button;
        }
    }
    throw std::runtime_error(fmt::format("No {} button for {}", label, achievementName));
}

TEST_F(AchievementJourney, TheDeveloperDialogScoresByTheRequirementsAndClaims) {
    UseDeveloperBuild();
    // The list shows only this one, the others being no achievements.
    std::vector<std::string> templates;
    // Held here: a range-for would let go of the content before walking the templates it owns.
    const std::shared_ptr<EntityTemplateManager> content = TestContent::Real();
    for (const game::EntityTemplate* et : content->GetEntityTemplatesByTag(game::EntityTag::Achievement)) {
        templates.push_back(fmt::format(R"({{"entityTemplateId": {}, "tags": []}})", et->entity_template_id()));
    }
    UseContent(templates);
    UseContent({AchievementContent(Notice, R"({"type": "Swap", "allRequirements": [{"type": "IntValue",
                    "useValueAsScore": true, "intReq": {"value": 3, "checkType": "GreaterThan"}}]})",
                                   {4, 10}, R"("tierReset": true)")});
    Start();
    WaitUntilReady();
    Input::FiveFingerTouch.Raise();
    WaitFor("DeveloperSettingsDialog");
    RunFor(0.5s);
    const auto tools = FindAll("DeveloperSettingsDialog/DeveloperSettingsButton");
    const auto found = std::ranges::find_if(tools, [](const auto& each) { return each->Name() == "Achievements"; });
    ASSERT_NE(found, tools.end());
    const auto scroller = (*found)->GetComponentInParent<ScrollView>();
    scroller->SetScrollPosition(scroller->ScrollPosition() - (*found)->WorldPosition().Y);
    TapOn(**found);
    WaitFor("DebugAchievementsDialog");
    RunFor(0.5s);
    EXPECT_THAT(VisibleText(WaitFor("DebugAchievementsDialog")), testing::HasSubstr("Is Achievements Unlocked: True"));

    const int gems = Gems();
    TapOn(RowButton("e_test_achievement_200901", "Score"));
    RunFor(0.5s);
    EXPECT_EQ(Score("e_test_achievement_200901"), 4) << "scored with 4, which is more than 3";
    EXPECT_THAT(VisibleText(WaitFor("DebugAchievementsDialog")), testing::HasSubstr("Claimable: True"));
    TapOn(RowButton("e_test_achievement_200901", "Claim"));
    RunFor(0.5s);
    EXPECT_EQ(Score("e_test_achievement_200901"), 0);
    EXPECT_EQ(State("e_test_achievement_200901").tier_index(), 1);
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_THAT(VisibleText(WaitFor("DebugAchievementsDialog")), testing::HasSubstr("Score: 0   Tier Index: 1"));
}

class AchievementQuibboJourney : public QuibboJourney {
protected:
    AchievementQuibboJourney() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }
};

TEST_F(AchievementQuibboJourney, AFinishedBoardCountsOnce) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    OpenBoard();
    Guess("apple");
    const auto score = [] { return AchievementsManager::GetAchievementState(Etid("e_achievement_quibbo")).score(); };
    WaitFor("ChestOverlayDialog");
    EXPECT_EQ(score(), 1);
    ASSERT_TRUE(RunUntil([] {
        TapAt({0, -800});
        return !IsShowing("ChestOverlayDialog");
    }));
    TapOn("homeButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("QuibboGameScreen"); }, 5s));
    EXPECT_EQ(AchievementsManager::GetAchievementState(Etid("e_achievement_play_words")).score(), 0);
    OpenBoard();
    RunFor(2s);
    EXPECT_EQ(score(), 1) << "a finished board is only looked at";
}

// What a solved word counts towards the achievements is saved with the word's end: a kill as its chest shows keeps the
// count, which the finished board, looked at again, never brings back.
TEST_F(AchievementQuibboJourney, ASolvedWordKilledAsItsChestShowsKeepsItsCount) {
    Start();
    // Past the first tier and short of the next, so that no notice of a tier reached saves the count by itself.
    GivePlayer(fmt::format(R"({{"achievementStates": {{"{}": {{"score": 1, "tierIndex": 1, "notifTierIndex": 0}}}}}})",
                           Etid("e_achievement_quibbo")));
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    const auto score = [] { return AchievementsManager::GetAchievementState(Etid("e_achievement_quibbo")).score(); };
    OpenBoard();
    SaveASecondAgo();
    Guess("apple");
    WaitFor("ChestOverlayDialog");
    ASSERT_EQ(score(), 2);
    KillAMillisecondLater();

    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Achievements->IsEnabled(); }, 10s));
    EXPECT_EQ(score(), 2);
    OpenBoard();
    RunFor(2s);
    EXPECT_EQ(score(), 2) << "counted once";
}

} // namespace
} // namespace glimmer::test
