#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Culture.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/ads/DesktopAdMediation.h"
#include "services/account/UserAccountManager.h"
#include "services/matches/Match.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/SecondPlayer.h"
#include "support/game/Spoken.h"
#include "support/game/Videos.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/game/board/GameLetter.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/matchend/NotMyTurnOverlay.h"
#include "ui/matchend/NotMyTurnOverlayCellView.h"
#include "ui/winstreak/WinStreakLadderDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

class MatchEndJourney : public JourneyTest {
protected:
    MatchEndJourney() { KeepFeaturesOff(); }

    static MatchEndOverlay& Overlay() { return AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay"); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    /// The second win of a streak whose first rung was paid, with the ladder unlocked: the shipped ladder gives 5 gems
    /// at 2.
    void StartOnTheSecondRung() {
        UseContent({FeatureGate("e_feature_win_streak_ladder", true)});
        GivePlayer(R"({"playerStats": {"currentWinStreak": 2, "gamesWon": 2}, "winStreakLadder": {"paidThrough": 1}})");
        Start();
        SkipFirstTimeMatches();
    }

    /// Concedes a new duel after a streak of four, whose rungs were paid, and shows the result.
    MatchPtr LoseAStreak() {
        GivePlayer(R"({"playerStats": {"currentWinStreak": 4, "gamesWon": 4}, "winStreakLadder": {"paidThrough": 4}})");
        const std::string id = StartBotDuel();
        PlayMyTurns(id);
        WaitForMyTurn(id);
        const MatchPtr match = Duel(id);
        Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(match, false, false));
        Overlay().Display(match, std::nullopt);
        return match;
    }

    /// Plays a new duel against a bot to my turn, where the bot gives up. Gives its id.
    static std::string PlayDuelThatTheBotGivesUp() {
        const std::string id = StartBotDuel();
        PlayMyTurns(id);
        WaitForMyTurn(id);
        const MatchPtr match = Duel(id);
        EXPECT_TRUE(match->IsInProgress() && match->IsLocalPlayersTurn());
        match->Conceded = true;
        match->ConcededBy = match->OpponentId();
        return id;
    }
    /// The match that the game screen shows, or empty.
    static std::string OpenedMatch() {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        return screen && screen->CurrentMatch() ? screen->CurrentMatch()->UniqueId : std::string();
    }

    /// Two other duels wait on me, and an event's duel; a duel that the bot gave up on my turn shows its result. Gives
    /// the duel that has waited longest. The overlay follows the service's list of matches, so each is as the service
    /// holds it: the bots answered in the two duels an hour apart, and the event's duel has had a turn that told the
    /// service its event.
    std::string EndADuelWhileOthersWait() {
        SkipFirstTimeMatches();
        const std::string waitedLongest = StartBotDuel();
        PlayMyTurn(waitedLongest);
        WaitForMyTurn(waitedLongest);
        PassTime(1h);
        const std::string waitedLess = StartBotDuel();
        PlayMyTurn(waitedLess);
        WaitForMyTurn(waitedLess);
        const std::string eventDuel = StartBotDuel();
        Duel(eventDuel)->DeserializedGameState->set_high_score_event_id(7);
        PlayMyTurn(eventDuel);
        WaitForMyTurn(eventDuel);
        const std::string ended = PlayDuelThatTheBotGivesUp();
        EXPECT_TRUE(Duel(eventDuel)->IsLocalPlayersTurn());
        EXPECT_EQ(DuelState(eventDuel).high_score_event_id(), 7);
        EXPECT_LT(Duel(waitedLongest)->LastMoveOn, Duel(waitedLess)->LastMoveOn);
        Overlay().Display(Duel(ended), std::nullopt);
        return waitedLongest;
    }
};

TEST_F(MatchEndJourney, FromTheLastTurnThroughTheRewardsAndALevelUpToARematch) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    Start();
    SkipFirstTimeMatches();
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "test"}));
    const std::string id = ShowNewBotDuel();
    PlayDuelByTaps();
    EXPECT_EQ(TextOf("MatchEndOverlay/me/scoreLabel"), std::to_string(RequireMyPlayer(DuelState(id)).score()));

    // Each button is tapped twice, as an impatient finger does.
    DoubleTapOn("MatchEndOverlay/collectButton");
    DoubleTapOn("LevelUpDialog/collectButton");
    RunFor(3s);
    EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp());
    EXPECT_EQ(TextOf("MatchEndOverlay/currencyLabel"), std::to_string(Player().GetCoins(GameTime::Now())));

    DoubleTapOn("rematchButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("MatchEndOverlay"); }));
    EXPECT_TRUE(WaitForOpenTurn());
    const auto rematches = ServiceLocator::Matches->MatchesWhere(&Match::IsInProgress);
    ASSERT_EQ(rematches.size(), 1u);
    EXPECT_EQ(rematches[0]->OpponentId(), Duel(id)->OpponentId());
}

