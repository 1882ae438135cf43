/*
 * Drives the running game through journeys in which matches are scheduled, invited to, staked on,
 * passed, timed out and reconciled, with a local backend that can be told to fail. The fixture
 * signs in as "ann", and the tests then act through the match manager, let frames run or time
 * pass, and compare the game's lists, the player's record, the visible text and the logged errors
 * with what should follow. Several tests end the game in the middle of an action and start it
 * again, so that whatever is checked afterwards must have outlived the process. Expected errors
 * are picked up by their text right after the step that raises them.
 */
#include "base/GameTime.h"
#include "base/TimeManager.h"
#include "base/localization/Loc.h"
#include "base/services/LocalNotifManager.h"
#include "common/Containers.h"
#include "common/ProtoJson.h"
#include "common/http/HttpRequestManager.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Window.h"
#include "game/ZorbickGameManager.h"
#include "game/matches/GameMatchManager.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatManager.h"
#include "services/matches/MatchManager.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "support/game/SecondPlayer.h"

// What the game does for its matches between turns: scheduling, invitations, notifications, and the parts of bots.
namespace glimmer::test {
namespace {

using backend::Fault;
using testing::ElementsAre;
using testing::Field;
using testing::SizeIs;

// The accessors look up their object at each call, so a test can keep using them after an account
// switch, a Relaunch or a Start without holding a reference from before it.
class MatchUpkeepJourney : public JourneyTest {
protected:
    // Features are switched off before the sign-in, so that they are already off when the first
    // account comes up. Tests that need another player switch away and must come back to "ann"
    // themselves.
    MatchUpkeepJourney() : JourneyTest({.dev = true}) {
        KeepFeaturesOff();
        PlayAs("ann");
    }

    static GameMatchManager& Matches() { return *ServiceLocator::Matches; }
    static const MatchParticipant& Me() { return Matches().Service().Me(); }
    static int64_t Now() { return ToUnixSeconds(GameTime::Now()); }

    // Returns the id of the account just signed in. A test has to keep it if it needs the id after
    // switching on, because Player() then answers for the next account.
    int64_t PlayAs(std::string_view device) {
        SwitchTo(device);
        SkipFirstTimeMatches();
        return Player().Id();
    }

    // Whole hours, in the order of the list rather than by time. The division drops the remainder,
    // so a challenge 3 hours 59 minutes away counts as 3 and still falls within Between(0, 4).
    static std::vector<int64_t> HoursUntilChallenges() {
        std::vector<int64_t> hours;
        for (const ScheduledBotMatch& challenge : Me().ScheduledBotMatches) {
            hours.push_back((challenge.FiresOn - Now()) / 3600);
        }
        return hours;
    }

    // The low end belongs to the range and the high end does not, so neighbouring windows do not
    // overlap: 24 hours fits Between(24, 48) but not Between(12, 24).
    static auto Between(int64_t low, int64_t high) { return testing::AllOf(testing::Ge(low), testing::Lt(high)); }

    /// Adds the name to `_heard` whenever the event is raised.
    void Listen(Event<MatchPtr>& event, const char* name) {
        // The lambda keeps the bare pointer and the fixture's address, so the name must live as
        // long as the subscription. String literals, as the tests pass, do.
        event.Subscribe(&Matches(), [this, name] { _heard.emplace_back(name); });
    }

