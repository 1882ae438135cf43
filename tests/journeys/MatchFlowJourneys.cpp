/*
 * Runs duels through the game manager and the screens, then checks what they leave behind in
 * energy, counters, reported events, saved records and visible text. The first fixture has one
 * player against bots, and its tests compare readings taken before and after an action instead of
 * fixed totals. The second has two players: the one named last in PlayAs holds the running game,
 * while the other acts through a bare service client built from a stored session. So PlayAs has to
 * run for both before SignInBeside is called, and what the second client sends reaches the open
 * game through the service.
 */
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/TextLabel.h"
#include "game/TurnTexts.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchState.h"
#include "platform/NotificationCenter.h"
#include "platform/StandIn.h"
#include "services/account/UserAccountManager.h"
#include "services/matches/MatchManager.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/SecondPlayer.h"
#include "ui/game/parts/GameScoreboard.h"

// The ways into and out of a duel, as buttons start them.
namespace glimmer::test {
namespace {

class MatchFlowJourney : public JourneyTest {
protected:
    // Energy is turned on after the general switch-off and before Start, so the game comes up with
    // that one feature set. The first-time matches are skipped last, on the running game.
    MatchFlowJourney() {
        KeepFeaturesOff();
        SetVariant("feature_energy", 1);
        Start();
        SkipFirstTimeMatches();
    }

    static ZorbickGameManager& Game() { return *ServiceLocator::ZorbickGameManager; }
    static int Energy() { return Player().GetResourceValue(Etid("e_resource_energy"), GameTime::Now()); }
    // Used as a difference: a test reads it before acting and expects a fixed step from there.
    static int BookedTurns() { return Record().daily_leaderboard_state().player_history_turns_recorded(); }

    // Reads the newest event of the given kind. With none reported it returns an empty StatValue,
    // so a comparison with a real value fails as an ordinary expectation instead of calling back()
    // on an empty list.
    StatValue LastStat(StatsAction action, StatsProp property) {
        const auto& counted = _stats.Of(action);
        return counted.empty() ? StatValue() : ValueOr(counted.back(), property);
    }
};

TEST_F(MatchFlowJourney, AMatchCostsEnergyAndIsAcceptedOnlyWhenItIsFirstOpened) {
    const int energy = Energy();
    const int started = Player().GetCounterValue("matches_started");
    ASSERT_TRUE(Await(Game().BeginPlayNewMatch(/*forceBotMatch=*/true, "lobby")));
    // BeginPlayNewMatch is used here as a yes or no, so the id of the new match comes from the
    // event that its start reported.
    const std::string id = GetAnalyticsValueString(LastStat(StatsAction::game_started, StatsProp::game_id));
    const int energyLeft = Energy();
    EXPECT_LT(energyLeft, energy);
    EXPECT_EQ(LastStat(StatsAction::game_started, StatsProp::trigger), StatValue("lobby"));

    // The same match is opened again from another place. The counter is compared with its value
    // from before both openings: if it was 4, it must be 5 now, and 6 would mean that the second
    // opening counted as a start.
    Await(Game().BeginPlayMatch(id, "list"));
    EXPECT_EQ(Energy(), energyLeft);
    EXPECT_EQ(Player().GetCounterValue("matches_started"), started + 1);
    EXPECT_FALSE(IsShowing("LoadingScreen"));
}

// The match is the service's once it has started, so its cost is kept with it: a crash a moment later neither gives
// the match for free nor charges it twice.
TEST_F(MatchFlowJourney, TheEnergyOfAStartedMatchIsSpentThroughAKill) {
    SaveASecondAgo();
    ASSERT_TRUE(Await(Game().BeginPlayNewMatch(/*forceBotMatch=*/true, "lobby")));
    // Read after the start, so it is the lowered amount. After the restart a lost booking would
    // show as more energy than this, and a second charge as less.
    const int energyLeft = Energy();
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Energy(), energyLeft);
}

// A match is reported started once: its first opening is kept before the report leaves, so that a crash a moment
// later does not have the next opening take it up and report it again.
TEST_F(MatchFlowJourney, AMatchOpenedAMomentBeforeACrashIsReportedStartedOnce) {
    // CreateMatch makes the match without opening it, which leaves the first opening to
    // PrepareMatch below. The counter is read in between, so the step of one belongs to the
    // opening.
    const std::string id = Await(Game().CreateMatch(/*forceBotMatch=*/true, /*isLevelMatch=*/false));
    ASSERT_FALSE(id.empty());
    const int started = Player().GetCounterValue("matches_started");
    SaveASecondAgo();
    // The opening is not awaited. The loop below stops as soon as the report is seen, which puts
    // the kill right behind it; waiting for the whole preparation would leave time for later saves
    // to hide a wrong order.
    WrapErrors(Game().PrepareMatch(id, "lobby"));
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::game_started).empty(); }, 10s));
    KillAMillisecondLater();

    Start();
    ShowDuel(id);
    // The one event is the report seen before the kill; opening the match again after the restart
    // must not add a second.
    EXPECT_EQ(_stats.Of(StatsAction::game_started).size(), 1u);
    EXPECT_EQ(Player().GetCounterValue("matches_started"), started + 1);
}

