#include "backend/core/Settings.h"
#include "base/GameTime.h"
#include "common/Containers.h"
#include "common/Json.h"
#include "game/DAWGManager.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "services/matches/MatchManager.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/lobby/list/LobbyMatchCellView.h"

// Whole duels in the real game against the real backend, played without the game screen.
namespace glimmer::test {
namespace {

using backend::Fault;

constexpr auto PastExpiry = 24h * 7 + 1min;
constexpr int TurnsPerDuel = 10;

class DuelJourney : public JourneyTest {
protected:
    explicit DuelJourney(backend::BackendOptions options = {}) : JourneyTest(std::move(options)) { KeepFeaturesOff(); }

    static GameMatchManager& Matches() { return *ServiceLocator::Matches; }
    static int Streak() { return Record().player_stats().current_win_streak(); }
    static int Xp() { return ValueOr(Record().wallet(), Etid("e_resource_xp")); }
    static bool IsBooked(const std::string& id) { return Contains(Record().resolved_matches(), id); }
    static auto Resolve(const std::string& id) {
        return Await(ServiceLocator::ZorbickGameManager->ProcessMatchEnd(Duel(id)));
    }

    /// Gives the id of that device's player.
    int64_t PlayAs(std::string_view device) {
        SwitchTo(device);
        SkipFirstTimeMatches();
        return Player().Id();
    }

    /// Quick play for a player who has had a bot lately, and so asks for a person.
    static std::string SearchForAPerson() {
        Record().set_last_bot_match_time(ToUnixSeconds(GameTime::Now()));
        return FindDuel();
    }

    /// Ann has challenged Bob and played her first word, and the game is now Bob's.
    std::string ChallengeBob() {
        _bob = PlayAs("bob");
        _ann = PlayAs("ann");
        const std::string id = ChallengePlayer(_bob);
        PlayMyTurns(id);
        PlayAs("bob");
        return id;
    }

    /// Both have played a round, and Bob, whose turn it is, is at the lobby of his device.
    std::string BobsTurnAfterARoundEach() {
        const std::string id = ChallengeBob();
        for (const char* device : {"bob", "ann"}) {
            PlayAs(device);
            OpenDuel(id);
            PlayMyTurns(id);
        }
        PlayAs("bob");
        return id;
    }

    /// "ABBA...", with A for whoever began.
    static std::string TurnOrder(const game::MatchGameState& state) {
        std::string order;
        for (const auto& turn : state.turns()) {
            order += turn.player_id() == state.turns(0).player_id() ? 'A' : 'B';
        }
        return order;
    }

    static void ExpectSoundEnd(const std::string& id) {
        const game::MatchGameState state = DuelState(id);
        EXPECT_EQ(TurnOrder(state), "ABBAABBAAB");
        for (const auto& turn : state.turns()) {
            EXPECT_TRUE(turn.word().empty() || ServiceLocator::DawgManager->IsWordValid(state.locale(), turn.word()));
        }
        EXPECT_TRUE(Duel(id)->IsComplete());
        EXPECT_THAT(Duel(id)->WinningPlayers, testing::ElementsAre(GetWinningPlayer(state)));
    }

    int64_t _ann = 0;
    int64_t _bob = 0;
};

/// With the request budgets as deployed, which a journey's deployment otherwise lifts.
class DeployedBudgetDuelJourney : public DuelJourney {
protected:
    DeployedBudgetDuelJourney() : DuelJourney(Deployed()) {}