    // Names in the order in which the events were raised. It is not cleared between steps, so
    // later expectations repeat the earlier names.
    std::vector<std::string> _heard;
};

TEST_F(MatchUpkeepJourney, AnOpponentsMoveArrivesOverTheSocket) {
    const int64_t bobsId = PlayAs("bob");
    // Copied while bob is still the signed-in account. The second client below needs it once the
    // game itself has gone back to ann.
    const ServiceSession bobsSession = ServiceLocator::UserAccountManager->Session();
    PlayAs("ann");
    const std::string id = ChallengePlayer(bobsId);
    // Hands the turn to bob, who could not pass it back otherwise.
    PlayMyTurns(id);
    EXPECT_FALSE(Matches().IsMatchPlayerOnline(*Duel(id), bobsId));

    // Bob now plays from a client of his own beside the game, so both players are connected at
    // once and ann's game can see him come online.
    const auto bob = SignInBeside(bobsSession);
    EXPECT_TRUE(PumpUntil([&] { return Matches().IsMatchPlayerOnline(*Duel(id), bobsId); }));

    // Subscribed after bob has come online and right before his move, so updates from the setup
    // are not taken for the move.
    Listen(Matches().OnMatchUpdated, "updated");
    const MatchPtr his = bob->Matches()->GetMatch(id);
    ASSERT_TRUE(his);
    // The state goes back as it was. What is under test is the handover and its description, not a
    // change on the board.
    ASSERT_TRUE(Await(bob->Matches()->PassTurn({.MatchId = id,
                                                .SerializedGameState = his->SerializedGameState,
                                                .Report = {.TurnDescription = "Over to you"}}))
                    .Successful);
    // Ann's side asks for no refresh here. It merely pumps, so the update has to come in by
    // itself.
    ASSERT_TRUE(PumpUntil([&] { return !_heard.empty(); }));
    EXPECT_TRUE(Duel(id)->IsLocalPlayersTurn());
    EXPECT_EQ(Duel(id)->LastMoveShortDescription, "Over to you");
}

TEST_F(MatchUpkeepJourney, ChallengesFillTheEmptyWindowsUpToTheCap) {
    EXPECT_THAT(HoursUntilChallenges(), ElementsAre(Between(0, 4), Between(12, 24), Between(24, 48)));
    // Three seconds of frames give the upkeep time to add a challenge too many, and the count must
    // stay at three.
    RunFor(3s);
    EXPECT_THAT(Me().ScheduledBotMatches, SizeIs(3));

    // With two challenges to come and three matches running, the first window stays empty.
    StartBotDuel();
    StartBotDuel();
    // Takes one of the three challenges off the list and turns it into a match, which leaves two
    // challenges beside three running matches.
    ASSERT_TRUE(Await(Matches().ActivateFirstBotMatch()));
    RunFor(3s);
    EXPECT_THAT(Me().ScheduledBotMatches, SizeIs(2));

    // Asked for directly, scheduling adds three where the frames above added none.
    EXPECT_EQ(Await(Matches().ScheduleBotGames()), 3);
    // New challenges go to the end of the list. The first two places are those left from the
    // start, and the three after them fill the windows that were free: 0 to 4, 4 to 12 and 48 to
    // 72 hours.
    EXPECT_THAT(HoursUntilChallenges(),
                ElementsAre(testing::_, testing::_, Between(0, 4), Between(4, 12), Between(48, 72)));
    // With five challenges listed, both of the narrower requests decline. They answer false and
    // log the reason, and nothing is thrown.
    EXPECT_FALSE(Await(Matches().ScheduleSecondBotMatchIfRequired()));
    EXPECT_TRUE(TookError("Skipping scheduling of a second bot match"));
    EXPECT_FALSE(Await(Matches().ScheduleFirstBotMatchIfRequired()));
    EXPECT_TRUE(TookError("Skipping scheduling of a first bot match"));
}

// The first-match flows take a challenge by its place on the list: the second one, here, against its own bot.
TEST_F(MatchUpkeepJourney, TheSecondChallengeIsActivatedByItsPlaceOnTheList) {
    RunFor(3s);
    // A copy, not a reference: the activation below changes the list, and the test still needs the
    // ids that stood in it before.
    const std::vector<ScheduledBotMatch> listed = Me().ScheduledBotMatches;
    ASSERT_THAT(listed, SizeIs(3));
    const auto started = Await(Matches().ActivateSecondBotMatch());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->MatchState->OpponentId(), listed[1].OpponentId);
    // Compared by id rather than by position or count, as taking out the second entry moves up
    // those behind it. The first entry must still be there, which shows that the place was
    // respected.
    EXPECT_THAT(Me().ScheduledBotMatches,
                testing::Each(Field(&ScheduledBotMatch::UniqueId, testing::Ne(listed[1].UniqueId))));
    EXPECT_THAT(Me().ScheduledBotMatches, testing::Contains(Field(&ScheduledBotMatch::UniqueId, listed[0].UniqueId)));
}

// The count of the bot matches made is kept with the match that the service activated, through a kill a moment later.
TEST_F(MatchUpkeepJourney, AnActivatedChallengeIsCountedThroughAKill) {
    RunFor(3s);
    ASSERT_THAT(Me().ScheduledBotMatches, testing::Not(testing::IsEmpty()));
    // Kept as a baseline, so the test does not depend on how many bot matches were counted before
    // it.
    const int made = Record().bot_match_create_count();
    SaveASecondAgo();
    const auto started = Await(Matches().ActivateFirstBotMatch());
    ASSERT_TRUE(started);
    EXPECT_EQ(Record().bot_match_create_count(), made + 1);
    KillAMillisecondLater();

    Start();
    // Both the match and its count are read again after the restart. An increment held only in
    // memory would be gone by now and the count would be back at `made`.
    EXPECT_TRUE(Matches().GetMatch(started->MatchState->UniqueId));
    EXPECT_EQ(Record().bot_match_create_count(), made + 1);
}

TEST_F(MatchUpkeepJourney, AFailedActivationIsNotRepeatedUntilTheNextStart) {
    // The fault covers one request. A second attempt before the restart would therefore succeed
    // and show up as a match, so the empty list after three seconds proves that there was none.
    Backend().InjectFault("ActivateBotMatch", Fault::Refuse, 1);
    Await(Matches().CreateInstantBotMatch());
    RunFor(3s);
    EXPECT_TRUE(TookError("Bailing"));
    _sandbox.TakeErrors("Failed to");
    EXPECT_THAT(Matches().AllMatches(), SizeIs(0));

    // A new start is allowed to try again, and with the fault used up this attempt leaves exactly
    // one match.
    Relaunch();
    EXPECT_THAT(Matches().AllMatches(), SizeIs(1));
}

TEST_F(MatchUpkeepJourney, AnErrorInOneBotsMoveDoesNotStopTheOthers) {
    const std::string broken = StartBotDuel();
    PlayMyTurns(broken);
    // Marks the bot's move as completed while the rest of the pending turn stays at its defaults,
    // which makes advancing this one match throw.
    Duel(broken)->PendingTurn = MatchPendingBotTurn{.BotNextMoveCompleted = true};
    // The exception still reaches whoever awaits the call; it is not swallowed along the way.
    EXPECT_THROW(Await(Matches().AdvanceBotGames()), std::out_of_range);
    // The broken duel stays in the list, so this second one has to be advanced past it, through to
    // its end.
    EXPECT_TRUE(FinishDuel(StartBotDuel()));
}

TEST_F(MatchUpkeepJourney, ABotActsLikeAPersonAroundItsMove) {
    const std::string id = StartBotDuel();
    const game::MatchGameState state = DuelState(id);
    // The bot's answer is the same state in JSON, due 600 seconds after the pass, with a chat line
    // due after 300. The checks below follow that timeline.
    const NextBotMove move{.BotTurnData = ToProtoJson(state),
                           .BotTurnDelay = 600,
                           .BotNextMovePNBody = "Your turn",
                           .Chat = {"Nice one", 300}};
    ASSERT_TRUE(Await(Matches().PassTurn(Duel(id), state, {}, move)).WasSuccessful);
    Listen(Matches().OnBotChatPosted, "chat");
    Listen(Matches().OnBotMatchTurnStarted, "thinking");
    Listen(Matches().OnBotMoveMade, "moved");
    // PassTime moves the clock, and the frames after it let the upkeep notice. With those 1.1
    // seconds added, the four calls look at roughly 561, 577, 608 and 909 seconds after the pass.
    const auto isOnlineAfter = [&](Seconds time) {
        PassTime(time);
        RunFor(1.1s);
        return Matches().IsBotOnline(Duel(id)->OpponentId());
    };

    // Scheduled before any time passes, while the chat, the move and the three bot challenges all
    // still lie ahead. Each of them must have its notification.
    ServiceLocator::LocalNotifs->DoFullSchedule();
    const auto& notifications = ServiceLocator::LocalNotifs->PendingNotifications();
    EXPECT_THAT(notifications, testing::Contains(Field(&PendingNotification::Body, "Your turn")));
    EXPECT_THAT(notifications, testing::Contains(Field(&PendingNotification::Body, "Tap to read it.")));
    EXPECT_THAT(notifications,
                testing::Contains(Field(&PendingNotification::Title, testing::EndsWith("challenged you!"))).Times(3));

    // At about 561 seconds the chat has been posted, yet the bot is not shown online for it.
    EXPECT_FALSE(isOnlineAfter(560s));
    EXPECT_THAT(_heard, ElementsAre("chat"));
    EXPECT_THAT(Duel(id)->ChatMessages, ElementsAre(Field(&MatchUserMessage::SentBy, Duel(id)->OpponentId())));
    // Shortly before the 600 seconds are up the bot comes online and its turn starts. It is still
    // online just after the move and gone some five minutes later.
    EXPECT_TRUE(isOnlineAfter(15s));
    EXPECT_THAT(_heard, ElementsAre("chat", "thinking"));
    EXPECT_TRUE(isOnlineAfter(30s));
    EXPECT_THAT(_heard, ElementsAre("chat", "thinking", "moved"));
    EXPECT_FALSE(isOnlineAfter(300s));
}

TEST_F(MatchUpkeepJourney, AQuietInvitationBecomesAMatch) {
    const int64_t ann = Player().Id();
    EXPECT_TRUE(Await(Matches().RegisterForInvitations(0, false)));
    // The first registration still stands, so a second one is turned down with false.
    EXPECT_FALSE(Await(Matches().RegisterForInvitations(0, false)));

    const int64_t bob = PlayAs("bob");
    // Ann must have registered before bob sends, since the invitation goes to players who are
    // already waiting for one.
    EXPECT_THAT(Await(Matches().SendInvites(0)).SentInvites, ElementsAre(Field(&SentInvitation::ToPlayer, ann)));

    PlayAs("ann");
    // Nothing is left for ann to accept: the quiet invitation has already become a running match
    // by the time she is back.
    EXPECT_THAT(Me().PendingInvitations, SizeIs(0));
    ASSERT_THAT(Matches().AllMatches(), SizeIs(1));
    const MatchPtr match = Matches().AllMatches().begin()->second;
    EXPECT_TRUE(match->WasSilentInvite && match->IsInProgress());
    EXPECT_EQ(match->OpponentId(), bob);
}

TEST_F(MatchUpkeepJourney, QuietInvitationsAreForRegularPlayersWhoAreNoPowerUsers) {
    EXPECT_FALSE(Await(Matches().EnqueueForQuietInvitesIfNecessary()));
    // The same call answers false before the record has this count and true with it, while sending
    // still answers false at 3. Waiting for invitations thus has a lower bar than sending them.
    GivePlayer(R"({"dauCount": 3})");
    EXPECT_FALSE(Await(Matches().SendQuietInvitesIfNecessary()));
    EXPECT_TRUE(Await(Matches().EnqueueForQuietInvitesIfNecessary()));
    EXPECT_EQ(Me().LastQueuedForInvites, Now());
}

TEST_F(MatchUpkeepJourney, ThePlayersStandingFollowsEachAnswer) {
    EXPECT_TRUE(Await(Matches().BlockPlayer(101)));
    EXPECT_TRUE(Me().IsBlocked(101));
    EXPECT_TRUE(Await(Matches().UnblockPlayer(101)));
    EXPECT_FALSE(Me().IsBlocked(101));
    Await(Matches().AdminSetELO(1500));
    EXPECT_TRUE(TookError("Setting new admin elo 1500"));
    EXPECT_EQ(Me().Scores.at("DefaultMatchmaking"), 1500);
    EXPECT_TRUE(Await(Matches().RegisterForMatches()));

    const std::string id = StartBotDuel();
    // It is still the player's own turn here. The refusal comes back as an answer without a match,
    // not as an exception.
    const BaseMatchCommandResponse ownTime = Await(Matches().ExtendMatch(Duel(id), 60, "test"));
    EXPECT_FALSE(ownTime.Successful) << "nobody puts off their own time-out";
    EXPECT_FALSE(ownTime.NewMatch);
    ASSERT_TRUE(PlayMyTurn(id));
    // Read before the extension, because that is the value it moves. Adding 60 seconds puts the
    // last move 60 seconds later, and whatever is counted from it shifts along.
    const int64_t lastMove = Duel(id)->LastMoveOn;
    const BaseMatchCommandResponse botsTime = Await(Matches().ExtendMatch(Duel(id), 60, "test"));
    ASSERT_TRUE(botsTime.NewMatch);
    EXPECT_EQ(botsTime.NewMatch->LastMoveOn, lastMove + 60);
    // The match has to be over before it can be cleared as a recent one. The refresh with `true`
    // then drops local matches that the service no longer lists.
    Await(Matches().ConcedeMatch(Duel(id), true, true));
    Await(Matches().ClearRecentMatches());
    Await(Matches().Service().RefreshMatches(true));
    EXPECT_FALSE(Matches().GetMatch(id));
}

TEST_F(MatchUpkeepJourney, ASearchThatFailsTellsThePlayerWhy) {
    Backend().InjectFault("FindMatch", Fault::Fail);
    EXPECT_FALSE(Await(Matches().BeginNewMatch({})));
    EXPECT_TRUE(TookError("Failed to load"));
    Backend().ClearFaults();
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("create_match_error_generic_body")));
    // Both failures use the same dialog. Left open, this one would satisfy the next WaitFor before
    // the second message appeared.
    TapOn("AlertDialog/okButton");
    RunFor(1s);

    // With a limit of 1 the first search fills the list and the second is refused, with a text of
    // its own.
    Await(Matches().SetMatchLimit(1));
    EXPECT_TRUE(Await(Matches().BeginNewMatch({}))->IsBotMatch);
    EXPECT_FALSE(Await(Matches().BeginNewMatch({})));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")),
                testing::HasSubstr(Loc::alize("create_match_error_max_matches_body")));
}