// Nor is one reported started whose first opening the device could not keep: the next start takes it up and reports it.
TEST_F(MatchFlowJourney, AMatchWhoseOpeningCannotBeSavedIsNotReportedStarted) {
    const std::string id = Await(Game().CreateMatch(/*forceBotMatch=*/true, /*isLevelMatch=*/false));
    ASSERT_FALSE(id.empty());
    // The write behaviour is a static default shared by the whole process. The guard stands before
    // the change, so it is put back on each way out of the test, a failed ASSERT included, and
    // later tests can save again. The match itself is created earlier, while writing still works.
    const ScopeGuard restored([] { GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Normal; });
    GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::OutOfDiskSpace;
    WrapErrors(Game().PrepareMatch(id, "lobby"));
    // The point is that no report comes, and there is no event to wait for, so the game gets a
    // fixed stretch of time in which it could have sent one.
    RunFor(5s);

    EXPECT_TRUE(TookError("Caught error saving blob to disk"));
    EXPECT_TRUE(TookError("Your device has no room left for the game's files"));
    EXPECT_TRUE(_stats.Of(StatsAction::game_started).empty());
}

TEST_F(MatchFlowJourney, LeavingWithEnergySpentLeavesAReminderForWhenItIsFullAgain) {
    ASSERT_TRUE(Await(Game().BeginPlayNewMatch(/*forceBotMatch=*/true, "lobby")));
    // With a maximum of 30 and 25 left, 5 are missing and the reminder is due 300 seconds after
    // leaving; the check below accepts 298 to 302. At zero missing there would be nothing to
    // remind of, hence the assertion.
    const int missing = Player().GetRegeneratingResourceMaxValue(Etid("e_resource_energy")) - Energy();
    ASSERT_GT(missing, 0);
    const auto leftAt = Clock::DeviceUtc();
    Suspend(1min);

    // Either wording will do, but the two together may be scheduled just once. Notifications with
    // other texts are passed over.
    const std::vector<std::string> texts{Loc::alize(LocalizationSheet::Notifications, "energy_full_1"),
                                         Loc::alize(LocalizationSheet::Notifications, "energy_full_2")};
    std::vector<DeviceNotification> reminders;
    for (const auto& [id, notification] : StandIn<DesktopNotificationCenter>().Scheduled) {
        if (Contains(texts, notification.Text)) {
            reminders.push_back(notification);
        }
    }
    ASSERT_THAT(reminders, testing::SizeIs(1));
    // A unit a minute, counted in whole minutes from the moment the game was left.
    EXPECT_NEAR((reminders[0].FireTime - leftAt) / 1s, missing * 60, 2);
}

TEST_F(MatchFlowJourney, AMatchThatCannotBeMadeCostsNothingAndSaysSo) {
    const int energy = Energy();
    // This profile is made on the spot with nothing but an id, so creating a match against it is
    // expected to fail at the service.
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
    // The pointer is taken before conceding and used again for the rematch, which finds its
    // opponent through the finished match.
    const MatchPtr match = Duel(id);
    Await(Game().ConcedeMatch(match, /*isEarlyConcede=*/false, /*cancelled=*/false));

    EXPECT_EQ(LastStat(StatsAction::game_finished, StatsProp::result), StatValue("lose"));
    EXPECT_EQ(LastStat(StatsAction::game_finished, StatsProp::disposition), StatValue("conceded"));
    EXPECT_FALSE(Game().HasPlayerStartedMatch(id));

    ASSERT_TRUE(Await(Game().BeginRematch(match, "game_over")));
    // The newest start event belongs to the rematch. Comparing ids shows that a new match was made
    // and the conceded one was not opened again.
    const std::string next = GetAnalyticsValueString(LastStat(StatsAction::game_started, StatsProp::game_id));
    EXPECT_NE(next, id);
    EXPECT_EQ(Duel(next)->OpponentId(), match->OpponentId());
}