// A level is acknowledged and kept before it is reported: a crash a moment after its dialog closes neither offers the
// level and its rewards again nor reports it a second time.
TEST_F(MatchEndJourney, ALevelCollectedAMomentBeforeACrashIsKeptAndReportedOnce) {
    Start();
    SkipFirstTimeMatches();
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Xp, .Amount = 150, .Source = "test"}));
    const std::optional<int> levels = LevelUpDialog::HasUnseenLevelUp();
    ASSERT_TRUE(levels);
    const Task<bool> shown = LevelUpDialog::Display(*levels);
    SaveASecondAgo();
    const int coins = Player().GetCoins(GameTime::Now());
    TapOn("LevelUpDialog/collectButton");
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::xp_level_reached).empty(); }));
    const int paid = Player().GetCoins(GameTime::Now());
    ASSERT_GT(paid, coins);
    KillAMillisecondLater();

    Start();
    EXPECT_FALSE(LevelUpDialog::HasUnseenLevelUp());
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), paid);
    EXPECT_THAT(_stats.Of(StatsAction::xp_level_reached), testing::SizeIs(1));
}

// What the stage said of a word goes with the match: neither the board that the result leads to nor the next match's
// empty stage, under its round's banner, says it.
class MatchEndLanguageJourney : public InEachLanguage<MatchEndJourney> {};

TEST_P(MatchEndLanguageJourney, TheNextMatchsStageStartsWithoutWhatTheLastOneSaidOfAWord) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps(); // A duel given up before a turn leaves for the lobby.
    ASSERT_TRUE(WaitForOpenTurn());
    StageWord(TilesOnScreen());
    RunFor(1s);
    ASSERT_EQ(VisibleText(WaitFor("verdictPill")), Loc::alize("board_verdict_not_a_word") + "\n");
    Look("stage-not-a-word");

    TapOn("GameScreenView/settingsButton");
    TapOn("GameSettingsOverlay/resignButton");
    TapOn("ConfirmDialog/confirmButton");
    TapOn("MatchEndOverlay/viewBoardButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("verdictPill")) << "on the finished board";

    ShowNewBotDuel();
    RunFor(0.5s);
    EXPECT_FALSE(IsShowing("verdictPill")) << "under the next match's banner";
    Look("stage-next-match-banner");
    EXPECT_TRUE(WaitForOpenTurn());
    EXPECT_FALSE(IsShowing("verdictPill")) << "on the next match's stage";
    Look("stage-next-match");
}

// The league's points on the result are figures as the language writes them, a game's points past ten thousand among
// them.
TEST_P(MatchEndLanguageJourney, TheLeaguePointsAreWrittenAsTheLanguageGroupsFigures) {
    UseContent({R"({"entityTemplateId": "e_feature_leagues", "components": {"feature": {"requirements": null}}})",
                FeatureGate("e_feature_win_streak_ladder", false)});
    SetVariant("league_point_cups", 1);
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    ASSERT_TRUE(match->DeserializedGameState);
    GetPlayer(*match->DeserializedGameState, GameState::Player->Id())->set_score(12340);
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    Overlay().Display(match, game::ResolvedMatchCommandResult());

    EXPECT_EQ(TextOf("leagueGamePointsLabel"), FormatGrouped(12340));
    EXPECT_EQ(TextOf("leagueTotalPointsLabel"), FormatGrouped(12340 + 150));
    EXPECT_THAT(TextOf("leagueTotalPointsLabel"), testing::Not(testing::HasSubstr("12490")));
    RunFor(2s);
    Look("match-end-league-points");
}

// A streak of four lost on its board, as the player gives up: the offer to keep it that the rematch brings up over the
// duel's end, for the video that is ready by then or, where the video is not offered, for the gems that it costs.
class KeepStreakLanguageJourney : public MatchEndLanguageJourney {
protected:
    void OfferOverTheDuelsEnd(bool video) {
        UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_keep_streak_rv", video),
                    FeatureGate("e_feature_win_streak_ladder", false)});
        GivePlayer(R"({"playerStats": {"currentWinStreak": 4, "gamesWon": 4}, "winStreakLadder": {"paidThrough": 4}})");
        Start();
        SkipFirstTimeMatches();
        ShowNewBotDuel();
        ASSERT_TRUE(WaitForOpenTurn());
        PlayTurnByTaps();
        ASSERT_TRUE(WaitForOpenTurn());
        TapOn("GameScreenView/settingsButton");
        TapOn("GameSettingsOverlay/resignButton");
        TapOn("ConfirmDialog/confirmButton");
        WaitFor("MatchEndOverlay/rematchButton");
        RunFor(1s);
        Look("lost-streak-duel-end");
        TapOn("MatchEndOverlay/rematchButton");
        WaitFor(video ? "KeepStreakDialog/ready" : "KeepStreakDialog/buyButton");
        RunFor(1s);
        const std::string moment = video ? "keep-streak-offer-video" : "keep-streak-offer-gems";
        Look(moment);
        ExpectRoomy(WaitFor("KeepStreakDialog"), moment);
        EXPECT_EQ(Record().player_stats().current_win_streak(), 0);
    }
};

