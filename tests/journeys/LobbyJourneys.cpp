#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/match/MatchCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "common/http/HttpRequestManager.h"
#include "engine/scene/Window.h"
#include "engine/ui/TextLabel.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/offers/LTOManager.h"
#include "platform/ads/AttributionSdk.h"
#include "services/matches/MatchManager.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/lobby/cards/SuggestedMatchCard.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"
#include "ui/lobby/list/LobbyMatchCellView.h"
#include "ui/lobby/list/LobbyScrollerView.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using enum LobbyMatchStatus;

class LobbyJourney : public JourneyTest {
protected:
    LobbyJourney() { KeepFeaturesOff(); }

    static LobbyScrollerView& List() { return *FindView<LobbyScrollerView>(); }

    void EnterLobby() {
        Start();
        SkipFirstTimeMatches();
        Settle();
    }

    /// A bot duel whose first round is played and whose second waits for the bot, listed as such.
    std::string ADuelOnItsSecondRoundWaitingForTheBot() {
        const std::string id = StartBotDuel();
        PlayMyTurns(id);
        WaitForMyTurn(id);
        PlayMyTurns(id);
        EXPECT_THAT(Listed({id}), ElementsAre(Pair(id, OpponentTurn)));
        return id;
    }

    static void Settle() {
        RunFor(100ms);
        ASSERT_TRUE(RunUntil([] { return !List().IsReloading(); }));
    }

    static void Pull(float distance) {
        const Vector2 from = WaitFor("LobbyScrollerView").WorldPosition() + Vector2{0, 300};
        Drag({from, from - Vector2{0, distance / 2}, from - Vector2{0, distance}});
    }

    /// The listed rows of these matches. Bots may add challenges of their own at any time.
    static std::vector<std::pair<std::string, LobbyMatchStatus>> Listed(const std::set<std::string>& ids) {
        Settle();
        std::vector<std::pair<std::string, LobbyMatchStatus>> listed;
        for (const auto& row : List().Rows()) {
            const auto* match = dynamic_cast<const LobbyMatchCellData*>(row.get());
            if (match && ids.contains(match->Match->UniqueId)) {
                listed.emplace_back(match->Match->UniqueId, match->Status);
            }
        }
        return listed;
    }

    /// The row that shows the match, while it is on screen.
    static GameObject& RowOf(const std::string& id) {
        for (const Ref<GameObject>& row : FindAll("LobbyMatchCellView")) {
            const Match* shown = row->GetComponent<LobbyMatchCellView>()->ShownMatch();
            if (shown && shown->UniqueId == id) {
                return *row;
            }
        }
        throw std::runtime_error("No row shows the match " + id);
    }
};

TEST_F(LobbyJourney, ANewGameWaitsInTheListAfterMyTurn) {
    EnterLobby();
    ShowNewBotDuel();
    TapOn("GameScreenView/backButton");
    TapOn("newGameButton");
    ASSERT_TRUE(RunUntil([] { return !LobbyScreenView::Active(); }));
    ASSERT_TRUE(WaitForOpenTurn());
    const std::string id = GetAnalyticsValueString(_stats.Of(StatsAction::game_started).back().at(StatsProp::game_id));
    ReachTurnBeforeOpponents();
    PlayTurnByTaps();
    RunFor(4s);
    TapOn("GameScreenView/backButton");
    WaitFor("newGameButton");
    // A new player's bots answer within seconds.
    const auto listed = Listed({id});
    EXPECT_THAT(listed, ElementsAre(Pair(id, Duel(id)->IsLocalPlayersTurn() ? PlayerTurn : OpponentTurn)));
}

// A level match that the service ends in the player's favour while the home tab shows, say the bot's last turn after
// the player left the game, moves the tab on to the next level at once, and the duel opens where the level reaches it.
TEST_F(LobbyJourney, ALevelWonWhileTheHomeTabShowsUnlocksTheDuel) {
    SetVariant("lobby_variant_level_matches", 1);
    // The content's tuning opens the duel at the fifth level.
    constexpr int unlockAt = 5;
    GivePlayer(fmt::format(R"({{"playerStats": {{"gamesPlayed": 20}}, "flags": {{"has_seen_quibbo_new_feature": 1}},
                   "levelMatchesState": {{"currentLevelMatch": {}}}}})",
                           unlockAt - 2));
    EnterLobby();
    ASSERT_EQ(Player().Tuning().level_matches_lobby_variant_duel_match_unlock_level(), unlockAt);
    const auto levelShown = [] { return WaitFor("matchLevelNumber").GetComponent<TextLabel>()->Text(); };
    ASSERT_EQ(levelShown(), Loc::alize("match_level", {{"level", FormatGrouped(unlockAt - 1)}}));
    ASSERT_FALSE(IsShowing("duelButton"));
    ASSERT_TRUE(IsShowing("duelUnlockLabel"));

    game::MatchCompletionPerformance won;
    won.set_did_win(true);
    Run(ResolvedMatchCommand::Create(
        {.MatchId = "level-ended-by-the-service", .PlayerPerformance = won, .IsBotMatch = true, .IsLevelMatch = true}));
    RunFor(100ms);

    EXPECT_EQ(levelShown(), Loc::alize("match_level", {{"level", FormatGrouped(unlockAt)}}));
    EXPECT_TRUE(IsShowing("duelButton"));
    EXPECT_FALSE(IsShowing("duelUnlockLabel"));
    EXPECT_EQ(WaitFor("playDuelLabel").GetComponent<TextLabel>()->Text(), Loc::alize("match_level_duel_play"));
}

// Under the cover of a game on its way the back key acts on nothing: on the home tab it would ask whether to quit, over
// the game that then opens.
// New Game's search was carried out, but each of its answers came too late: the player is told, and the next tap opens
// the match that the search made, the only one that the player then has.
TEST_F(LobbyJourney, ANewGameWhoseAnswersCameTooLateOpensItsMatchOnTheNextTap) {
    EnterLobby();
    const int asked = Backend().RequestCount("FindMatch");
    Backend().InjectFault("FindMatch", backend::Fault::HoldAnswer);
    TapWithoutAFrame(*Find("newGameButton"));
    OutwaitEachAttempt("FindMatch", asked, HttpRequestManager::Attempts);
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("create_match_error_generic_body")));
    TapOn("AlertDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() && !IsShowing("AlertDialog"); }));

    TapOn("newGameButton");
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    ASSERT_TRUE(Await(ServiceLocator::Matches->Service().RefreshMatches(/*cleanMissingMatches=*/true)));
    EXPECT_EQ(std::ranges::count_if(ServiceLocator::Matches->AllMatches(),
                                    [](const auto& entry) { return !entry.second->IsComplete(); }),
              1);
}