    static backend::BackendOptions Deployed() {
        const backend::WebLimits deployed;
        const Json budgets{{"RequestBurstPerAddress", deployed.RequestBurstPerAddress},
                           {"RequestsPerSecondPerAddress", deployed.RequestsPerSecondPerAddress},
                           {"RequestBurstPerPlayer", deployed.RequestBurstPerPlayer},
                           {"RequestsPerSecondPerPlayer", deployed.RequestsPerSecondPerPlayer}};
        return {.settingsPatch = ToJsonText(Json{{"Web", budgets}})};
    }
};

// Sent far faster than a finger can, a start and five duels still fit in a player's burst, with nothing refilled: a
// game that polled on every frame, or retried without end, would be turned away here.
TEST_F(DeployedBudgetDuelJourney, AStartAndFiveDuelsFitInAPlayersBurst) {
    PlayAs("ann");
    for (int64_t bot = 101; bot <= 105; ++bot) {
        SCOPED_TRACE(bot);
        const std::string id = ChallengePlayer(bot);
        ASSERT_TRUE(FinishDuel(id));
        ExpectSoundEnd(id);
    }
    EXPECT_EQ(Record().player_stats().games_played(), 5);
    EXPECT_LT(Backend().RequestsSeen(), std::uint64_t(backend::WebLimits().RequestBurstPerPlayer));
}

TEST_F(DuelJourney, EveryBotPlaysToTheEndAndTheStreakFollowsTheResults) {
    PlayAs("ann");
    int streak = 0;
    for (int64_t bot = 101; bot <= 140; ++bot) {
        SCOPED_TRACE(bot);
        const std::string id = ChallengePlayer(bot);
        ASSERT_TRUE(FinishDuel(id));
        ExpectSoundEnd(id);
        const int64_t winner = GetWinningPlayer(DuelState(id));
        streak = winner == Player().Id() ? streak + 1 : winner == bot ? 0 : streak;
        EXPECT_EQ(Streak(), streak);
    }
    EXPECT_EQ(Record().player_stats().games_played(), 40);
    EXPECT_EQ(Record().turns_completed(), 40 * TurnsPerDuel / 2);
}

TEST_F(DuelJourney, RewardsArePaidOnceEvenAcrossARestart) {
    PlayAs("ann");
    const std::string id = StartBotDuel();
    PlayToTheEnd(id);
    const int before = Xp();
    ASSERT_TRUE(Resolve(id));
    const int paid = Xp();
    EXPECT_GT(paid, before);

    Relaunch();
    EXPECT_FALSE(Resolve(id));
    _sandbox.TakeErrors("Match already resolved");
    EXPECT_EQ(Xp(), paid);
    EXPECT_EQ(Record().player_stats().games_played(), 1);
}

TEST_F(DuelJourney, TheFirstTimeMatchesAreCompletedOnTheService) {
    PlayAsNewcomer();
    Start();
    for (int played = 1; played <= 2; ++played) {
        const std::string id = StartBotDuel();
        EXPECT_TRUE(Duel(id)->IsFirstTimeMatch());
        FinishDuel(id);
        Relaunch();
        EXPECT_TRUE(Duel(id)->IsComplete());
        EXPECT_EQ(Record().ftue_matches_played(), played);
    }
    EXPECT_FALSE(Duel(StartBotDuel())->IsFirstTimeMatch());
}

TEST_F(DuelJourney, TwoPlayersFoundByMatchmakingEndWithTheSameScores) {
    _bob = PlayAs("bob");
    _ann = PlayAs("ann");
    const std::string id = SearchForAPerson();
    EXPECT_EQ(Duel(id)->OpponentId(), Match::NoOpponent);
    PlayMyTurns(id);

    PlayAs("bob");
    ASSERT_EQ(SearchForAPerson(), id);
    EXPECT_EQ(Duel(id)->OpponentId(), _ann);
    Await(Matches().Service().RefreshMatches(true)); // Must not unseat him.
    PlayMyTurns(id);
    Backend().Restart();
    for (const char* device : {"ann", "bob", "ann", "bob"}) {
        PlayAs(device);
        OpenDuel(id);
        PlayMyTurns(id);
    }

    const game::MatchGameState bobsView = DuelState(id);
    for (const char* device : {"bob", "ann"}) {
        PlayAs(device);
        ExpectSoundEnd(id);
        EXPECT_EQ(DuelState(id).SerializeAsString(), bobsView.SerializeAsString());
        EXPECT_TRUE(Resolve(id));
        const int64_t winner = GetWinningPlayer(bobsView);
        EXPECT_EQ(Streak(), winner == Player().Id() ? 1 : 0);
        EXPECT_EQ(Duel(id)->GetOutcome(winner).value().Results.size(), 2u);
    }
}

TEST_F(DuelJourney, TwoWhoAskForAPersonOneAfterTheOtherShareOneMatchBeforeEitherHasMoved) {
    _bob = PlayAs("bob");
    _ann = PlayAs("ann");
    const std::string anns = SearchForAPerson();
    EXPECT_EQ(Duel(anns)->OpponentId(), Match::NoOpponent);

    PlayAs("bob");
    const std::string bobs = SearchForAPerson();
    EXPECT_EQ(bobs, anns) << "Bob sits down in Ann's match";
    EXPECT_EQ(Duel(bobs)->OpponentId(), _ann);

    PlayAs("ann");
    EXPECT_EQ(Duel(anns)->OpponentId(), _bob);
    const auto strays = [] {
        return std::ranges::count_if(ServiceLocator::Matches->AllMatches(),
                                     [](const auto& entry) { return entry.second->OpponentId() == Match::NoOpponent; });
    };
    EXPECT_EQ(strays(), 0) << "no match of her own waits against nobody";
    OpenDuel(anns);
    PlayMyTurns(anns);
    PlayAs("bob");
    OpenDuel(anns);
    PlayMyTurns(anns);
    EXPECT_EQ(TurnOrder(DuelState(anns)), "ABB");
    EXPECT_EQ(DuelState(anns).turns(0).player_id(), _ann);
    EXPECT_EQ(strays(), 0);
}

TEST_F(DuelJourney, AConcessionEndsTheMatchForBoth) {
    const std::string id = ChallengeBob();
    OpenDuel(id);
    GivePlayer(R"({"playerStats": {"currentWinStreak": 2}})");
    Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(id), false, false));
    EXPECT_EQ(Streak(), 0);