TEST_F(MatchFlowJourney, OpeningAMatchSendsTheTurnThatWasLeftUnsent) {
    const std::string id = StartBotDuel();
    const int booked = BookedTurns();
    // A copy of the match state: the turn recorded on it is unknown to the match itself. Attaching
    // the copy to the player's record, together with its flag, reproduces a turn that was played
    // but not sent.
    game::MatchGameState state = DuelState(id);
    RecordPlayerTurn(state, {0, 9, "hop"});
    auto& turnState = ValueAt(*Record().mutable_player_turn_states(), id);
    *turnState.mutable_attached_game_state() = state;
    turnState.set_is_game_state_attached(true);

    // The first opening sends the 9 points. The second comes after the bot has answered and must
    // not send them again: three turns are the player's one and the bot's two, which close round
    // one and open round two. The booked count likewise rises by one, not two.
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
    // Turn 1 reads as a challenge, a score of 0 as a skipped turn, and the game-over flag picks
    // the wording for the last turn. The name loses its part from the # on, and 1200 is written
    // with a separator.
    const auto text = [&](int turnCount, int score, bool gameOver) {
        return GeneratePushNotifText(turnCount, score, &ann, gameOver, /*asOpponent=*/true);
    };
    EXPECT_THAT(text(1, 8, false), testing::HasSubstr("challenged"));
    EXPECT_EQ(text(3, 1200, false), "Ann scored 1,200. Can you top that?");
    EXPECT_THAT(text(3, 0, false), testing::HasSubstr("skipped a turn"));
    EXPECT_THAT(text(10, 8, true), testing::HasSubstr("finished with"));
    EXPECT_THAT(text(10, 0, true), testing::HasSubstr("skipped the last turn"));
    EXPECT_EQ(GeneratePushNotifTitle(1, &ann, true), "Ann wants to play");
    // An id without a known profile falls back to the localized unknown name and still gives the
    // score.
    EXPECT_EQ(GenerateTurnDescription(987'654'321, 5), Loc::alize("unknown_player_name") + " scored 5");
}

/// Players on one backend who look for a game through Online, each on a device named after them.
class OnlineJourney : public JourneyTest {
protected:
    // Start is not called here, unlike in the fixture above; each test begins with PlayAs, which
    // switches to a player's device.
    OnlineJourney() { KeepFeaturesOff(); }

    /// A player who had a bot a moment ago, and so is paired with a person.
    std::int64_t PlayAs(const std::string& name) {
        SwitchTo(name);
        SkipFirstTimeMatches();
        Record().set_last_bot_match_time(ToUnixSeconds(GameTime::Now()));
        // A player who already has a name keeps it, so PlayAs can be called again for the same
        // one. The name matters to tests that read it off the scoreboard.
        if (!ServiceLocator::Social->Profiles()->Me()->HasCustomScreenName) {
            Await(ServiceLocator::Social->UpdateScreenName(name, "Avatar:Fox"));
        }
        // Stored so that a second client can act as this player after the game has been switched
        // to someone else.
        _sessions[name] = ServiceLocator::UserAccountManager->Session();
        return Player().Id();
    }

    /// What a client beside the game does that looks for a person, as the game asks for one.
    static MatchPtr LookForAPerson(SocialManager& social) {
        // The result is either a match in which someone was waiting or a fresh one with the seeker
        // alone in it. It can also be null, which callers check before using it.
        return Await(social.Matches()->FindMatch({.ScoreName = "DefaultMatchmaking",
                                                  .QueueName = "MainQueue",
                                                  .Format = "Default",
                                                  .IsActiveMatch = true,
                                                  .Locale = "en-US"}))
            .NewMatch;
    }

    static std::string TheirName() { return WaitFor("scoreboard/theirName").GetComponent<TextLabel>()->Text(); }