TEST_F(LobbyJourney, TheBackKeyWhileANewGameOpensAsksNothingAndTheGameLeadsBackHere) {
    EnterLobby();
    TapOn("newGameButton");
    RunFor(0.2s);
    ASSERT_TRUE(IsShowing("LoadingScreen/group")) << "the game is on its way";
    PressBack();
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no question whether to quit";
    TapOn("GameScreenView/backButton");
    EXPECT_TRUE(RunUntil([] { return LobbyScreenView::Active() && CanTouch(WaitFor("newGameButton")); }, 5s));
}

TEST_F(LobbyJourney, TheBackKeyWhileTheReelTurnsUpAnOpponentAsksNothingAndTheGameLeadsBackHere) {
    SetVariant("match_start_animation", 1);
    EnterLobby();
    for (const auto after : {100ms, 300ms, 500ms, 800ms, 1200ms, 1800ms}) {
        SCOPED_TRACE(fmt::format("the back key {} ms after New Game", after.count()));
        TapOn("newGameButton");
        RunFor(after);
        ASSERT_TRUE(IsShowing("LoadingScreen/group") || IsShowing("GameScreenView/matchStart"))
            << "the game is on its way";
        EXPECT_TRUE(after < 500ms || IsShowing("GameScreenView/matchStart")) << "the reel turns";
        PressBack();
        RunFor(50ms);
        EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no question whether to quit";
        ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }, 10s));
        ASSERT_TRUE(WaitForOpenTurn());
        EXPECT_FALSE(IsShowing("ConfirmDialog"));
        TapOn("GameScreenView/backButton");
        ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() && CanTouch(WaitFor("newGameButton")); }, 5s));
        Settle();
    }
}

TEST_F(LobbyJourney, ResigningFromTheListShowsTheResultOnceTheServiceTakesIt) {
    EnterLobby();
    const std::string id = ADuelOnItsSecondRoundWaitingForTheBot();
    ASSERT_FALSE(HasFailure()) << "the duel waits for the bot";
    // The service holds the match open: the row goes on listing it, and no end is booked.
    Backend().InjectFault("ConcedeMatch", backend::Fault::Refuse);
    TapOn("concedeButton");
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_EQ(VisibleText(WaitFor("AlertDialog/bodyText")), Loc::alize("concede_failed_body") + "\n");
    EXPECT_TRUE(TookError("Failed to parse my state"));
    Backend().ClearFaults();
    TapOn("AlertDialog/okButton");
    EXPECT_THAT(Listed({id}), ElementsAre(Pair(id, OpponentTurn)));
    EXPECT_FALSE(IsShowing("MatchEndOverlay"));
    EXPECT_THAT(Record().resolved_matches(), testing::Not(testing::Contains(id)));

    TapOn("concedeButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("MatchEndOverlay");
    EXPECT_EQ(Duel(id)->ConcededBy, Player().Id());
}

// Giving up a match from its row asks the service first; once the player has gone into another game meanwhile, no
// question about the match on the list opens over it, and the match goes on as it was.
TEST_F(LobbyJourney, AResignationAskedOnceIHaveGoneIntoAnotherGameAsksNothingOverIt) {
    EnterLobby();
    const std::string id = ADuelOnItsSecondRoundWaitingForTheBot();
    ASSERT_FALSE(HasFailure()) << "the duel waits for the bot";
    ASSERT_NO_FATAL_FAILURE(AskThenGoIntoAGameWhileHeld("RefreshMatches", backend::Fault::HoldAnswer,
                                                        [] { TapWithoutAFrame(WaitFor("concedeButton")); }));
    RunFor(3s);
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << VisibleText();
    EXPECT_TRUE(GameScreenView::Active());
    EXPECT_EQ(Duel(id)->ConcededBy, 0);
    EXPECT_FALSE(Duel(id)->IsComplete());
}

// A resignation that the service answers once the player has gone into another game is booked, and opens neither its
// match's end nor an alert over that game.
TEST_F(LobbyJourney, AResignationAnsweredOnceIHaveGoneIntoAnotherGameIsBookedAndOpensNothingOverIt) {
    EnterLobby();
    const std::string id = ADuelOnItsSecondRoundWaitingForTheBot();
    ASSERT_FALSE(HasFailure()) << "the duel waits for the bot";
    TapOn("concedeButton");
    ASSERT_NO_FATAL_FAILURE(AskThenGoIntoAGameWhileHeld(
        "ConcedeMatch", backend::Fault::HoldAnswer, [] { TapWithoutAFrame(WaitFor("ConfirmDialog/confirmButton")); }));
    RunFor(3s);
    EXPECT_FALSE(IsShowing("MatchEndOverlay")) << VisibleText();
    EXPECT_FALSE(IsShowing("AlertDialog")) << VisibleText();
    ASSERT_TRUE(GameScreenView::Active());
    EXPECT_NE(GameScreenView::Active()->CurrentMatch()->UniqueId, id) << "the game the player went into";
    EXPECT_EQ(Duel(id)->ConcededBy, Player().Id());
}

TEST_F(LobbyJourney, MatchesAreGroupedByWhoseTurnItIs) {
    EnterLobby();
    const std::string finished = StartBotDuel();
    PlayToTheEnd(finished);
    EXPECT_THAT(Listed({finished}), ElementsAre(Pair(finished, PlayerTurn))) << "until its result is collected";
    EXPECT_THAT(VisibleText(), HasSubstr("Collect"));

    FinishDuel(finished);
    const std::string mine = StartBotDuel();
    const std::string theirs = StartBotDuel();
    PlayMyTurns(theirs);
    EXPECT_THAT(Listed({finished, mine, theirs}),
                ElementsAre(Pair(mine, PlayerTurn), Pair(theirs, OpponentTurn), Pair(finished, Completed)));
}

// A finished match whose result waits to be collected, after a restart too, stands with the player's turns and reads
// as what it is: its result, and no turn or round of a match that goes on. A tie reads as one.
TEST_F(LobbyJourney, AFinishedMatchThatWaitsToBeCollectedReadsItsResult) {
    EnterLobby();
    const std::string finished = StartBotDuel();
    PlayToTheEnd(finished);
    Relaunch();
    Settle();
    ASSERT_THAT(Listed({finished}), ElementsAre(Pair(finished, PlayerTurn)));
    const std::string row = VisibleText(RowOf(finished));
    EXPECT_THAT(row, HasSubstr(LobbyMatchCellView::GetDescription(*Duel(finished), Completed)));
    EXPECT_THAT(row, HasSubstr("Collect"));
    EXPECT_THAT(row, testing::Not(HasSubstr("Your turn")));
    EXPECT_THAT(row, testing::Not(HasSubstr("Round")));

    Match tie = *Duel(finished);
    for (game::MatchGamePlayer& player : *tie.DeserializedGameState->mutable_players()) {
        player.set_score(120);
    }
    EXPECT_EQ(LobbyMatchCellView::GetDescription(tie, PlayerTurn), "It's a draw!");
}

// A row's online dot follows the opponent while the list shows, with nothing drawn again meanwhile: a bot is about for
// a while after its move, and then it is not.
TEST_F(LobbyJourney, ARowsOnlineDotFollowsTheOpponentWhileTheListShows) {
    EnterLobby();
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    WaitForMyTurn(id);
    Settle();
    const auto online = [&] { return !FindAll("onlineState", RowOf(id)).empty(); };
    ASSERT_TRUE(online()) << "the bot has just moved";
    RunFor(5min);
    EXPECT_FALSE(online());
}

// A bin that the pond refuses to empty once the player has gone into a game tells nothing over the game; the finished
// game is still listed when the player comes back.
TEST_F(LobbyJourney, ABinRefusedOnceIHaveGoneIntoAGameTellsNothingOverIt) {
    EnterLobby();
    const std::string finished = StartBotDuel();
    FinishDuel(finished);
    List().Refresh(true, false);
    ASSERT_THAT(Listed({finished}), ElementsAre(Pair(finished, Completed)));
    ASSERT_NO_FATAL_FAILURE(AskThenGoIntoAGameWhileHeld("ClearRecentMatches", backend::Fault::HoldRefusal,
                                                        [] { TapWithoutAFrame(WaitFor("trashButton")); }));
    RunFor(3s);
    EXPECT_FALSE(IsShowing("AlertDialog")) << VisibleText();
    ASSERT_TRUE(GameScreenView::Active());
    _sandbox.TakeErrors("Clear matches had no participant in response?");
    _sandbox.TakeErrors("Failed to parse my state from the answer");
    TapOn("GameScreenView/backButton");
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() != nullptr; }));
    Settle();
    EXPECT_THAT(Listed({finished}), ElementsAre(Pair(finished, Completed)));
}