    PlayAs("ann");
    EXPECT_TRUE(Duel(id)->IsComplete());
    EXPECT_EQ(Duel(id)->ConcededBy, _bob);
    EXPECT_THAT(Duel(id)->WinningPlayers, testing::ElementsAre(_ann));
    EXPECT_TRUE(RunUntil([&] { return IsBooked(id); })) << "booked as Ann's start learns of it";
    EXPECT_EQ(Streak(), 1);
}

TEST_F(DuelJourney, WhoeverLetsAMatchExpireLosesIt) {
    const std::string id = ChallengeBob();
    OpenDuel(id);
    PlayMyTurns(id);
    EXPECT_FALSE(Matches().ExpiresSoon(*Duel(id)));
    Relaunch(24h * 5 + 1min);
    EXPECT_TRUE(Matches().ExpiresSoon(*Duel(id)));

    Relaunch(48h);
    EXPECT_TRUE(Duel(id)->TimedOut);
    EXPECT_THAT(Duel(id)->WinningPlayers, testing::ElementsAre(_bob));
    PlayAs("ann");
    EXPECT_TRUE(RunUntil([&] { return IsBooked(id); }));
    EXPECT_EQ(Streak(), 0);
}

// A game left open is brought up to date as the day turns, as a start would: a challenge that ran out of time
// unanswered while the player was busy in another match is called off then, not only at the next start.
TEST_F(DuelJourney, AChallengeThatExpiresInAGameLeftOpenIsTimedOutAsTheDayTurns) {
    const std::string id = ChallengeBob();
    PlayAs("ann");
    Relaunch(24h * 6 + 12h);
    ASSERT_FALSE(Duel(id)->IsComplete());
    const DateTime expiry = FromUnixTime(Duel(id)->LastMoveOn + Duel(id)->MatchExpiresSeconds());
    const DateTime midnight = expiry.Date().AddDays(1);
    ShowNewBotDuel();

    PassTime(Seconds((midnight - GameTime::Now()).TotalSeconds()) - 1min);
    RunFor(5s);
    ASSERT_TRUE(GameScreenView::Active());
    EXPECT_FALSE(Duel(id)->IsComplete()) << "nothing has asked for it yet";
    PassTime(1min);
    ASSERT_TRUE(RunUntil([&] { return Duel(id)->IsComplete(); }, 10s));
    EXPECT_EQ(Duel(id)->ConcededBy, _bob);
    EXPECT_THAT(Duel(id)->WinningPlayers, testing::ElementsAre(_ann));
}

