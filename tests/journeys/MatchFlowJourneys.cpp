#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "game/TurnTexts.h"
#include "game/matches/GameMatchManager.h"
#include "services/social/PlayerProfile.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"

// The ways into and out of a duel, as buttons start them.
namespace glimmer::test {
namespace {

class MatchFlowJourney : public JourneyTest {
protected:
    MatchFlowJourney() {
        KeepFeaturesOff();
        SetVariant("feature_energy", 1);
        Start();
        SkipFirstTimeMatches();
    }

    static ZorbickGameManager& Game() { return *ServiceLocator::ZorbickGameManager; }
    static int Energy() { return Player().GetResourceValue(Etid("e_resource_energy"), GameTime::Now()); }
    static int BookedTurns() { return Record().daily_leaderboard_state().player_history_turns_recorded(); }

    StatValue LastStat(StatsAction action, StatsProp property) {
        const auto& counted = _stats.Of(action);
        return counted.empty() ? StatValue() : ValueOr(counted.back(), property);
    }
};

TEST_F(MatchFlowJourney, AMatchCostsEnergyAndIsAcceptedOnlyWhenItIsFirstOpened) {
    const int energy = Energy();
    const int started = Player().GetCounterValue("matches_started");
    ASSERT_TRUE(Await(Game().BeginPlayNewMatch(/*forceBotMatch=*/true, "lobby")));
    const std::string id = GetAnalyticsValueString(LastStat(StatsAction::game_started, StatsProp::game_id));
    const int energyLeft = Energy();
    EXPECT_LT(energyLeft, energy);
    EXPECT_EQ(LastStat(StatsAction::game_started, StatsProp::trigger), StatValue("lobby"));

    Await(Game().BeginPlayMatch(id, "list"));
    EXPECT_EQ(Energy(), energyLeft);
    EXPECT_EQ(Player().GetCounterValue("matches_started"), started + 1);
    EXPECT_FALSE(IsShowing("LoadingScreen"));
}

TEST_F(MatchFlowJourney, AMatchThatCannotBeMadeCostsNothingAndSaysSo) {
    const int energy = Energy();
    const auto stranger = std::make_shared<PlayerProfile>();
    stranger->PlayerId = 987'654'321;

    EXPECT_FALSE(Await(Game().BeginPlayMatchWithPlayer(stranger, "search")));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("create_match_error_body")));
    EXPECT_FALSE(IsShowing("LoadingScreen"));
    EXPECT_EQ(Energy(), energy);
    EXPECT_TRUE(TookError("Failed to"));
}

TEST_F(MatchFlowJourney, AConcessionIsResolvedAndCanBeFollowedByARematch) {
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    const MatchPtr match = Duel(id);
    Await(Game().ConcedeMatch(match, /*isEarlyConcede=*/false, /*cancelled=*/false));

    EXPECT_EQ(LastStat(StatsAction::game_finished, StatsProp::result), StatValue("lose"));
    EXPECT_EQ(LastStat(StatsAction::game_finished, StatsProp::disposition), StatValue("conceded"));
    EXPECT_FALSE(Game().HasPlayerStartedMatch(id));

    ASSERT_TRUE(Await(Game().BeginRematch(match, "game_over")));
    const std::string next = GetAnalyticsValueString(LastStat(StatsAction::game_started, StatsProp::game_id));
    EXPECT_NE(next, id);
    EXPECT_EQ(Duel(next)->OpponentId(), match->OpponentId());
}

TEST_F(MatchFlowJourney, OpeningAMatchSendsTheTurnThatWasLeftUnsent) {
    const std::string id = StartBotDuel();
    const int booked = BookedTurns();
    game::MatchGameState state = DuelState(id);
    RecordPlayerTurn(state, {0, 9, "hop"});
    auto& turnState = ValueAt(*Record().mutable_player_turn_states(), id);
    *turnState.mutable_attached_game_state() = state;
    turnState.set_is_game_state_attached(true);

    OpenDuel(id);
    EXPECT_EQ(Duel(id)->LastMoveShortDescription, "You scored 9");
    WaitForMyTurn(id);
    OpenDuel(id);
    EXPECT_EQ(DuelState(id).turns_size(), 3);
    EXPECT_EQ(BookedTurns(), booked + 1);
}

TEST_F(MatchFlowJourney, PushTextsFitTheMove) {
    PlayerProfile ann;
    ann.ScreenName = "Ann#42";
    const auto text = [&](int turnCount, int score, bool gameOver) {
        return GeneratePushNotifText(turnCount, score, &ann, gameOver, /*asOpponent=*/true);
    };
    EXPECT_THAT(text(1, 8, false), testing::HasSubstr("challenged"));
    EXPECT_EQ(text(3, 1200, false), "Ann scored 1,200. Can you top that?");
    EXPECT_THAT(text(3, 0, false), testing::HasSubstr("skipped a turn"));
    EXPECT_THAT(text(10, 8, true), testing::HasSubstr("finished with"));
    EXPECT_THAT(text(10, 0, true), testing::HasSubstr("skipped the last turn"));
    EXPECT_EQ(GeneratePushNotifTitle(1, &ann, true), "Ann wants to play");
    EXPECT_EQ(GenerateTurnDescription(987'654'321, 5), Loc::alize("unknown_player_name") + " scored 5");
}

} // namespace
} // namespace glimmer::test