TEST_F(LobbyJourney, TheBinClearsFinishedMatches) {
    EnterLobby();
    const std::string finished = StartBotDuel();
    FinishDuel(finished);
    List().Refresh(true, false);
    ASSERT_THAT(Listed({finished}), ElementsAre(Pair(finished, Completed)));
    // A bin that the pond does not empty says so, and the finished game stays.
    Backend().InjectFault("ClearRecentMatches", backend::Fault::Refuse, 1);
    TapOn("trashButton");
    WaitFor("AlertDialog");
    EXPECT_THAT(VisibleText(), HasSubstr("clear your finished games"));
    TapOn("AlertDialog/okButton");
    ASSERT_THAT(Listed({finished}), ElementsAre(Pair(finished, Completed)));
    EXPECT_EQ(_sandbox.TakeErrors("Clear matches had no participant in response?"), 1);
    _sandbox.TakeErrors("Failed to parse my state from the answer");

    TapOn("trashButton");
    EXPECT_THAT(Listed({finished}), IsEmpty());
    EXPECT_FALSE(IsShowing("AlertDialog"));
}

TEST_F(LobbyJourney, OnlyALongPullRefreshes) {
    EnterLobby();
    Pull(100);
    EXPECT_FALSE(List().IsReloading());
    RunFor(1s);
    Pull(800);
    EXPECT_TRUE(IsShowing("spinnerPullDown"));
    Settle();
    EXPECT_FALSE(IsShowing("spinnerPullDown"));
}

TEST_F(LobbyJourney, AFailedRefreshLeavesTheListAlive) {
    EnterLobby();
    RunFor(1s);
    const int asked = Backend().RequestCount("RefreshMatches");
    Backend().InjectFault("RefreshMatches", backend::Fault::Fail);
    Pull(800);
    Settle();
    EXPECT_GT(Backend().RequestCount("RefreshMatches"), asked);
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_FALSE(IsShowing("spinnerPullDown"));
    EXPECT_TRUE(CanTouch(WaitFor("newGameButton")));

    Backend().ClearFaults();
    RunFor(1s);
    Pull(800);
    EXPECT_TRUE(IsShowing("spinnerPullDown"));
    Settle();
    EXPECT_FALSE(IsShowing("spinnerPullDown"));
}

// A list that the service leaves without a single match does not say that the player has no games: it says that the
// pond could not be reached, and asks again while it shows, until it answers.
TEST_F(LobbyJourney, AListThatTheServiceLeavesEmptySaysSoAndAsksAgain) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    EnterLobby();
    const auto emptyText = [] { return WaitFor("emptyText").GetComponent<TextLabel>()->Text(); };
    ASSERT_TRUE(IsShowing("emptyState"));
    ASSERT_EQ(emptyText(), Loc::alize("lobby_empty"));

    Backend().InjectFault("RefreshMatches", backend::Fault::Fail);
    RunFor(1s);
    Pull(800);
    Settle();
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_TRUE(IsShowing("emptyState"));
    EXPECT_EQ(emptyText(), Loc::alize("lobby_unreached"));

    // Until the service answers, it is asked now and then, not in every frame.
    const int asked = Backend().RequestCount("RefreshMatches");
    RunFor(20s);
    EXPECT_GT(Backend().RequestCount("RefreshMatches"), asked);
    EXPECT_LE(Backend().RequestCount("RefreshMatches"), asked + 2 * 3);
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_EQ(emptyText(), Loc::alize("lobby_unreached"));

    Backend().ClearFaults();
    const int failed = Backend().RequestCount("RefreshMatches");
    EXPECT_TRUE(RunUntil([&] { return emptyText() == Loc::alize("lobby_empty"); }, 20s));
    EXPECT_EQ(Backend().RequestCount("RefreshMatches"), failed + 1);
}