// The service forfeits a duel under way whose time has run out as it is next asked of it. A word played after that,
// whether the first of two turns in a row or the one that passes, is refused, and the match shows the end that the
// service gave it, on both sides.
TEST_F(DuelJourney, AWordPlayedAfterTheTimeRanOutIsRefusedAndTheMatchEndsOnTime) {
    for (const bool isPassing : {false, true}) {
        SCOPED_TRACE(isPassing ? "the turn that passes" : "the first of two turns");
        const std::string id = BobsTurnAfterARoundEach();
        OpenDuel(id);
        ASSERT_TRUE(Duel(id)->IsLocalPlayersTurn()) << "the next round, Bob's";
        if (isPassing) {
            ASSERT_TRUE(PlayMyTurn(id));
        }
        const int turns = DuelState(id).turns_size();
        const int chestPoints = Record().turn_progress_chest_state().current_progress();
        const int turnsCompleted = Record().turns_completed();
        PassTime(PastExpiry);
        EXPECT_FALSE(PlayMyTurn(id));
        EXPECT_EQ(Record().turn_progress_chest_state().current_progress(), chestPoints) << "the refused word's points";
        EXPECT_EQ(Record().turns_completed(), turnsCompleted);
        ASSERT_TRUE(Duel(id)->IsComplete());
        EXPECT_TRUE(Duel(id)->TimedOut);
        EXPECT_EQ(Duel(id)->ConcededBy, _bob);
        EXPECT_EQ(DuelState(id).turns_size(), turns) << "the refused word is no turn of the match";

        PlayAs("ann");
        ASSERT_TRUE(Duel(id)->IsComplete());
        EXPECT_THAT(Duel(id)->WinningPlayers, testing::ElementsAre(_ann));
        EXPECT_EQ(DuelState(id).turns_size(), turns);
    }
}

/// Four minutes a turn, as a deployment that tries short turns out has it.
class ShortTurnDuelJourney : public DuelJourney {
protected:
    static constexpr auto TurnTime = 240s;

    ShortTurnDuelJourney() : DuelJourney(ShortTurns()) {}

    static backend::BackendOptions ShortTurns() {
        const Json format{{"FormatName", "Default"},
                          {"BotsEnabled", true},
                          {"BotsDefaulted", false},
                          {"EnableExpiry", true},
                          {"ExpirySeconds", TurnTime.count()},
                          {"ExpiryNotifications", Json::array({60, 180})}};
        return {.settingsPatch = ToJsonText(Json{{"Formats", Json::array({format})}})};
    }
};