// A player who had a bot a moment ago, with someone else about, waits for a person, unless they hold Shift down as
// they ask; a stake is never played against a bot.
TEST_F(MatchUpkeepJourney, HoldingShiftAsksForABotWhereAPersonWouldBeLookedFor) {
    // Signing in as bob once puts another player about. Without him a search would have no person
    // to wait for.
    PlayAs("bob");
    PlayAs("ann");
    Record().set_last_bot_match_time(Now());
    EXPECT_FALSE(Await(Matches().BeginNewMatch({}))->IsBotMatch);

    Window::HoldShift(true);
    // A failed ASSERT returns from the test at once. The guard lets go of Shift even then, so the
    // key is not left held for whatever runs next.
    const ScopeGuard letGo([] { Window::HoldShift(false); });
    ASSERT_TRUE(Input::IsShiftHeld());
    EXPECT_TRUE(Await(Matches().BeginNewMatch({}))->IsBotMatch);
    EXPECT_FALSE(Await(Matches().BeginNewMatch({.Stakes = 10}))->IsBotMatch);

    Window::HoldShift(false);
    EXPECT_FALSE(Await(Matches().BeginNewMatch({}))->IsBotMatch);
}

TEST_F(MatchUpkeepJourney, APlayerWhoseListIsFullIsToldSoAndNothingElse) {
    Await(Matches().SetMatchLimit(1));
    EXPECT_TRUE(Await(Matches().BeginNewMatch({}))->IsBotMatch);
    // Kept as a task instead of being awaited, because the dialog has to be read and tapped while
    // the call may still be under way.
    const Task<bool> starting = ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, "test");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")),
                testing::HasSubstr(Loc::alize("create_match_error_max_matches_body")));
    TapOn("AlertDialog/okButton");
    RunFor(2s);
    // The two seconds leave room for a second dialog to open. The call must have ended with false
    // by then as well.
    EXPECT_FALSE(IsShowing("AlertDialog")) << VisibleText();
    EXPECT_FALSE(starting.Result());
}