TEST_P(KeepStreakLanguageJourney, TheOfferOfAVideoToKeepALostStreakOverTheDuelsEnd) {
    OfferOverTheDuelsEnd(true);
}

TEST_P(KeepStreakLanguageJourney, TheOfferOfGemsToKeepALostStreakOverTheDuelsEnd) {
    OfferOverTheDuelsEnd(false);
    EXPECT_THAT(VisibleText(WaitFor("KeepStreakDialog/buyButton")),
                testing::HasSubstr(FormatGrouped(Player().GetKeepWinStreakCoinCost(4).CoinCost)));
}

INSTANTIATE_TEST_SUITE_P(Languages, KeepStreakLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

INSTANTIATE_TEST_SUITE_P(Languages, MatchEndLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

// The gem counter above the result holds what the player had before the duel until its gems fly in, and counts up from
// there: it never shows the rewards early and then steps back.
TEST_F(MatchEndJourney, TheGemCounterCountsTheDuelsGemsOnlyAsTheyFlyInAndNeverStepsBack) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    Start();
    ShowNewBotDuel();
    const int before = Player().GetCoins(GameTime::Now());
    PlayDuelByTaps();
    const int after = Player().GetCoins(GameTime::Now());
    ASSERT_GT(after, before) << "the duel pays gems";

    std::vector<int> shown;
    const auto note = [&shown] {
        if (const Ref<GameObject> label = Find("MatchEndOverlay/currencyLabel"); label && label->ActiveInHierarchy()) {
            std::string digits = label->GetComponent<TextLabel>()->Text();
            std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
            if (const int amount = std::stoi(digits); shown.empty() || shown.back() != amount) {
                shown.push_back(amount);
            }
        }
    };
    ASSERT_TRUE(RunUntil([&] {
        note();
        const Ref<GameObject> collect = Find("MatchEndOverlay/collectButton");
        return collect && CanTouch(*collect);
    }));
    TapOn("MatchEndOverlay/collectButton");
    (void)RunUntil(
        [&] {
            note();
            return false;
        },
        4s);

    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), before) << "the counter starts from what the player had";
    EXPECT_EQ(shown.back(), after);
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << testing::PrintToString(shown);
}

// The play button offers the next of my other duels that wait on me, counted on its badge, and opens the one that has
// waited longest. Neither the duel just ended, though the service still lists it as running, nor an event's duel
// counts.
TEST_F(MatchEndJourney, TheNextGameIsTheDuelOnMyTurnThatHasWaitedLongest) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    Start();
    const std::string waitedLongest = EndADuelWhileOthersWait();

    ASSERT_TRUE(RunUntil([] { return CanTouch(WaitFor("MatchEndOverlay/nextGameButton")); }));
    EXPECT_FALSE(IsShowing("MatchEndOverlay/newGameButton"));
    EXPECT_EQ(TextOf("MatchEndOverlay/nextGameBadgeLabel"), "2");
    DoubleTapOn("MatchEndOverlay/nextGameButton");
    EXPECT_TRUE(RunUntil([] { return !OpenedMatch().empty(); }, 10s));
    EXPECT_EQ(OpenedMatch(), waitedLongest);
}

// A bot that answers in another duel while the result shows brings that duel to the play button, as it does to the
// lobby's list.
TEST_F(MatchEndJourney, ADuelThatComesToMyTurnWhileTheResultShowsIsTheNextGame) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    Start();
    SkipFirstTimeMatches();
    const std::string ended = PlayDuelThatTheBotGivesUp();
    const std::string answered = StartBotDuel();
    PlayMyTurns(answered);
    ASSERT_FALSE(Duel(answered)->IsLocalPlayersTurn());
    Overlay().Display(Duel(ended), std::nullopt);
    ASSERT_TRUE(RunUntil([] { return CanTouch(WaitFor("MatchEndOverlay/newGameButton")); }));

    WaitForMyTurn(answered);
    ASSERT_TRUE(Duel(answered)->IsLocalPlayersTurn());
    ASSERT_TRUE(RunUntil([] { return CanTouch(WaitFor("MatchEndOverlay/nextGameButton")); }));
    EXPECT_FALSE(IsShowing("MatchEndOverlay/newGameButton"));
    EXPECT_EQ(TextOf("MatchEndOverlay/nextGameBadgeLabel"), "1");
    DoubleTapOn("MatchEndOverlay/nextGameButton");
    EXPECT_TRUE(RunUntil([&] { return OpenedMatch() == answered; }, 10s));
}