// The lobby's row of a duel whose time runs out while it shows asks the service for the match, which the service ends
// on time as it answers: the row then reads as that end, with no turn left to play.
TEST_F(ShortTurnDuelJourney, TheLobbysRowOfADuelWhoseTimeRunsOutShowsItsEnd) {
    const std::string id = BobsTurnAfterARoundEach();
    const auto rowText = [&]() -> std::optional<std::string> {
        for (const Ref<GameObject>& row : FindAll("LobbyMatchCellView")) {
            const Match* shown = row->GetComponent<LobbyMatchCellView>()->ShownMatch();
            if (shown && shown->UniqueId == id) {
                return VisibleText(*row);
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(RunUntil([&] { return LobbyScreenView::Active() && rowText(); })) << VisibleText();
    ASSERT_THAT(*rowText(), testing::HasSubstr("Your turn"));

    PassTime(TurnTime);
    RunFor(5s);
    ASSERT_TRUE(rowText());
    EXPECT_THAT(*rowText(), testing::HasSubstr("You ran out of time"));
    EXPECT_THAT(*rowText(), testing::HasSubstr("0\n–\n1\n")) << "the standing with the lost match, as its end shows";
    EXPECT_THAT(*rowText(), testing::HasSubstr("Rematch")) << "the end is booked, and nothing waits to be collected";
    EXPECT_THAT(*rowText(), testing::Not(testing::HasSubstr("Your turn")));
    EXPECT_TRUE(Duel(id)->TimedOut);
}

// A duel lost on time while the player is in the lobby is counted at once: My stats show the loss without its end
// screen, which shows that end when it opens later and counts it no second time.
TEST_F(ShortTurnDuelJourney, ALossOnTimeCountsBeforeItsEndScreenOpensAndOnceAfter) {
    const std::string id = BobsTurnAfterARoundEach();
    ASSERT_TRUE(RunUntil([] { return LobbyScreenView::Active() != nullptr; }));
    const auto& stats = Record().player_stats();
    ASSERT_EQ(stats.games_played(), 0);

    PassTime(TurnTime);
    ASSERT_TRUE(RunUntil([&] { return stats.games_lost() == 1; }, 10s)) << VisibleText();
    EXPECT_TRUE(Duel(id)->TimedOut);
    EXPECT_EQ(stats.games_played(), 1);
    EXPECT_EQ(ValueOr(stats.opponent_losses(), _ann, 0), 1);
    EXPECT_EQ(_stats.Of(StatsAction::game_finished).size(), 1u);
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::PlayerStatsScreenViewId);
    EXPECT_EQ(WaitFor("gamesLost").Get<std::string>("value"), "1");
    EXPECT_EQ(WaitFor("gamesPlayed").Get<std::string>("value"), "1");

    Await(ServiceLocator::ZorbickGameManager->BeginPlayMatch(id, "lobby"));
    ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() != nullptr; }));
    RunFor(10s);
    EXPECT_THAT(VisibleText(), testing::HasSubstr("ran out of time")) << VisibleText();
    EXPECT_EQ(stats.games_played(), 1);
    EXPECT_EQ(stats.games_lost(), 1);
    EXPECT_EQ(ValueOr(stats.opponent_losses(), _ann, 0), 1);
    EXPECT_EQ(_stats.Of(StatsAction::game_finished).size(), 1u);
}

/// A duel in which I have played a word after which I go on, as the first of my two turns in a row: a turn that does
/// not pass. Ann plays on her own for a bot duel, or as Bob after she has challenged him.
class KeptTurnEnding : public DuelJourney, public testing::WithParamInterface<bool> {
protected:
    static bool IsAgainstABot() { return GetParam(); }

    std::string KeepATurn() {
        std::string id;
        if (IsAgainstABot()) {
            _ann = PlayAs("ann");
            id = StartBotDuel();
            PlayMyTurns(id);
            WaitForMyTurn(id);
        } else {
            id = ChallengeBob();
            OpenDuel(id);
        }
        const int before = DuelState(id).turns_size();
        EXPECT_TRUE(PlayMyTurn(id));
        _seen = DuelState(id);
        EXPECT_EQ(_seen.turns_size(), before + 1);
        EXPECT_GT(_seen.turns().rbegin()->score(), 0) << "a word, rather than a skip";
        EXPECT_TRUE(Duel(id)->IsInProgress() && Duel(id)->IsLocalPlayersTurn());
        return id;
    }

    static int ScoreOf(const game::MatchGameState& state, int64_t player) { return GetPlayer(state, player)->score(); }

    static std::string BestWord(const game::MatchGameState& state) {
        return std::ranges::max_element(state.turns(), {}, &game::MatchGameStateTurn::score)->word();
    }