TEST_F(MatchUpkeepJourney, WhatTheServiceRefusesIsReportedAndNotKept) {
    const MatchPtr match = Duel(StartBotDuel());
    EXPECT_FALSE(Await(Matches().DepositStakes(match->UniqueId, 50)).Successful);

    // A copy is changed, so the match in hand keeps its old letters. Editing it in place would
    // make the check after the refusal meaningless.
    game::MatchGameState changed = *match->DeserializedGameState;
    changed.set_match_letters("zzzzzzz");
    // Refuses one request: the first update leaves the old letters in place, and the identical
    // second one goes through.
    Backend().InjectFault("UpdateMatchState", Fault::Refuse, 1);
    EXPECT_FALSE(Await(Matches().UpdateMatchState(match, changed)));
    EXPECT_NE(DuelState(match->UniqueId).match_letters(), "zzzzzzz");
    EXPECT_TRUE(Await(Matches().UpdateMatchState(match, changed)));
    EXPECT_EQ(DuelState(match->UniqueId).match_letters(), "zzzzzzz");

    // A state that names another match than the one being passed is rejected with an error code of
    // its own.
    changed.set_match_id("another");
    EXPECT_EQ(Await(Matches().PassTurn(match, changed, {})).ErrorCode, MatchErrorCodes::WrongMatchState);
    EXPECT_TRUE(TookError("WRONG STATE"));
}