// A bot that leads and then gives up, or lets its time run out, loses the duel: the player's statistics book the win
// that the end screen shows, whatever the scores.
TEST_F(MatchEndJourney, ABotThatLeadsAndGivesUpLosesTheDuelInThePlayersStatisticsToo) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    GivePlayer(R"({"playerStats": {"currentWinStreak": 2, "gamesWon": 2}})");
    Start();
    SkipFirstTimeMatches();
    for (const bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut ? "timed out" : "resigned");
        const MatchPtr match = Duel(PlayDuelThatTheBotGivesUp());
        match->TimedOut = timedOut;
        game::MatchGameState& state = *match->DeserializedGameState;
        GetPlayer(state, match->OpponentId())->set_score(RequireMyPlayer(state).score() + 50);
        const auto rewards = Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(match));
        MatchEndOverlay& overlay = Overlay();
        overlay.Display(match, rewards);
        EXPECT_TRUE(overlay.Won());
    }
    const game::PlayerStatistics& stats = Record().player_stats();
    EXPECT_EQ(stats.current_win_streak(), 4);
    EXPECT_EQ(stats.games_won(), 4);
    EXPECT_EQ(stats.games_lost(), 0);
}

// A board of its own prices the letters of its rounds: the best word's tiles show what they counted on it.
TEST_F(MatchEndJourney, TheBestWordsTilesShowThePointsOfTheMatchsBoard) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false),
                R"({"entityTemplateId": 900101, "components": {"zorbickBoard": {"letterStageCount": 7,
                    "turnLetterMultiplier": {"1": 10, "2": 20, "3": 30, "4": 40, "5": 50},
                    "defaultBoardConfig": {"wordLengths": [3, 4, 5, 6, 7]}}}})"});
    Start();
    SkipFirstTimeMatches();
    const MatchPtr match = Duel(PlayDuelThatTheBotGivesUp());
    const auto tilePoints = [] {
        std::vector<int> points;
        for (const Ref<GameLetter>& tile :
             WaitFor("MatchEndOverlay/bestWordLetters").GetComponentsInChildren<GameLetter>()) {
            if (tile->ActiveInHierarchy()) {
                points.push_back(tile->Points());
            }
        }
        return points;
    };
    MatchEndOverlay& overlay = Overlay();
    overlay.Display(match, std::nullopt);
    const std::vector<int> onTheDefaultBoard = tilePoints();
    ASSERT_FALSE(onTheDefaultBoard.empty());

    match->DeserializedGameState->set_board_etid(900101);
    ASSERT_EQ(match->CurrentGameState()->board_etid(), 900101);
    overlay.Display(match, std::nullopt);
    std::vector<int> expected = onTheDefaultBoard;
    std::ranges::for_each(expected, [](int& points) { points *= 10; });
    EXPECT_EQ(tilePoints(), expected) << "ten times the default board's prices in every round";
}

// Where the lobby leads through levels, the play button always starts a new game, whatever waits.
TEST_F(MatchEndJourney, WithLevelMatchesThePlayButtonOffersANewGame) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false), FeatureGate("e_feature_keep_streak", false)});
    SetVariant("lobby_variant_level_matches", 1);
    Start();
    EndADuelWhileOthersWait();

    ASSERT_TRUE(RunUntil([] { return CanTouch(WaitFor("MatchEndOverlay/newGameButton")); }));
    EXPECT_FALSE(IsShowing("MatchEndOverlay/nextGameButton"));
}

TEST_F(MatchEndJourney, LeaguePointsJoinTheRewards) {
    UseContent({R"({"entityTemplateId": "e_feature_leagues", "components": {"feature": {"requirements": null}}})",
                FeatureGate("e_feature_win_streak_ladder", false)});
    SetVariant("league_point_cups", 1);
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    Overlay().Display(match, game::ResolvedMatchCommandResult());

    const std::string total = std::to_string(RequireMyPlayer(DuelState(id)).score() + 150);
    EXPECT_EQ(TextOf("leagueTotalPointsLabel"), total);
    EXPECT_EQ(TextOf("rewardItems/amountText"), "×" + total);
    TapOn("collectButton");
    // The league's board follows the collected points, when the player has one.
    ASSERT_TRUE(RunUntil([] { return IsShowing("leaguesContinueButton") || IsShowing("rematchButton"); }));
    if (IsShowing("leaguesContinueButton")) {
        TapOn("leaguesContinueButton");
    }
    WaitFor("rematchButton");
}

TEST_F(MatchEndJourney, ABrokenStreakIsOfferedAndARefusedRematchLeavesTheButtonsAlive) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_win_streak_ladder", false)});
    Start();
    SkipFirstTimeMatches();
    LoseAStreak();
    EXPECT_EQ(TextOf("headerLoseLabel"), "You gave up this duel.");

    Backend().InjectFault("MatchAction=", backend::Fault::Refuse);
    TapOn("rematchButton");
    TapOn("KeepStreakDialog/buyButton");
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(TookError("Failed"));

    TapOn("viewBoardButton");
    EXPECT_FALSE(IsShowing("MatchEndOverlay"));
}

// A draw leaves a streak that an earlier loss broke as it was, so its end still offers to keep it.
TEST_F(MatchEndJourney, ADrawAfterABrokenStreakOffersToKeepIt) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_win_streak_ladder", false)});
    Start();
    SkipFirstTimeMatches();
    GivePlayer(R"({"playerStats": {"currentWinStreak": 0, "prevWinStreak": 4, "gamesWon": 4}})");
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    game::MatchGameState& state = *match->DeserializedGameState;
    for (game::MatchGamePlayer& player : *state.mutable_players()) {
        player.set_score(100);
    }
    Overlay().Display(match, std::nullopt);
    TapOn("rematchButton");
    TapOn("KeepStreakDialog/buyButton");
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
}