    /// The turns of what I saw are the first of the end's, and the end counts them: on my device, and as the
    /// service keeps the match for the other side.
    void ExpectTheEndHoldsWhatISaw(const std::string& id, std::size_t turnsAfter = 0) {
        const int64_t me = Player().Id();
        const auto expectHolds = [&](const game::MatchGameState& end, std::string_view where) {
            SCOPED_TRACE(where);
            ASSERT_EQ(end.turns_size(), _seen.turns_size() + static_cast<int>(turnsAfter));
            for (int turn = 0; turn < _seen.turns_size(); ++turn) {
                EXPECT_EQ(end.turns(turn).word(), _seen.turns(turn).word()) << turn;
            }
            if (turnsAfter == 0) {
                EXPECT_EQ(ScoreOf(end, me), ScoreOf(_seen, me));
                EXPECT_EQ(BestWord(end), BestWord(_seen));
            }
        };
        ASSERT_TRUE(Duel(id)->IsComplete());
        const game::MatchGameState end = DuelState(id);
        expectHolds(end, "the end on my device");
        ASSERT_FALSE(_stats.Of(StatsAction::game_finished).empty());
        EXPECT_EQ(_stats.Of(StatsAction::game_finished).back().at(StatsProp::score), StatValue(ScoreOf(end, me)));
        EXPECT_EQ(Record().player_turn_states().count(id), 0u) << "the match is resolved";

        // The service's copy, as a fresh read of my list brings it, or else its stored state.
        Duel(id)->DeserializedGameState.reset();
        Await(Matches().Service().RefreshMatches(true));
        const std::optional<game::MatchGameState> kept = Await(Matches().FetchMatchState(Duel(id), true));
        ASSERT_TRUE(kept);
        expectHolds(*kept, "the service's");
    }

    game::MatchGameState _seen;
};

TEST_P(KeptTurnEnding, AResignationEndsTheMatchWithTheTurn) {
    const std::string id = KeepATurn();
    EXPECT_TRUE(Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(id), false, false)));
    EXPECT_EQ(Duel(id)->ConcededBy, Player().Id());
    ExpectTheEndHoldsWhatISaw(id);
}

TEST_P(KeptTurnEnding, AKillAMomentAfterTheTurnOrAfterTheResignationLosesNoTurn) {
    const std::string id = KeepATurn();
    KillAMillisecondLater();
    Start();
    OpenDuel(id);
    EXPECT_EQ(DuelState(id).SerializeAsString(), _seen.SerializeAsString());

    const int sent = Backend().RequestCount("ConcedeMatch");
    const auto conceding = ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(id), false, false);
    ASSERT_TRUE(RunUntil([&] { return Backend().RequestCount("ConcedeMatch") > sent; }));
    KillAMillisecondLater();
    Start();
    ASSERT_TRUE(Duel(id)->IsComplete());
    EXPECT_EQ(Duel(id)->ConcededBy, Player().Id());
    if (Record().player_turn_states().contains(id)) {
        Resolve(id);
    }
    ExpectTheEndHoldsWhatISaw(id);
}

TEST_P(KeptTurnEnding, ATimeOutEndsTheMatchWithTheTurn) {
    const std::string id = KeepATurn();
    Relaunch(PastExpiry);
    EXPECT_TRUE(Duel(id)->TimedOut);
    EXPECT_THAT(Duel(id)->WinningPlayers, testing::Not(testing::Contains(Player().Id())));
    if (Record().player_turn_states().contains(id)) {
        Resolve(id);
    }
    ExpectTheEndHoldsWhatISaw(id);
}

TEST_P(KeptTurnEnding, PlayEndsTheMatchWithTheTurnAndThoseAfterIt) {
    const std::string id = KeepATurn();
    if (IsAgainstABot()) {
        FinishDuel(id);
    } else {
        for (const char* device : {"bob", "ann", "bob", "ann", "bob"}) {
            PlayAs(device);
            OpenDuel(id);
            PlayMyTurns(id);
        }
        PlayAs("bob");
        ASSERT_TRUE(Resolve(id));
    }
    ExpectTheEndHoldsWhatISaw(id, TurnsPerDuel - _seen.turns_size());
}