// Once the service holds the player's stake, the wallet gives it at once: a crash a moment later must not leave the
// gems with the player while the opponent plays for them, nor take them twice when the player comes back.
TEST_F(MatchUpkeepJourney, AStakeThatTheServiceHoldsIsPaidThroughAKill) {
    constexpr int BuyIn = 10;
    const int gems = Player().GetCoins(GameTime::Now());
    ASSERT_GE(gems, BuyIn);
    SaveASecondAgo();
    const MatchPtr match = Await(Matches().BeginNewMatch({.Stakes = BuyIn, .ForceBotMatch = true}));
    ASSERT_TRUE(match);
    // Copied out because the id is needed after the kill, when the match has to be looked up
    // afresh.
    const std::string id = match->UniqueId;
    ASSERT_TRUE(Duel(id)->HasCurrentPlayerDepositedStakes());
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems - BuyIn);
    ASSERT_TRUE(Player().Record().high_stakes().matches().contains(id));
    EXPECT_TRUE(Player().Record().high_stakes().matches().at(id).has_deposited());
    // Gives the restarted game time to settle the stake again by mistake. A second payment would
    // show as `gems` less 20 instead of less 10.
    RunFor(5s);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems - BuyIn) << "paid once";
}

// A deposit whose every answer was lost is the service's all the same: the wallet gives it once the match's record
// shows it, and only once.
TEST_F(MatchUpkeepJourney, AStakeWhoseAnswerWasLostIsPaidWhenTheServiceShowsIt) {
    constexpr int BuyIn = 10;
    const int gems = Player().GetCoins(GameTime::Now());
    // Loses the answer to every attempt, so repeating the request cannot bring the news. The
    // deposit itself still takes place.
    Backend().InjectFault("DepositStakes", Fault::LoseAnswer, backend::LocalBackend::Always);
    const MatchPtr match = Await(Matches().BeginNewMatch({.Stakes = BuyIn, .ForceBotMatch = true}));
    ASSERT_TRUE(match);
    _sandbox.TakeErrors("Failed to load");
    const std::string id = match->UniqueId;
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems) << "no answer, so nothing is known to be paid yet";

    Backend().ClearFaults();
    // The refreshed match record is the first sign of the deposit that reaches the game. The
    // frames after it let the wallet catch up.
    ASSERT_TRUE(Await(Matches().Service().RefreshMatches(/*cleanMissingMatches=*/false)));
    RunFor(3s);
    EXPECT_TRUE(Duel(id)->HasCurrentPlayerDepositedStakes());
    EXPECT_TRUE(Player().Record().high_stakes().matches().at(id).has_deposited());
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems - BuyIn);
    // Shows the game the same deposit once more. With `has_deposited` already set, the balance
    // must stay at `gems` less 10.
    ASSERT_TRUE(Await(Matches().Service().RefreshMatches(/*cleanMissingMatches=*/false)));
    RunFor(3s);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems - BuyIn) << "paid once";
}