TEST_F(LobbyJourney, AnOpponentsNameIsNeverMarkup) {
    EnterLobby();
    const MatchPtr match = Duel(StartBotDuel());
    match->OpponentProfile()->ScreenName = "<size=400>Eve";
    match->Conceded = true;
    match->ConcededBy = match->OpponentId();
    EXPECT_THAT(LobbyMatchCellView::GetDescription(*match, PlayerTurn), testing::Not(HasSubstr("<size=400>")));
    EXPECT_THAT(LobbyMatchCellView::GetDescription(*match, PlayerTurn), HasSubstr("Eve"));
}

TEST_F(LobbyJourney, ALockedTabExplainsItselfAndBackLeadsHome) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    EnterLobby();
    TapOn("eventsTabButton");
    WaitFor("eventsTabButton/tooltip");
    EXPECT_TRUE(IsShowing("newGameButton"));

    TapOn("cosmeticsTabButton");
    EXPECT_FALSE(IsShowing("newGameButton"));
    PressBack();
    EXPECT_TRUE(IsShowing("newGameButton"));
}

TEST_F(LobbyJourney, TheTabOfAFeatureThatAGameUnlocksJoinsTheBarAtOnce) {
    struct Case {
        int gamesBefore;
        const char* appears;
        const char* leaves;
    };
    for (const Case& c : {Case{3, "eventsTabButton", "eventsTabButton/lockedMark"}, Case{9, "teamsTabButton", nullptr},
                          Case{24, "leaguesTabButton", "shopTabButton"}}) {
        SCOPED_TRACE(c.appears);
        UseDevice(fmt::format("phone {}", c.gamesBefore));
        GivePlayer(
            fmt::format(R"({{"playerStats": {{"gamesPlayed": {}}}, "flags": {{"has_seen_quibbo_new_feature": 1}}}})",
                        c.gamesBefore));
        EnterLobby();
        const bool wasShown = IsShowing(c.appears) && !(c.leaves && IsShowing(c.leaves));
        EXPECT_FALSE(wasShown) << "locked before";
        // A whole duel against a bot, played and resolved while the lobby shows.
        FinishDuel(StartBotDuel());
        RunFor(2s);
        ASSERT_TRUE(IsShowing("LobbyScreenView"));
        EXPECT_EQ(Record().player_stats().games_played(), c.gamesBefore + 1);
        EXPECT_TRUE(IsShowing(c.appears));
        if (c.leaves) {
            EXPECT_FALSE(IsShowing(c.leaves));
        }
    }
}

TEST_F(LobbyJourney, APageThatWaitsToOpenIsMadeOnceAsItsTabOpensAndStacksInItsPlace) {
    // The tab pages of the lobby, made so far, in the order in which they stack.
    const auto pages = [] {
        std::vector<std::string> names;
        const std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
            for (const Ref<GameObject>& child : object.Children()) {
                if (child->Name() == "tabPages") {
                    for (const Ref<GameObject>& page : child->Parent()->Children()) {
                        if (page->Name().ends_with("Tab")) {
                            names.push_back(page->Name());
                        }
                    }
                    return;
                }
                visit(*child);
            }
        };
        visit(*FindView<LobbyScreenView>());
        return names;
    };
    GivePlayer(R"({"playerStats": {"gamesPlayed": 30}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    EnterLobby();
    EXPECT_THAT(pages(),
                ElementsAre("cosmeticsTab", "shopTab", "achievementsTab", "eventsTab", "albumTab", "decorationTab"));

    TapOn("teamsTabButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("TeamsTabContent/myTeamTab"));
    TapOn("leaguesTabButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("leaguesTab"));
    EXPECT_FALSE(IsShowing("teamsTab"));
    TapOn("teamsTabButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("teamsTab"));
    EXPECT_THAT(pages(), ElementsAre("cosmeticsTab", "shopTab", "achievementsTab", "leaguesTab", "eventsTab",
                                     "teamsTab", "albumTab", "decorationTab"));
}

TEST_F(LobbyJourney, TheDayChestShowsEveryBookedTurnAtOnceAndAfterACrash) {
    // A full chest gives way to the next one, which the rest of the points fill: the first turn fills the small one.
    struct Case {
        int firstGoal;
        int keptByTheFirst;
        const char* goalShown;
    };
    for (const Case& c : {Case{1000, 0, "1,000"}, Case{1, 1, "5,000"}}) {
        SCOPED_TRACE(c.firstGoal);
        UseDevice(fmt::format("phone {}", c.firstGoal));
        UseContent({fmt::format(
            R"({{"entityTemplateId": "e_turn_progress_chest_default", "components": {{"turnProgressChest": {{"tuning": [
            {{"goal": {}, "chestType": "wood",
             "grants": [{{"grantType": "LootTableGrant", "grantAmount": 1, "grantSubjectId": "e_loot_chest_wood"}}]}},
            {{"goal": 5000, "chestType": "silver"}}]}}}}}})",
            c.firstGoal)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        EnterLobby();
        const std::string id = StartBotDuel();
        PlayMyTurn(id);
        WaitForMyTurn(id);
        RunFor(11s); // the device's save, with the first turn booked
        PlayMyTurns(id);
        const int scored = RequireMyPlayer(DuelState(id)).score();
        ASSERT_GT(scored, c.keptByTheFirst);
        const std::string inChest = fmt::format("{}/{}", scored - c.keptByTheFirst, c.goalShown);
        const auto shown = [] { return WaitFor("chestView/progressText").GetComponent<TextLabel>()->Text(); };
        RunFor(1s);
        EXPECT_EQ(shown(), inChest) << "while the lobby shows";

        // Killed before the next save: the service has the next pair of turns, the device not their booking.
        Kill();
        Start();
        Settle();
        RunFor(2s);
        EXPECT_EQ(Record().turn_progress_chest_state().current_progress(), scored - c.keptByTheFirst);
        EXPECT_EQ(shown(), inChest) << "before the match is opened";
    }
}

// The day's chest is the day's: the meter left open over midnight starts the new day's first chest, empty.
TEST_F(LobbyJourney, TheChestMeterLeftOpenOverMidnightShowsTheNewDaysEmptyChest) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    EnterLobby();
    const std::string id = StartBotDuel();
    PlayMyTurn(id);
    WaitForMyTurn(id);
    RunFor(1s);
    const auto shown = [] { return WaitFor("chestView/progressText").GetComponent<TextLabel>()->Text(); };
    const game::TurnProgressChestState& state = Record().turn_progress_chest_state();
    ASSERT_GT(state.current_progress(), 0);
    ASSERT_EQ(shown(),
              fmt::format("{}/{}", FormatGrouped(state.current_progress()), FormatGrouped(state.current_threshold())));

    const DateTime now = GameTime::NowLocal();
    PassTime(Seconds((now.Date().AddDays(1) - now).TotalSeconds() + 1));
    RunFor(2s);
    EXPECT_EQ(shown(), fmt::format("0/{}", FormatGrouped(state.current_threshold())));
}