INSTANTIATE_TEST_SUITE_P(, KeptTurnEnding, testing::Bool(),
                         [](const auto& info) { return info.param ? "AgainstABot" : "AgainstAPerson"; });

TEST_F(DuelJourney, AChallengeThatIsNeverAnsweredIsCalledOffAtStartUp) {
    const std::string id = ChallengeBob();
    PlayAs("ann");
    Relaunch(PastExpiry);
    EXPECT_TRUE(Duel(id)->WasCancelled());
    EXPECT_EQ(Duel(id)->ConcededBy, _bob);
}

TEST_F(DuelJourney, AScheduledBotOpensAMatchWhileThePlayerIsAway) {
    PlayAs("ann");
    const ScheduledBotMatch challenge = At(Matches().Service().Me().ScheduledBotMatches, 0);
    Relaunch(4h);

    ASSERT_EQ(Matches().AllMatches().size(), 1u);
    const std::string id = Matches().AllMatches().begin()->first;
    EXPECT_EQ(Duel(id)->OpponentId(), challenge.OpponentId);
    EXPECT_EQ(Duel(id)->TurnCount(), 1);
    OpenDuel(id);
    EXPECT_TRUE(FinishDuel(id));
    ExpectSoundEnd(id);
    EXPECT_EQ(DuelState(id).turns(0).player_id(), challenge.OpponentId);
}

TEST_F(DuelJourney, ARestartLosesNeitherTheBotsAnswerNorHalfAPairOfTurns) {
    PlayAs("ann");
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    Relaunch(1h);
    ASSERT_EQ(Duel(id)->TurnCount(), 3);

    ASSERT_TRUE(PlayMyTurn(id));
    const std::string rack = RackOf(id);
    Relaunch();
    OpenDuel(id);
    EXPECT_EQ(Duel(id)->TurnCount(), 4);
    EXPECT_EQ(RackOf(id), rack);

    FinishDuel(id);
    ExpectSoundEnd(id);
    EXPECT_EQ(Record().turns_completed(), TurnsPerDuel / 2);
}

TEST_F(DuelJourney, ABackendThatFailsInMidPassLosesNoTurn) {
    PlayAs("ann");
    for (const Fault fault : {Fault::Fail, Fault::Refuse, Fault::Nonsense, Fault::LoseAnswer}) {
        SCOPED_TRACE(static_cast<int>(fault));
        const std::string id = StartBotDuel();
        const std::string rack = RackOf(id);
        const int booked = Record().turns_completed();

        Backend().InjectFault("PassTurn", fault);
        // A turn that the service took without saying so is played: its list of matches tells.
        EXPECT_EQ(PlayMyTurn(id), fault == Fault::LoseAnswer);
        Backend().ClearFaults();
        _sandbox.TakeErrors("Failed to load");
        EXPECT_EQ(Duel(id)->TurnCount(), fault == Fault::LoseAnswer ? 1 : 0);
        if (Duel(id)->TurnCount() == 0) {
            EXPECT_EQ(RackOf(id), rack);
            EXPECT_EQ(Record().turns_completed(), booked);
        } else {
            EXPECT_EQ(Record().turns_completed(), booked + 1);
        }

        FinishDuel(id);
        ExpectSoundEnd(id);
        EXPECT_EQ(Record().turns_completed(), booked + TurnsPerDuel / 2);
    }
}

TEST_F(DuelJourney, ABotsMoveThatFailedIsPlayedAfterTheNextRefresh) {
    PlayAs("ann");
    const std::string id = StartBotDuel();
    PlayMyTurns(id);
    Backend().InjectFault("PassTurn", Fault::Refuse, 1);
    ASSERT_TRUE(RunUntil([&] { return Backend().RequestCount("PassTurn") == 2; }));
    RunFrames();
    EXPECT_EQ(Duel(id)->TurnCount(), 1);

    Suspend(1s);
    WaitForMyTurn(id);
    EXPECT_EQ(Duel(id)->TurnCount(), 3);
}

} // namespace
} // namespace glimmer::test