// The service made the match of a search whose answer was lost: the player's next try finds that one, rather than a
// second match with a second stake, and a later search, its answer heard, is a new one.
TEST_F(MatchUpkeepJourney, ASearchWhoseAnswerWasLostFindsItsMatchOnTheNextTry) {
    constexpr int BuyIn = 10;
    const int gems = Player().GetCoins(GameTime::Now());
    // Counts unfinished matches in the service's list, so a duplicate left by the lost search
    // would make it 2.
    const auto running = [] {
        return std::ranges::count_if(Matches().Service().AllMatches(),
                                     [](const auto& entry) { return !entry.second->IsComplete(); });
    };
    Backend().InjectFault("FindMatch", Fault::LoseAnswer, backend::LocalBackend::Always);
    EXPECT_FALSE(Await(Matches().BeginNewMatch({.Stakes = BuyIn, .ForceBotMatch = true})));
    EXPECT_TRUE(TookError("Failed to load"));
    Backend().ClearFaults();
    TapOn("AlertDialog/okButton");
    RunFor(1s);

    const MatchPtr match = Await(Matches().BeginNewMatch({.Stakes = BuyIn, .ForceBotMatch = true}));
    ASSERT_TRUE(match);
    // Brings in whatever the service holds for the player. Without it, a second match known only
    // to the service would go unnoticed.
    ASSERT_TRUE(Await(Matches().Service().RefreshMatches(/*cleanMissingMatches=*/true)));
    RunFor(3s);
    EXPECT_EQ(running(), 1) << "one match for one search";
    EXPECT_TRUE(Duel(match->UniqueId)->IsInProgress());
    EXPECT_TRUE(Duel(match->UniqueId)->HasCurrentPlayerDepositedStakes());
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems - BuyIn) << "one stake";

    const MatchPtr next = Await(Matches().BeginNewMatch({.Stakes = BuyIn, .ForceBotMatch = true}));
    ASSERT_TRUE(next);
    EXPECT_NE(next->UniqueId, match->UniqueId) << "an answered search is done with";
    RunFor(3s);
    // Two searches have been answered by now, so two stakes of 10 are gone: 20 in all.
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems - 2 * BuyIn);
}