    /// The round and the opponent's score, as the open game shows them.
    static std::pair<std::string, int> RoundAndTheirScore() {
        // Both values come from the rendered screen, not from the match state, so they agree with
        // Shown once the view has caught up. Returning them as a pair compares round and score at
        // the same moment.
        return {Trim(VisibleText(WaitFor("roundLabel"))), FindView<GameScoreboard>()->GetTheirRenderedScoreboard()};
    }
    static std::pair<std::string, int> Shown(int round, int theirScore) {
        return {Loc::alize("round_start_title", {{"round", std::to_string(round)}, {"total", "5"}}), theirScore};
    }

    // Keyed by the name given to PlayAs; at() throws for a player who has not been through it.
    std::map<std::string, ServiceSession, std::less<>> _sessions;
};

TEST_F(OnlineJourney, TheFirstOfTwoWhoMetSeesTheOthersNameOnTheOpenGameAsTheyMove) {
    const std::int64_t bob = PlayAs("Bobbin");
    PlayAs("Annika");
    const std::string id = FindDuel();
    ASSERT_EQ(Duel(id)->OpponentId(), Match::NoOpponent) << "nobody was waiting";
    ShowDuel(id);
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(TheirName(), Loc::alize("unknown_player_name"));
    PlayTurnByTaps();
    WaitFor("notMyTurn");

    const auto bobs = SignInBeside(_sessions.at("Bobbin"));
    // Bob looks only after Annika has moved, so the state he receives already holds her turn and
    // his word is added to it.
    const MatchPtr joined = LookForAPerson(*bobs);
    ASSERT_TRUE(joined);
    ASSERT_EQ(joined->UniqueId, id) << "Bob sits down in Annika's match";
    ASSERT_TRUE(PlayWordBeside(*bobs, joined->DeserializedGameState.value(), bob, 12));
    ASSERT_TRUE(PumpUntil([&] { return Duel(id)->IsLocalPlayersTurn(); }));
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(TheirName(), "Bobbin");
    EXPECT_EQ(FindView<GameScoreboard>()->GetTheirRenderedScoreboard(), 12);
}

// Bob plays the last turn of the first round and the first of the second, one after the other, on his own phone.
TEST_F(OnlineJourney, EachOfARivalsTwoTurnsInARowShowsOnTheOpenGameAsItComes) {
    const std::int64_t bob = PlayAs("Bobbin");
    PlayAs("Annika");
    const std::string id = ChallengePlayer(bob);
    ShowDuel(id);
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps();
    WaitFor("notMyTurn");
    const auto bobs = SignInBeside(_sessions.at("Bobbin"));

    const game::MatchGameState first = WithWordOf(DuelState(id), bob, 12, 1);
    // KeepTurnBeside sends the word and leaves the turn with Bob, whereas PlayWordBeside further
    // down passes it to Annika. Round one is complete after this, so her screen moves to round 2
    // with his 12 points.
    ASSERT_TRUE(KeepTurnBeside(*bobs, first));
    EXPECT_TRUE(RunUntilHeard([] { return RoundAndTheirScore() == Shown(2, 12); })) << VisibleText();
    EXPECT_TRUE(IsShowing("notMyTurn")) << "it is still his turn";

    // Built on the state that already holds his first word, so both stay in the match. His total
    // is now 12 + 20 = 32, but her screen stays at 12 until she has played round 2 herself.
    ASSERT_TRUE(PlayWordBeside(*bobs, first, bob, 20, 2));
    EXPECT_TRUE(RunUntilHeard([] { return GameScreen().IsLetterAreaActive(); })) << "her turn opens";
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(RoundAndTheirScore(), Shown(2, 12)) << "his turn of a round that I have not played is no news yet";
    PlayTurnByTaps();
    EXPECT_TRUE(RunUntilHeard([] { return FindView<GameScoreboard>()->GetTheirRenderedScoreboard() == 32; }));
}