// A streak bought back is kept before the offer reports it accepted: a crash a moment later neither takes the streak
// back while the offer said it was kept nor leaves it to be bought again.
TEST_F(MatchEndJourney, AStreakBoughtBackAMomentBeforeACrashIsKept) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_win_streak_ladder", false)});
    Start();
    SkipFirstTimeMatches();
    LoseAStreak();
    Backend().InjectFault("MatchAction=", backend::Fault::Refuse);
    TapOn("rematchButton");
    SaveASecondAgo();
    const int coins = Player().GetCoins(GameTime::Now());
    TapOn("KeepStreakDialog/buyButton");
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::view_pay_to_keep_streak).empty(); }));
    KillAMillisecondLater();

    ClearFaults();
    Start();
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), coins - Player().GetKeepWinStreakCoinCost(4).CoinCost);
}

// A ticket spent in place of the video is named on the button that spends it.
TEST_F(MatchEndJourney, AStreakKeptWithATicketSaysOnItsButtonThatItSpendsOne) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_keep_streak_rv", true),
                FeatureGate("e_feature_skip_its", true), FeatureGate("e_feature_win_streak_ladder", false)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 2}})");
    Start();
    SkipFirstTimeMatches();
    RunFor(16s);
    LoseAStreak();
    TapOn("rematchButton");
    EXPECT_THAT(VisibleText(WaitFor("KeepStreakDialog/ready")), testing::HasSubstr("Use 1 Skip-It"));
    TapOn("KeepStreakDialog/ready");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("KeepStreakDialog"); }));
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()), 1);
}

// The offer follows the videos while it shows: a video that loads after the offer came up is offered in place of the
// gems and keeps the streak for nothing, where the offer kept asking for gems until it was opened again.
TEST_F(MatchEndJourney, TheKeepStreakOfferOffersAVideoThatLoadsWhileItShows) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_keep_streak_rv", true),
                FeatureGate("e_feature_win_streak_ladder", false)});
    Start();
    SkipFirstTimeMatches();
    LoseAStreak();
    TapOn("rematchButton");
    WaitFor("KeepStreakDialog/buyButton");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    EXPECT_FALSE(IsShowing("KeepStreakDialog/ready"));

    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("KeepStreakDialog/buyButton"));
    const int coins = Player().GetCoins(GameTime::Now());
    TapOn("KeepStreakDialog/ready");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("KeepStreakDialog"); }));
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), coins);
}

// A phone's video may pay a moment after its screen has gone: a back key pressed as the game comes back leaves the
// offer up until the video has kept the streak, and the offer then reports it accepted, where it closed under the video
// and reported the streak declined while the video went on to keep it.
TEST_F(MatchEndJourney, ABackKeyAsTheKeepStreakVideoEndsWaitsForTheStreakThatItKeeps) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_keep_streak_rv", true),
                FeatureGate("e_feature_win_streak_ladder", false)});
    Start();
    SkipFirstTimeMatches();
    UseTheMediationsAds();
    StandIn<DesktopAdMediation>().ShowsPlaceholders = false;
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    LoseAStreak();
    TapOn("rematchButton");
    TapOn("KeepStreakDialog/ready");
    EndTheVideoPressingBackAsItPays();

    ASSERT_TRUE(RunUntil([] { return !IsShowing("KeepStreakDialog"); }));
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
    ASSERT_THAT(_stats.Of(StatsAction::view_pay_to_keep_streak), testing::SizeIs(1));
    EXPECT_EQ(_stats.Of(StatsAction::view_pay_to_keep_streak)[0].at(StatsProp::accepted), StatValue(true));
    EXPECT_TRUE(TookError("Rewarded video closed"));
    EXPECT_TRUE(TookError("Rewarded video completed"));
}

// A streak kept in place of a video is saved as it is kept: a crash a moment later finds it kept and the ticket spent.
TEST_F(MatchEndJourney, AStreakKeptForAVideoOutlivesACrashAMomentAfterIt) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_keep_streak_rv", true),
                FeatureGate("e_feature_skip_its", true), FeatureGate("e_feature_win_streak_ladder", false)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 2}})");
    Start();
    SkipFirstTimeMatches();
    RunFor(16s);
    LoseAStreak();
    TapOn("rematchButton");
    WaitFor("KeepStreakDialog/ready");
    SaveASecondAgo();
    TapOn("KeepStreakDialog/ready");
    ASSERT_TRUE(RunUntil([] { return Record().player_stats().current_win_streak() == 4; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()), 1);
}