// A challenge or rematch whose answer was lost made its match all the same: the next try is answered with that one.
TEST_F(MatchUpkeepJourney, AChallengeWhoseAnswerWasLostFindsItsMatchOnTheNextTry) {
    const auto running = [] {
        return std::ranges::count_if(Matches().Service().AllMatches(),
                                     [](const auto& entry) { return !entry.second->IsComplete(); });
    };
    // The same request is sent three times. The second try gets the match of the first, and the
    // third gets a new one, so it is the heard answer, not the content of the request, that ends a
    // challenge.
    const CustomMatchRequest challenge{.Source = "custom", .IsBotMatch = true};
    Backend().InjectFault("CreateCustomMatch", Fault::LoseAnswer, backend::LocalBackend::Always);
    EXPECT_FALSE(Await(Matches().CreateCustomMatch(challenge)).MatchState);
    _sandbox.TakeErrors("Failed to load");
    _sandbox.TakeErrors("Failed to create a new match");
    Backend().ClearFaults();

    const CreateMatchResult created = Await(Matches().CreateCustomMatch(challenge));
    ASSERT_TRUE(created.MatchState);
    ASSERT_TRUE(Await(Matches().Service().RefreshMatches(/*cleanMissingMatches=*/true)));
    EXPECT_EQ(running(), 1) << "one match for one challenge";
    EXPECT_TRUE(Duel(created.MatchState->UniqueId)->IsInProgress());

    const CreateMatchResult next = Await(Matches().CreateCustomMatch(challenge));
    ASSERT_TRUE(next.MatchState);
    EXPECT_NE(next.MatchState->UniqueId, created.MatchState->UniqueId) << "an answered challenge is done with";
}

TEST_F(MatchUpkeepJourney, ASearchWhoseAnswerWasLostIsTheSameSearchAfterAKill) {
    // The save lies before the search. The new start can therefore recognise the search only if
    // something about it was stored between this point and the kill.
    SaveASecondAgo();
    Backend().InjectFault("FindMatch", Fault::LoseAnswer, backend::LocalBackend::Always);
    EXPECT_FALSE(Await(Matches().BeginNewMatch({.ForceBotMatch = true})));
    _sandbox.TakeErrors("Failed to load");
    Backend().ClearFaults();
    KillAMillisecondLater();

    Start();
    // The start's prefetch finds nothing stored yet for the match that the lost search made.
    _sandbox.TakeErrors("Failed to fetch to signed read url");
    const MatchPtr match = Await(Matches().BeginNewMatch({.ForceBotMatch = true}));
    ASSERT_TRUE(match);
    ASSERT_TRUE(Await(Matches().Service().RefreshMatches(/*cleanMissingMatches=*/true)));
    // The lost search and the repeated one must share a single match, even though a different run
    // of the game sent each of them.
    EXPECT_EQ(std::ranges::count_if(Matches().Service().AllMatches(),
                                    [](const auto& entry) { return !entry.second->IsComplete(); }),
              1);
    EXPECT_TRUE(Duel(match->UniqueId)->IsInProgress());
}

TEST_F(MatchUpkeepJourney, APassGivesUpWaitingButItsLateAnswerStillCounts) {
    const std::string id = StartBotDuel();
    Backend().InjectFault("PassTurn", Fault::Stall);
    // Not awaited, since the answer is held back. The test has to move time itself while the pass
    // is pending.
    const auto pass = Matches().PassTurn(Duel(id), DuelState(id), {.TurnDescription = "Late"});
    // The request must have reached the backend before the clock jumps, or there would be no late
    // answer to arrive.
    ASSERT_TRUE(PumpUntil([&] { return Backend().RequestCount("PassTurn") == 1; }));
    Clock::Advance(15.1); // The usual stepping would wait for the answer.
    Engine::RunFrame();
    EXPECT_TRUE(pass.Result().DidTimeOut);
    EXPECT_TRUE(TookError("Pass turn timed out"));

    // Releases the held answer. The caller has already been told of the time-out, yet the match
    // still takes on the move.
    Backend().ClearFaults();
    RunFrames();
    EXPECT_EQ(Duel(id)->LastMoveShortDescription, "Late");
}