TEST_F(LobbyJourney, ContentWithoutChestsShowsNoMeterAndTurnsArePlayedOn) {
    UseContent({R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {"turnProgressChest": null}})"});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    EnterLobby();
    EXPECT_FALSE(IsShowing("chestView"));
    const std::string id = StartBotDuel();
    PlayMyTurn(id);
    WaitForMyTurn(id);
    EXPECT_EQ(Record().turns_completed(), 1);
    EXPECT_FALSE(Record().has_turn_progress_chest_state());
    EXPECT_FALSE(IsShowing("chestView")) << "in the game";
}

// What a feature features in the lobby comes as the feature unlocks, while the lobby shows: the daily challenge's row
// into the list, the piggy bank's card into the carousel.
TEST_F(LobbyJourney, AFeaturesRowOrCardComesAsItUnlocksWhileTheLobbyShows) {
    for (const bool hasCarousel : {false, true}) {
        SCOPED_TRACE(hasCarousel ? "the carousel" : "the list");
        const std::string flag = hasCarousel ? "piggy_open" : "daily_open";
        UseContent({FeatureGate("e_feature_lobby_carousel", hasCarousel),
                    fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": {{
                        "unlock": [{{"requirementType": "FlagRequirement", "checkSubject": "{}",
                        "checkType": "GreaterThan", "checkAmount": 0}}]}}}}}}}})",
                                hasCarousel ? "e_feature_piggy_bank" : "e_feature_daily_challenge", flag)});
        GivePlayer(R"({"flags": {"has_seen_quibbo_new_feature": 1}})");
        EnterLobby();
        // The carousel's cards, or the list's rows of the challenge.
        const auto featured = [hasCarousel] {
            if (!hasCarousel) {
                return static_cast<int>(
                    std::ranges::count(List().Rows(), LobbyCellType::DailyChallenge, &LobbyCellData::Kind));
            }
            const Ref<LobbyCarouselView> carousel = FindView<LobbyCarouselView>();
            return carousel ? carousel->GetItemCount() : -1;
        };
        const int before = featured();
        ASSERT_GE(before, 0);
        Run(SetFlagCommand::Create({.FlagName = flag, .FlagValue = 1}));
        RunFor(1s);
        Settle();
        EXPECT_EQ(featured(), before + 1);
        // A carousel with nothing to feature says so.
        EXPECT_EQ(TookError("Found zero Requested ListItem Types"), hasCarousel && before == 0);
        Quit();
    }
}

// A reload of the carousel that waits on an opponent's profile, and is overtaken by a later reload while it waits,
// leaves the later one's cards when its answer comes: the piggy bank's card, gone meanwhile, does not come back.
TEST_F(LobbyJourney, ACarouselReloadOvertakenWhileItWaitsLeavesTheLaterCards) {
    const auto gate = [](std::string_view feature, std::string_view flag) {
        return fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": {{
            "unlock": [{{"requirementType": "FlagRequirement", "checkSubject": "{}",
            "checkType": "GreaterThan", "checkAmount": 0}}]}}}}}}}})",
                           feature, flag);
    };
    UseContent({FeatureGate("e_feature_lobby_carousel", true), gate("e_feature_piggy_bank", "piggy_open"),
                gate("e_feature_suggested_matches", "suggest_open")});
    GivePlayer(
        R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1, "suggest_open": 1}})");
    EnterLobby();
    const Ref<LobbyCarouselView> carousel = FindView<LobbyCarouselView>();
    ASSERT_TRUE(carousel);
    Settle();
    const int cards = carousel->GetItemCount();
    const auto suggestions = ServiceLocator::SuggestedMatchManager->GetSuggestedMatches(0);
    ASSERT_FALSE(suggestions.empty());

    // The opponents' profiles are old, so that the next reload asks for the one it suggests; the answer is held.
    for (const SuggestedMatch& suggestion : suggestions) {
        if (const PlayerProfilePtr profile = ServiceLocator::Social->Profiles()->GetCachedProfile(suggestion.BotId)) {
            profile->LoadedOn = DateTime::UtcNow() - TimeSpan::FromHours(1);
        }
    }
    const int asked = Backend().RequestCount("ResolveProfiles");
    Backend().InjectFault("ResolveProfiles", backend::Fault::HoldAnswer);
    const auto held = [&] { return Backend().RequestCount("ResolveProfiles") - asked; };
    Run(SetFlagCommand::Create({.FlagName = "piggy_open", .FlagValue = 1}));
    RunFramesWhileHeld(2s, held);
    ASSERT_GT(held(), 0) << "the reload with the piggy bank's card asks for the suggested opponent";

    // Then nobody is suggested and the piggy bank closes: the next reload asks for no profile and draws its cards.
    Run(SetFlagCommand::Create({.FlagName = "suggest_open", .FlagValue = 0}));
    Run(SetFlagCommand::Create({.FlagName = "piggy_open", .FlagValue = 0}));
    RunFramesWhileHeld(1s, held);
    ASSERT_EQ(carousel->GetItemCount(), cards - 1) << "without the suggested opponent";

    Backend().ClearFaults();
    RunFor(2s);
    EXPECT_EQ(carousel->GetItemCount(), cards - 1) << "the older reload's cards do not come back";
}

TEST_F(LobbyJourney, ALoginCountsOnceADay) {
    EnterLobby();
    const int logins = Player().GetCounterValue("daily_adjust_login");
    Relaunch();
    EXPECT_EQ(Player().GetCounterValue("daily_adjust_login"), logins);
    Relaunch(24h);
    EXPECT_EQ(Player().GetCounterValue("daily_adjust_login"), logins + 1);
}