TEST_F(MatchEndJourney, TheLadderFollowsALossButNotADraw) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", true)});
    Start();
    SkipFirstTimeMatches();
    LoseAStreak();
    WaitFor("WinStreakLadderDialog/keepStreakButton");
    PressBack();
    FindView<MatchEndOverlay>()->Hide();

    // Nobody has moved, so the scores are level and there is no best word.
    Overlay().Display(Duel(StartBotDuel()), std::nullopt);
    WaitFor("rematchButton");
    EXPECT_FALSE(IsShowing("WinStreakLadderDialog"));
    EXPECT_FALSE(IsShowing("bestWordContainer"));
}

// The ladder's streak kept for gems is saved as it is kept: a crash a moment after the bird's jump finds it kept and
// the gems spent.
TEST_F(MatchEndJourney, AStreakKeptOnTheLadderOutlivesACrashAMomentAfterIt) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", true)});
    Start();
    SkipFirstTimeMatches();
    LoseAStreak();
    const auto gems = [] { return Player().GetCoins(GameTime::Now()); };
    WaitFor("WinStreakLadderDialog/keepStreakButton");
    const int before = gems();
    ASSERT_GE(before, 30);
    SaveASecondAgo();
    TapOn("WinStreakLadderDialog/keepStreakButton");
    ASSERT_TRUE(RunUntil([] { return Record().player_stats().current_win_streak() == 4; }));
    WaitFor("WinStreakLadderDialog/continueButton");
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Record().player_stats().current_win_streak(), 4);
    EXPECT_EQ(Record().player_stats().prev_win_streak(), 3);
    EXPECT_EQ(gems(), before - 30);
}

// A restart takes the overlay away; a ladder that was open over it leaves nothing of that game's end to run on.
TEST_F(MatchEndJourney, AGameEndWhoseOverlayWentUnderItsLadderStopsThere) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", true), FeatureGate("e_feature_leagues", true)});
    SetVariant("league_point_cups", 1);
    GivePlayer(R"({"playerStats": {"currentWinStreak": 4}})");
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    const auto rewards = FinishDuel(id);
    Overlay().Display(Duel(id), rewards);
    WaitFor("WinStreakLadderDialog");
    // As a restart does, the overlay goes while the ladder's dialog stays open.
    FindView<MatchEndOverlay>()->Destroy();
    RunFrames();
    PressBack();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("WinStreakLadderDialog"));
}

// The ladder pays the rung that a win reached as it opens, and keeps that it did in the same save: a crash a moment
// later leaves the rung paid, once.
TEST_F(MatchEndJourney, ALadderRungPaidAMomentBeforeACrashStaysPaidOnce) {
    StartOnTheSecondRung();
    const auto gems = [] { return Player().GetCoins(GameTime::Now()); };
    const int before = gems();
    SaveASecondAgo();
    Overlay().Display(WinByConcession(), std::nullopt);
    WaitFor("WinStreakLadderDialog/claimButton");
    ASSERT_EQ(gems(), before + 5);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(gems(), before + 5);
    const Task<> again = WinStreakLadderDialog::Display(true);
    TapOn("WinStreakLadderDialog/continueButton");
    Await(again);
    EXPECT_EQ(gems(), before + 5);
}

// What a ladder pays as it opens is saved then: a payment celebrated a moment before a crash stays paid, once, and the
// next ladder neither pays nor celebrates it again.
TEST_F(MatchEndJourney, ARungCelebratedAMomentBeforeACrashIsNotCelebratedAgain) {
    StartOnTheSecondRung();
    const auto gems = [] { return Player().GetCoins(GameTime::Now()); };
    const int before = gems();
    SaveASecondAgo();
    const Task<> ladder = WinStreakLadderDialog::Display(true);
    TapOn("WinStreakLadderDialog/claimButton");
    WaitFor("IAPCelebrationDialog");
    ASSERT_EQ(gems(), before + 5);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(gems(), before + 5);
    const Task<> again = WinStreakLadderDialog::Display(true);
    WaitFor("WinStreakLadderDialog/continueButton");
    EXPECT_FALSE(IsShowing("WinStreakLadderDialog/claimButton")) << "nothing is left to claim";
    TapOn("WinStreakLadderDialog/continueButton");
    Await(again);
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog"));
    EXPECT_EQ(gems(), before + 5);
}

// A crash between a win and its ladder leaves the rung that the win reached to the next ladder, which pays it with its
// own.
TEST_F(MatchEndJourney, ARungWhoseLadderACrashCutOffIsPaidByTheNextOne) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", true)});
    GivePlayer(R"({"playerStats": {"currentWinStreak": 1, "gamesWon": 1}, "winStreakLadder": {"paidThrough": 1}})");
    Start();
    SkipFirstTimeMatches();
    const auto gems = [] { return Player().GetCoins(GameTime::Now()); };
    const auto swaps = [] { return Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()); };
    const auto win = [] {
        const MatchPtr match = WinByConcession();
        Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(match));
        return match;
    };
    win();
    ASSERT_EQ(Record().player_stats().current_win_streak(), 2);
    KillAMillisecondLater();

    Start();
    ASSERT_EQ(Record().player_stats().current_win_streak(), 2);
    const MatchPtr next = win();
    const int gemsBefore = gems();
    const int swapsBefore = swaps();
    Overlay().Display(next, std::nullopt);
    // The shipped ladder gives 5 gems at a streak of 2 and a swap at 3.
    for (int claim = 0; claim < 2; ++claim) {
        TapOn("WinStreakLadderDialog/claimButton");
        TapOn("IAPCelebrationDialog/clickCatch");
    }
    TapOn("WinStreakLadderDialog/continueButton");
    RunFor(2s);
    EXPECT_FALSE(IsShowing("WinStreakLadderDialog"));
    EXPECT_EQ(gems(), gemsBefore + 5);
    EXPECT_EQ(swaps(), swapsBefore + 1);
}