// Annika's first two rounds; the second is her first of two turns in a row, which Bob's open game is to show.
TEST_F(OnlineJourney, AMoveAfterWhichIMoveAgainReachesTheRivalsGameAtOnce) {
    const std::int64_t bob = PlayAs("Bobbin");
    const std::int64_t ann = PlayAs("Annika");
    const std::string id = ChallengePlayer(bob);
    ShowDuel(id);
    ASSERT_TRUE(WaitForOpenTurn());
    PlayTurnByTaps();
    const auto bobs = SignInBeside(_sessions.at("Bobbin"));
    // Both of Bob's words go out in one state, 12 for round 1 and 20 for round 2, which leaves
    // Annika with two turns in a row.
    ASSERT_TRUE(PlayWordBeside(*bobs, WithWordOf(DuelState(id), bob, 12, 1), bob, 20, 2));
    ASSERT_TRUE(WaitForOpenTurn());

    const auto listener = std::make_shared<Object>();
    int news = 0;
    // Subscribed after Bob's own turns, so the count starts with what Annika does next. The event
    // carries just a match id, which is why the list is refreshed below before the state is read.
    bobs->Matches()->OnMatchUpdated.Subscribe(listener.get(), [&](const std::string& match) {
        if (match == id) {
            ++news;
        }
    });
    PlayTurnByTaps();
    ASSERT_TRUE(WaitForOpenTurn()) << "her next turn follows at once";
    EXPECT_TRUE(PumpUntil([&] { return news > 0; })) << "his client hears of it";
    Await(bobs->Matches()->RefreshMatches(/*cleanMissingMatches=*/false));
    const MatchPtr his = bobs->Matches()->GetMatch(id);
    ASSERT_TRUE(his && his->DeserializedGameState);
    // Her turns of rounds 1 and 2 are there, and she is still the active player because round 3 is
    // hers to open.
    EXPECT_EQ(GetNumTurnsForPlayer(*his->DeserializedGameState, ann), 2);
    EXPECT_EQ(his->ActivePlayer, ann);
}

TEST_F(OnlineJourney, AMoveThatTheListHasNotHeardOfYetTurnsCallingOffIntoResigning) {
    const std::int64_t bob = PlayAs("Bobbin");
    PlayAs("Annika");
    const std::string id = FindDuel();
    ASSERT_TRUE(PlayMyTurn(id));
    RunFor(2s);
    ASSERT_EQ(WaitFor("concedeButtonText").GetComponent<TextLabel>()->Text(),
              Loc::alize(LocalizationSheet::Embedded, "cancel"))
        << "nobody else has played";

    // Bob sits down and plays; before Annika's list hears of it, she taps the row's button.
    const auto bobs = SignInBeside(_sessions.at("Bobbin"));
    const MatchPtr joined = LookForAPerson(*bobs);
    ASSERT_TRUE(joined);
    ASSERT_TRUE(PlayWordBeside(*bobs, joined->DeserializedGameState.value(), bob, 12));
    // The test puts no wait between Bob's move and this tap, since running on could let the list
    // catch up. The button last read as cancel, yet the dialog has to ask about conceding, because
    // an opponent has played by now.
    TapOn("concedeButton");
    EXPECT_THAT(VisibleText(WaitFor("ConfirmDialog")), testing::HasSubstr(Loc::alize("concede_confirm_body")));
    // Backing out must leave the match as it was, neither called off nor resigned.
    TapOn("ConfirmDialog/cancelButton");
    RunFor(2s);
    EXPECT_FALSE(Duel(id)->IsComplete());
}

TEST_F(OnlineJourney, ASeekerWhoFindsAnotherWaitingBeforeTheirFirstMoveStartsTheirMatchForBoth) {
    const std::int64_t bob = PlayAs("Bobbin");
    const std::int64_t ann = PlayAs("Annika");
    const auto bobs = SignInBeside(_sessions.at("Bobbin"));
    // Bob looks first and makes no move, so his match holds him alone when Annika starts looking.
    const MatchPtr his = LookForAPerson(*bobs);
    ASSERT_TRUE(his);
    ASSERT_EQ(his->Players, std::vector<std::int64_t>{bob}) << "Bob waits, his match not even started";

    const std::string id = FindDuel();
    EXPECT_EQ(id, his->UniqueId) << "Annika sits down in Bob's match";
    EXPECT_EQ(Duel(id)->OpponentId(), bob);
    EXPECT_TRUE(Duel(id)->IsInProgress()) << "and her game starts it";
    Await(bobs->Matches()->RefreshMatches(/*cleanMissingMatches=*/false));
    ASSERT_EQ(bobs->Matches()->AllMatches().size(), 1u) << "nobody is left with a match of their own";
    const MatchPtr seen = bobs->Matches()->GetMatch(id);
    ASSERT_TRUE(seen && seen->DeserializedGameState);
    // The one who waited comes first, the one who joined second. The extra parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(seen->Players, (std::vector<std::int64_t>{bob, ann}));
    EXPECT_EQ(seen->DeserializedGameState->match_letters(), DuelState(id).match_letters()) << "one board for both";
}

} // namespace
} // namespace glimmer::test