// The shop's badge calls from the fourth game on, while the shop's free chest is ready, until the shop is opened.
TEST_F(LobbyJourney, TheShopsBadgeCallsFromTheFourthGameUntilTheShopIsOpened) {
    UseContent({FeatureGate("e_feature_cosmetics", true)});
    constexpr auto Badge = "LobbyScreenView/shopTabButton/badgeContainer";
    struct Case {
        int GamesPlayed;
        int ChestWatchedHoursAgo; ///< -1 for never
        bool IsCalling;
    };
    for (const Case& each : {Case{3, -1, false}, Case{4, -1, true}, Case{4, 3, false}, Case{4, 5, true}}) {
        SCOPED_TRACE(fmt::format("{} games, the chest {} hours ago", each.GamesPlayed, each.ChestWatchedHoursAgo));
        GivePlayer(fmt::format(R"({{"playerStats": {{"gamesPlayed": {}}}}})", each.GamesPlayed));
        Start();
        auto& cosmetics = *GameState::Player->Record().mutable_cosmetics_state();
        if (each.ChestWatchedHoursAgo < 0) {
            cosmetics.clear_last_shop_chest_rv();
        } else {
            *cosmetics.mutable_last_shop_chest_rv() =
                ToTimestamp(GameTime::Now() - TimeSpan::FromHours(each.ChestWatchedHoursAgo));
        }
        Await(LobbyScreenView::Active()->UpdateTabBadges());
        EXPECT_EQ(IsShowing(Badge), each.IsCalling);
        Quit();
    }
    Start();
    ASSERT_TRUE(IsShowing(Badge));
    TapOn("shopTabButton");
    TapOn("homeTabButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing(Badge)) << "the shop has been opened";
}

// The shop's badge, which time alone turns on, calls while the lobby shows as the free chest comes off its cool-down.
TEST_F(LobbyJourney, TheShopsBadgeCallsAsTheFreeChestComesOffItsCooldownWhileTheLobbyShows) {
    UseContent({FeatureGate("e_feature_cosmetics", true)});
    constexpr auto Shop = "LobbyScreenView/shopTabButton/badgeContainer";
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    *GameState::Player->Record().mutable_cosmetics_state()->mutable_last_shop_chest_rv() =
        ToTimestamp(GameTime::Now() - TimeSpan::FromHours(3));
    FindView<LobbyScreenView>()->OnHomeButtonClicked();
    RunFor(2s);
    ASSERT_FALSE(IsShowing(Shop)) << "the chest is cooling down";
    PassTime(1h + 1s);
    RunFor(2s);
    EXPECT_TRUE(IsShowing(Shop)) << "without a tap or a command";
}

// A suggested opponent's row starts a duel with the opponent that it shows, and the list no longer suggests them once
// it is back.
TEST_F(LobbyJourney, ASuggestedOpponentsRowStartsADuelWithThemAndLeavesTheList) {
    UseContent({FeatureGate("e_feature_suggested_matches", true)});
    EnterLobby();
    const auto suggested = [] {
        std::vector<std::int64_t> ids;
        for (const auto& row : List().Rows()) {
            if (const auto* suggestion = dynamic_cast<const LobbySuggestedMatchCellData*>(row.get())) {
                ids.push_back(suggestion->Suggestion.BotId);
            }
        }
        return ids;
    };
    const std::vector<std::int64_t> before = suggested();
    ASSERT_FALSE(before.empty());
    GameObject& row = WaitFor("LobbySuggestedMatchCellView");
    const std::string shown = VisibleText(row);

    const Ref<GameObject> play = Find("playButton", row);
    ASSERT_TRUE(play);
    TapOn(*play);
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().CurrentMatch(); }, 10s));
    const std::int64_t opponent = GameScreen().CurrentMatch()->OpponentId();
    EXPECT_THAT(before, testing::Contains(opponent));
    const PlayerProfilePtr profile = ServiceLocator::Social->Profiles()->GetCachedProfile(opponent);
    ASSERT_TRUE(profile);
    EXPECT_THAT(shown, HasSubstr(PlayerProfile::GetDisplayName(profile, false))) << "the opponent that the row shows";
    ASSERT_FALSE(_stats.Of(StatsAction::game_started).empty());
    EXPECT_EQ(_stats.Of(StatsAction::game_started).back().at(StatsProp::trigger), "suggested_lobby");

    TapOn("GameScreenView/backButton");
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() != nullptr; }, 10s));
    Settle();
    EXPECT_THAT(suggested(), testing::Not(testing::Contains(opponent)));
}

// The day's login is reported to the attribution service once, also when the game dies a moment after the lobby has
// reported it: the day is counted as it is reported.
TEST_F(LobbyJourney, ALoginReportedAMomentBeforeACrashIsNotReportedAgain) {
    EnterLobby();
    const auto reported = [] {
        return std::ranges::count(StandIn<DesktopAttribution>().Events, std::string("y5e73m"),
                                  &AttributionSdk::Event::Token);
    };
    const auto before = reported();
    const int logins = Player().GetCounterValue("daily_adjust_login");
    Jump(24h);
    SaveASecondAgo();
    TapOn("shopTabButton");
    TapOn("homeTabButton");
    ASSERT_EQ(reported(), before + 1) << "the new day's login";
    KillAMillisecondLater();

    Start();
    Settle();
    EXPECT_EQ(reported(), before + 1);
    EXPECT_EQ(Player().GetCounterValue("daily_adjust_login"), logins + 1);
}

class CarouselJourney : public LobbyJourney, public testing::WithParamInterface<int> {
protected:
    /// The lobby with a carousel of at least two cards, the first in the middle.
    Ref<LobbyCarouselView> EnterLobbyWithCarousel() {
        SetVariant("carousel", GetParam());
        UseContent({R"({"entityTemplateId": "e_feature_daily_challenge",
                        "components": {"feature": {"requirements": {"unlock": []}}}})"});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        EnterLobby();
        const Ref<LobbyCarouselView> carousel = FindView<LobbyCarouselView>();
        if (!carousel || carousel->GetItemCount() < 2) {
            ADD_FAILURE() << "the lobby shows no carousel of two cards";
            return nullptr;
        }
        EXPECT_EQ(carousel->MiddleIndex(), 0);
        return carousel;
    }
};

TEST_P(CarouselJourney, ItTurnsByItselfAndByTheFinger) {
    const Ref<LobbyCarouselView> carousel = EnterLobbyWithCarousel();
    ASSERT_TRUE(carousel);
    RunFor(7s);
    EXPECT_EQ(carousel->MiddleIndex(), 1);

    const Vector2 left = carousel->WorldPosition() - Vector2{330, 0};
    Drag({left, left + Vector2{640, 0}, left + Vector2{641, 0}, left + Vector2{642, 0}});
    RunFor(2s);
    EXPECT_EQ(carousel->MiddleIndex(), 0);
}