TEST_F(MatchEndJourney, BesideEachBadgeTheStreakShowsAsItStoodBeforeTheMatch) {
    UseContent({FeatureGate("e_feature_keep_streak", true), FeatureGate("e_feature_win_streak_ladder", false)});
    Start();
    SkipFirstTimeMatches();
    // The bot won its last duel, which the versus screen of the next one shows, and wins this one as well.
    const std::string before = StartBotDuel();
    Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(before), false, false));
    GivePlayer(R"({"playerStats": {"currentWinStreak": 4}})");
    const std::string id = ChallengePlayer(Duel(before)->OpponentId());
    PlayMyTurns(id);
    WaitForMyTurn(id);
    Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(id), false, false));
    Overlay().Display(Duel(id), std::nullopt);
    RunFor(3s);
    EXPECT_EQ(TextOf("MatchEndOverlay/me/oldStreakLabel"), "4") << "the loss ended a streak of four";
    EXPECT_EQ(TextOf("MatchEndOverlay/me/badge/winStreakLabel"), "0");
    EXPECT_EQ(TextOf("MatchEndOverlay/them/oldStreakLabel"), "1") << "the bot came with one win, as it showed";
    EXPECT_EQ(TextOf("MatchEndOverlay/them/badge/winStreakLabel"), "2") << "and this one";
}

TEST_F(MatchEndJourney, WaitingOffersMyOtherDuelsAndAVideoForGems) {
    UseContent({FeatureGate("e_feature_waiting_rv", true), FeatureGate("e_feature_suggested_matches", false)});
    Start();
    SkipFirstTimeMatches();
    const std::string onScreen = StartBotDuel();
    StartBotDuel();
    RunFor(16s);
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.Init();
    overlay.Display(Duel(onScreen));
    RunFor(1s);
    EXPECT_EQ(FindAll("myPointsText").size(), 1u);

    const int before = Player().GetCoins(GameTime::Now());
    TapOn("waitingRvTemplate");
    TapOn("ConfirmDialog/confirmButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), before + Player().Tuning().waiting_rv_gem_amount());
    EXPECT_EQ(Record().rv_gem_times(), 1);
}

// The video for gems comes into the list once one has loaded, while the list shows, and pays as it would.
TEST_F(MatchEndJourney, WaitingOffersTheVideoForGemsOnceOneHasLoaded) {
    UseContent({FeatureGate("e_feature_waiting_rv", true), FeatureGate("e_feature_suggested_matches", false)});
    Start();
    SkipFirstTimeMatches();
    const std::string onScreen = StartBotDuel();
    ASSERT_FALSE(WhileWaiting::IsVideoOffered()) << "the videos come 15 s after the start";
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.Init();
    overlay.Display(Duel(onScreen));
    RunFor(1s);
    ASSERT_FALSE(IsShowing("waitingRvTemplate"));
    ASSERT_TRUE(RunUntil([] { return WhileWaiting::IsVideoOffered(); }));
    RunFor(1s);
    const int before = Player().GetCoins(GameTime::Now());
    TapOn("waitingRvTemplate");
    TapOn("ConfirmDialog/confirmButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), before + Player().Tuning().waiting_rv_gem_amount());
}

// The list follows my other duels while it shows: a duel whose bot has answered comes into it at once, to be played,
// and one that I have played leaves it.
TEST_F(MatchEndJourney, WaitingListsADuelAsSoonAsItIsMyTurnInIt) {
    UseContent({SlowBots, FeatureGate("e_feature_suggested_matches", false)});
    Start();
    SkipFirstTimeMatches();
    const std::string onScreen = StartBotDuel();
    const std::string other = StartBotDuel();
    PlayMyTurns(other);
    ASSERT_FALSE(Duel(other)->IsLocalPlayersTurn());
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.Init();
    overlay.Display(Duel(onScreen));
    RunFor(1s);
    EXPECT_TRUE(FindAll("myPointsText").empty()) << "the other duel waits for its bot";

    WaitForMyTurn(other);
    RunFor(1s);
    EXPECT_EQ(FindAll("myPointsText").size(), 1u) << "the bot has answered";
    PlayMyTurns(other);
    RunFor(1s);
    EXPECT_TRUE(FindAll("myPointsText").empty()) << "played";
}

// An opponent's online dot follows them while the list shows, with nothing drawn again meanwhile: a bot is about for a
// while after its move, and then it is not.
TEST_F(MatchEndJourney, WaitingShowsAnOpponentOnlineOnlyWhileTheyAre) {
    UseContent({FeatureGate("e_feature_suggested_matches", false)});
    Start();
    SkipFirstTimeMatches();
    const std::string onScreen = StartBotDuel();
    const std::string other = StartBotDuel();
    PlayMyTurns(other);
    WaitForMyTurn(other);
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.Init();
    overlay.Display(Duel(onScreen));
    RunFor(1s);
    ASSERT_EQ(FindAll("myPointsText").size(), 1u);
    ASSERT_TRUE(IsShowing("scrollerItemTemplate/onlineBadge")) << "the bot has just moved";
    RunFor(5min);
    EXPECT_FALSE(IsShowing("scrollerItemTemplate/onlineBadge"));
}

// A player whom the device has not met yet is asked for as the list is made, and named in it as soon as the answer
// comes.
TEST_F(MatchEndJourney, WaitingNamesAnOpponentAsSoonAsTheirProfileArrives) {
    UseContent({FeatureGate("e_feature_suggested_matches", false)});
    SwitchTo("anika");
    const int64_t anika = Player().Id();
    const std::string name = PlayerProfile::GetDisplayName(ServiceLocator::Social->Profiles()->Me(), false);
    SwitchTo("phone");
    SkipFirstTimeMatches();
    const std::string onScreen = StartBotDuel();
    const std::string other = StartBotDuel();
    std::ranges::replace(Duel(other)->Players, Duel(other)->OpponentId(), anika);
    ASSERT_FALSE(ServiceLocator::Social->Profiles()->HasPlayerProfileCached(anika));
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.Init();
    overlay.Display(Duel(onScreen));
    ASSERT_TRUE(RunUntil([&] { return ServiceLocator::Social->Profiles()->HasPlayerProfileCached(anika); }, 5s));
    RunFor(0.5s);
    EXPECT_EQ(TextOf("scrollerItemTemplate/nameLabel"), name);
}

// The waiting video's gems and its count are saved as the video pays them: a crash a moment later keeps both, once.
TEST_F(MatchEndJourney, TheWaitingVideosGemsOutliveACrashAMomentAfterIt) {
    UseContent({FeatureGate("e_feature_waiting_rv", true), FeatureGate("e_feature_suggested_matches", false)});
    Start();
    SkipFirstTimeMatches();
    const std::string onScreen = StartBotDuel();
    RunFor(16s);
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.Init();
    overlay.Display(Duel(onScreen));
    RunFor(1s);
    const int before = Player().GetCoins(GameTime::Now());
    TapOn("waitingRvTemplate");
    SaveASecondAgo();
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog/clickCatch");
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), before + Player().Tuning().waiting_rv_gem_amount());
    EXPECT_EQ(Record().rv_gem_times(), 1);
}