TEST_F(MatchUpkeepJourney, AMatchWhoseFormatHasNoExpiryIsNeverTimedOut) {
    const MatchPtr match = Duel(StartBotDuel());
    // A default configuration has expiry off. Setting that one flag, with no time passing in
    // between, turns the result from 0 into 1, so the flag alone decides.
    match->FormatConfiguration = FormatConfiguration{};
    EXPECT_EQ(Await(Matches().TimeOutGames()), 0);
    match->FormatConfiguration->EnableExpiry = true;
    EXPECT_EQ(Await(Matches().TimeOutGames()), 1);
}

TEST_F(MatchUpkeepJourney, TheLastTwoRemindersWarnAndSomeHaveTheirOwnText) {
    // FieldsAre goes by the order in which the struct declares its fields: delay, copy, final,
    // title. The arguments here put the title before the copy, so take care when changing either
    // order.
    const auto is = [](int delay, const char* title, const char* copy, bool isFinal) {
        return testing::FieldsAre(delay, Loc::alize(copy), isFinal, Loc::alize(title));
    };
    EXPECT_THAT(Matches().GenerateExpiryMessages("", /*stakes=*/50),
                ElementsAre(is(86400, "expiry_title_match_reminder", "expiry_generic_stakes", false),
                            is(432000, "expiry_title_match_reminder", "expiry_generic_stakes", false),
                            is(518400, "expiry_title_match_expiry", "expiry_518400_stakes", false),
                            is(590400, "expiry_title_match_expiry", "expiry_590400_stakes", false),
                            is(604800, "expiry_title_match_expired", "expiry_over", true)));
    // A default configuration yields no reminders at all.
    EXPECT_THAT(GameMatchManager::GenerateExpiryMessages(FormatConfiguration{}, 0), SizeIs(0));
}

TEST_F(MatchUpkeepJourney, AStateThatIsNotInlineIsFetchedOnceAndKeptForAWhile) {
    const MatchPtr match = Duel(StartBotDuel());
    // Takes the state out of the match and leaves it without one, as if the service had sent the
    // record alone.
    const game::MatchGameState state = std::exchange(match->DeserializedGameState, std::nullopt).value();
    EXPECT_FALSE(Await(Matches().FetchMatchState(match, false)));
    EXPECT_TRUE(TookError("Failed to fetch to signed read url " + match->UniqueId));
    // The error names the match, while the signed address itself must stay out of the log.
    EXPECT_FALSE(Logged(match->ReadStorageURL.FullUrl));

    // Puts the serialized state where the read address will find it, so the same fetch that just
    // failed now succeeds.
    ASSERT_TRUE(Await(ServiceLocator::Requests->Execute(match->WriteStorageURL, state.SerializeAsString())).Success);
    EXPECT_EQ(Await(Matches().FetchMatchState(match, false)).value().match_letters(), state.match_letters());
    EXPECT_EQ(ServiceLocator::ZorbickGameManager->GetGameState(match).value().match_letters(), state.match_letters())
        << "the record without its state opens on the one fetched for it";
    // The fetched state is still held after 890 seconds and gone at 900. From then on GetGameState
    // has neither an inline nor a cached state and answers with nothing.
    PassTime(890s);
    EXPECT_TRUE(Matches().HasCachedGameState(*match));
    PassTime(10s);
    EXPECT_FALSE(Matches().HasCachedGameState(*match));
    EXPECT_FALSE(ServiceLocator::ZorbickGameManager->GetGameState(match));
}

TEST_F(MatchUpkeepJourney, ReconcilingGivesAStrangerTheMissingId) {
    const MatchPtr match = Duel(StartBotDuel());
    game::MatchGameState state = *match->DeserializedGameState;
    // 77 belongs to neither player of this match. Reconciling goes by the match's own ids and
    // rewrites the passed state in place, so the seat ends up with the opponent's id.
    state.mutable_players(1)->set_player_id(77);
    GameMatchManager::ReconcileMatchData(*match, state);
    EXPECT_EQ(state.players(1).player_id(), match->OpponentId());
    EXPECT_TRUE(TookError("Reconciling players 1 - 1"));
    EXPECT_TRUE(TookError("Remapping 77"));
}

} // namespace
} // namespace glimmer::test