TEST_P(CarouselJourney, ItHoldsStillUnderAFinger) {
    const Ref<LobbyCarouselView> carousel = EnterLobbyWithCarousel();
    ASSERT_TRUE(carousel);

    // The finger goes down on the middle card just before it would turn, and stays down past its time.
    RunFor(5s);
    Drag({carousel->WorldPosition()}, /*release=*/false);
    RunFor(8s);
    EXPECT_EQ(carousel->MiddleIndex(), 0) << "the pressed card stays under the finger";
    Window::SendPointer(Window::PointerAction::Release, carousel->WorldPosition());
    RunFor(1s);
}

// A lesson can bring a card to the middle and hold the carousel there; a name that is no card's holds it where it is.
TEST_P(CarouselJourney, ALessonHoldsItAtTheCardItNames) {
    for (const auto& [name, type] : {std::pair{"e_hold_still", "quibbo"}, {"e_hold_at_quibbo", "Quibbo"}}) {
        UseContent({fmt::format(R"({{"entityTemplateId": "{}", "tags": ["UXScript"], "components": {{"uxscript":
            {{"states": [{{"actions": [{{"lockCarousel": {{"carouselItemType": "{}"}}}}]}}]}}}}}})",
                                name, type)});
    }
    const auto lock = [](std::string_view name) {
        ServiceLocator::UXScripts->BeginUXScript(Player().RequireEntityTemplate(Etid(name)));
        RunFrames(2);
    };
    const Ref<LobbyCarouselView> carousel = EnterLobbyWithCarousel();
    ASSERT_TRUE(carousel);
    lock("e_hold_still");
    RunFor(12s);
    EXPECT_EQ(carousel->MiddleIndex(), 0) << "a name that no card has stops it where it is";

    lock("e_hold_at_quibbo");
    const int held = carousel->MiddleIndex();
    EXPECT_GT(held, 0);
    RunFor(12s);
    EXPECT_EQ(carousel->MiddleIndex(), held);
}

TEST_P(CarouselJourney, AnEmptyOneStandsStill) {
    SetVariant("carousel", GetParam());
    std::vector<std::string> locked;
    for (const char* feature : {"e_feature_daily_challenge", "e_feature_quibbo", "e_feature_suggested_matches",
                                "e_feature_daily_tasks", "e_feature_high_score_event", "e_feature_total_score_event"}) {
        locked.push_back(fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements":
            {{"unlock": [{{"requirementType": "Unachieveable"}}]}}}}}}}})",
                                     feature));
    }
    UseContent(locked);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}})");
    EnterLobby();
    const Ref<LobbyCarouselView> carousel = FindView<LobbyCarouselView>();
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->GetItemCount(), 0);
    RunFor(12s);
    const Vector2 left = carousel->WorldPosition() - Vector2{330, 0};
    Drag({left, left + Vector2{640, 0}, left + Vector2{641, 0}});
    RunFor(2s);
    EXPECT_EQ(carousel->GetItemCount(), 0);
    EXPECT_TRUE(IsShowing("newGameButton"));
    EXPECT_TRUE(TookError("carousel will be empty"));
}

INSTANTIATE_TEST_SUITE_P(BothVariants, CarouselJourney, testing::Values(0, 1));

class LobbyLanguageJourney : public InEachLanguage<LobbyJourney> {};

// The carousel's card of a suggested opponent holds the opponent's name at its size, on a second line where it needs
// one, in each language, as the bots' names are longest in French, German and Spanish.
TEST_P(LobbyLanguageJourney, TheSuggestedOpponentsCardHoldsTheirName) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    EnterLobby();
    const Ref<LobbyCarouselView> carousel = FindView<LobbyCarouselView>();
    ASSERT_TRUE(carousel);
    carousel->ToggleAutoScroll(false);
    carousel->ScrollToItemType(CarouselItemType::SuggestedMatch);
    RunFor(2s);
    const Ref<GameObject> card = Find("SuggestedMatchCarouselView");
    ASSERT_TRUE(card) << "the carousel shows a suggested opponent";
    EXPECT_THAT(CrampedLabels(*card), testing::IsEmpty());
    // Wendy's name runs longest in each language; the card draws her as it would were she the one suggested.
    constexpr std::int64_t Wendy = 124;
    ASSERT_TRUE(Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({Wendy})).contains(Wendy));
    Find("SuggestedMatchCard", *card)->GetComponent<SuggestedMatchCard>()->Render({.BotId = Wendy, .BackgroundId = 2});
    ASSERT_TRUE(RunUntil([&] { return VisibleText(*card).find("Wendy") != std::string::npos; }, 5s));
    RunFor(0.5s);
    EXPECT_THAT(CrampedLabels(*card), testing::IsEmpty());
    Look("lobby-suggested-opponent");
}

// A player far along the level matches reads the next level's figure as the language groups figures.
TEST_P(LobbyLanguageJourney, TheNextLevelMatchIsNumberedAsTheLanguageWritesFigures) {
    SetVariant("lobby_variant_level_matches", 1);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1},
                   "levelMatchesState": {"currentLevelMatch": 12344}})");
    EnterLobby();
    const std::string expected = Loc::alize("match_level", {{"level", FormatGrouped(12345)}});
    EXPECT_TRUE(RunUntil([&] { return WaitFor("matchLevelNumber").GetComponent<TextLabel>()->Text() == expected; }, 5s))
        << WaitFor("matchLevelNumber").GetComponent<TextLabel>()->Text() << " is not " << expected;
    EXPECT_THAT(expected, testing::Not(HasSubstr("12345")));
    EXPECT_THAT(CrampedLabels(*Find("matchLevelNumber")), testing::IsEmpty());
    Look("lobby-level-match");
}

// The opponent of a level match is the level itself: the open game names it by the level's figure, not by the bot's
// name, before and after the first turn.
TEST_P(LobbyLanguageJourney, TheOpponentOfALevelMatchIsNamedByTheLevel) {
    SetVariant("lobby_variant_level_matches", 1);
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20},
                   "flags": {"has_seen_quibbo_new_feature": 1, "chest_help_seen": 1, "tile_drag_help_seen": 1},
                   "levelMatchesState": {"currentLevelMatch": 12344}})");
    EnterLobby();
    TapOn(WaitFor("newGameButton"));
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }, 10s));
    ASSERT_TRUE(WaitForOpenTurn());
    const std::string expected = Loc::alize("match_level_opponent", {{"level", FormatGrouped(12345)}});
    const auto theirName = [] { return WaitFor("scoreboard/theirName").GetComponent<TextLabel>()->Text(); };
    EXPECT_EQ(theirName(), expected);
    PlayTurnByTaps();
    EXPECT_EQ(theirName(), expected);
    EXPECT_THAT(CrampedLabels(*Find("scoreboard/theirName")), testing::IsEmpty());
    Look("level-match-opponent");
}