// Her answer to my last turn is the next recap's news: the waiting list shows what she scored before it, not after.
TEST_F(MatchEndJourney, WaitingShowsWhatAPersonScoredBeforeMyLastTurnAndNotHerAnswerToIt) {
    SwitchTo("anika");
    const int64_t anika = Player().Id();
    const ServiceSession anikasSession = ServiceLocator::UserAccountManager->Session();
    SwitchTo("phone");
    SkipFirstTimeMatches();
    const std::string withAnika = ChallengePlayer(anika);
    ASSERT_TRUE(PlayMyTurn(withAnika));

    // Anika answers each of my turns on her own phone: 30 in the first round, 20 in the second.
    const auto hers = SignInBeside(anikasSession);
    const auto herAnswer = [&](int score) {
        return PlayWordBeside(*hers, DuelState(withAnika), anika, score, 2) &&
               PumpUntil([&] { return Duel(withAnika)->IsLocalPlayersTurn(); });
    };
    ASSERT_TRUE(herAnswer(30));

    const std::string onScreen = StartBotDuel();
    ASSERT_TRUE(PlayMyTurn(onScreen));
    auto& overlay = AddOverlay<NotMyTurnOverlay>("UI/MatchEnd/NotMyTurnOverlay");
    overlay.Init();
    overlay.Display(Duel(onScreen));
    RunFor(1s);
    EXPECT_EQ(TextOf("myPointsText"), std::to_string(RequireMyPlayer(DuelState(withAnika)).score()));
    EXPECT_EQ(TextOf("theirPointsText"), "0") << "her answer to my only turn is the recap's to reveal";

    ASSERT_TRUE(PlayMyTurn(withAnika));
    ASSERT_TRUE(herAnswer(20));
    RunFor(1s);
    EXPECT_EQ(TextOf("myPointsText"), std::to_string(RequireMyPlayer(DuelState(withAnika)).score()));
    EXPECT_EQ(TextOf("theirPointsText"), "30") << "my second turn's recap has shown her first answer, not her second";
}

} // namespace
} // namespace glimmer::test