// A bin that the pond did not empty says so in the player's language.
TEST_P(LobbyLanguageJourney, ABinThatThePondDidNotEmptySaysSo) {
    EnterLobby();
    FinishDuel(StartBotDuel());
    List().Refresh(true, false);
    Settle();
    Backend().InjectFault("ClearRecentMatches", backend::Fault::Refuse, 1);
    TapOn("trashButton");
    WaitFor("AlertDialog");
    RunFor(0.5s);
    EXPECT_THAT(CrampedLabels(*Find("AlertDialog")), testing::IsEmpty());
    Look("lobby-clear-failed");
    _sandbox.TakeErrors("Clear matches had no participant in response?");
    _sandbox.TakeErrors("Failed to parse my state from the answer");
}

INSTANTIATE_TEST_SUITE_P(Languages, LobbyLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

/// A player whose lobby holds the panels of what they have opened, with every feature of the lobby on and an offer
/// running: the feature bar from the tenth game, the pet's panel as well from the thirtieth. Among their matches are
/// some of their turn and some finished, whose results wait to be collected.
class MatchesInReachJourney : public JourneyTest {
protected:
    MatchesInReachJourney() {
        UseContent({R"({"entityTemplateId": "e_lto_test_reach", "tags": ["LTO"], "components": {"lto":
            {"durationSeconds": 360000, "displayPriority": 1, "presentation": {"hudPath": "UI/LTO/LTOHUDButton"}}}})"});
    }

    static constexpr std::pair<int, int> Windows[] = {{540, 960}, {540, 1200}, {720, 960}};

    /// At each shape of window a finger scrolls the list to a match of the player's turn and opens it, and to a
    /// finished one and collects it.
    void ExpectMatchesInReachAfter(int games, const std::function<bool()>& panelShows) {
        TurnEveryFeatureOn();
        GivePlayer(fmt::format(
            R"({{"playerStats": {{"gamesPlayed": {}}}, "flags": {{"has_seen_quibbo_new_feature": 1}}}})", games));
        Start();
        SkipFirstTimeMatches();
        std::vector<std::string> finished;
        for (std::size_t count = 0; count < std::size(Windows); ++count) {
            finished.push_back(StartBotDuel());
            PlayToTheEnd(finished.back());
        }
        const std::string mine = StartBotDuel();
        PlayMyTurns(StartBotDuel());
        // A running offer's button, which takes a row of pills of its own below the top bar.
        Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_test_reach")));
        for (std::size_t shape = 0; shape < std::size(Windows); ++shape) {
            const auto [width, height] = Windows[shape];
            SCOPED_TRACE(fmt::format("{} by {}", width, height));
            Window::Resize(width, height);
            EnterLobby(panelShows);
            TapOn(Reach(mine));
            WaitFor("GameScreenView");
            EnterLobby(panelShows);
            TapOn(Reach(finished[shape]));
            WaitFor("GameScreenView");
        }
        Window::Resize(540, 960);
    }

    /// A lobby freshly shown, with whatever opened by itself closed.
    void EnterLobby(const std::function<bool()>& panelShows) {
        Relaunch();
        for (int prompt = 0; prompt < 12 && (RunFor(2s), ServiceLocator::UI->TopDialog() || !IsShowing("pills"));
             ++prompt) {
            PressBack();
        }
        ASSERT_TRUE(panelShows()) << "the panel is part of the lobby";
        RunFor(1s);
    }

    /// From the top of the list, moves the rows up, half of what the list shows at a time as a finger does, until the
    /// row of the match stands whole in the list's sight with its button in reach: its button.
    static GameObject& Reach(const std::string& id) {
        const GameObject& list = WaitFor("LobbyScrollerView");
        // Short pulls, which refresh nothing, bring the rows to the top.
        for (int pull = 0; pull < 8; ++pull) {
            Move(-std::min(list.WorldRect().Size.Y / 2, 100.0f));
        }
        for (int drag = 0; drag < 30; ++drag) {
            const Rect sight = list.WorldRect();
            for (const Ref<GameObject>& row : FindAll("LobbyMatchCellView")) {
                const Match* shown = row->GetComponent<LobbyMatchCellView>()->ShownMatch();
                const Ref<GameObject> button = Find("playButton", *row);
                const Rect rect = Find("card", *row)->WorldRect();
                if (shown && shown->UniqueId == id && button && rect.Min.Y >= sight.Min.Y - 0.5f &&
                    rect.Max().Y <= sight.Max().Y + 0.5f && CanTouch(*button)) {
                    return *button;
                }
            }
            Move(std::max(sight.Size.Y / 2, 4.0f));
        }
        throw std::runtime_error(fmt::format("No finger reaches the row of the match {} in the list's {} of height", id,
                                             list.WorldRect().Size.Y));
    }

    /// A drag in the middle of the list that moves the rows up by `distance`, or down for less than none.
    static void Move(float distance) {
        const Rect sight = WaitFor("LobbyScrollerView").WorldRect();
        // y runs up: the finger moves up the screen to move the rows up.
        const Vector2 from{sight.Center().X, sight.Center().Y - distance / 2};
        std::vector<Vector2> way;
        for (int step = 0; step <= 4; ++step) {
            way.push_back(from + Vector2{0, distance * static_cast<float>(step) / 4});
        }
        // It rests before it lets go, so that the rows do not fly on.
        way.insert(way.end(), 3, way.back());
        Drag(way);
        RunFor(1s);
    }
};

TEST_F(MatchesInReachJourney, BesideTheFeatureBar) {
    ExpectMatchesInReachAfter(10, [] { return GameState::FeatureBar->IsShowing() && !IsShowing("petAreaBack"); });
}

// In a developer build, whose shortcuts make the pet's panel taller still.
TEST_F(MatchesInReachJourney, BesideThePetAndTheFeatureBar) {
    UseDeveloperBuild();
    ExpectMatchesInReachAfter(30, [] { return GameState::FeatureBar->IsShowing() && IsShowing("petAreaBack"); });
}

} // namespace
} // namespace glimmer::test
