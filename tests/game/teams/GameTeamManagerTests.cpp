/*
 * Runs GameTeamManager with a real team client against a test backend, which counts the requests
 * by name and can be told to fail, refuse or hold them. Other players act through social managers
 * of their own, so what they do reaches my game only after a refresh. Many tests therefore follow
 * one path: others act, my client refreshes, and then the manager's answer, the shared team
 * objects and the request counts are compared. Where a request must not be made, the test lets
 * time run before it checks the count, since an unwanted one would come late.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "common/DateTime.h"
#include "content/KnownETs.h"
#include "game/teams/GameTeamManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/TeamManager.h"
#include "simulation/Enqueue.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

using backend::Fault;

// Names the request type, both when a request is posted and as the key of the player's state by
// type.
constexpr char Swap[] = "SwapRequest";

/// The game-side manager over my real team client, with teams unlocked; others play from their own clients.
class GameTeamManagerTest : public SocialTest {
protected:
    GameTeamManagerTest() {
        // Ten games unlock the teams. This has to be set before Init, or the manager would start
        // locked and the wait for the registration below would run out.
        Record().mutable_player_stats()->set_games_played(10);
        _teams = &ServiceLocator::Teams.Emplace();
        _teams->Init();
        EXPECT_TRUE(RunUntil([this] { return _teams->HasRegistered(); }));
    }

    // The client beneath the manager. Tests use it to refresh my team or to hand it a changed copy
    // without passing through the manager.
    TeamManager& Client() const { return *_social->Teams(); }
    PlayerProfile& Me() const { return *_social->Profiles()->Me(); }
    // Game time in whole seconds, the unit in which sends and clicks are stored, so tests can add
    // and subtract seconds directly.
    static std::int64_t Now() { return static_cast<std::int64_t>(ToUnixTime(GameTime::Now())); }

    /// Another player with a team of their own.
    std::shared_ptr<SocialManager> Founder(const std::string& device, const std::string& name, TeamJoinPolicy policy,
                                           int minLevel = 0) {
        // Signs in on another device, which gives this player an account and a client apart from
        // mine.
        auto other = StartSocial(SignInOn(device));
        EXPECT_TRUE(Await(other->Teams()->DoRegistration(0, 1)));
        // CreateTeam answers with an error code, and 0 is success.
        EXPECT_EQ(Await(other->Teams()->CreateTeam(name, 0, "Moon", policy, minLevel, 1)), 0);
        EXPECT_TRUE(Logged("Got response Create"));
        return other;
    }

    TeamSummaryPtr SummaryOf(const SocialManager& other) const {
        // Goes through the manager, so the answer may come from its cache and be the very object
        // that an earlier call returned.
        return Await(_teams->GetTeamSummary(other.Teams()->MyTeam()->TeamId));
    }

    // Set from ServiceLocator and not owned here. A test that emplaces another manager has to use
    // the reference it gets from that.
    GameTeamManager* _teams = nullptr;
};

TEST_F(GameTeamManagerTest, UnlockingRegistersOnceARun) {
    // The one registration made by the fixture's own manager, from which the counts below go on.
    EXPECT_EQ(_backend.RequestCount("TeamAction=Register"), 1);
    // A run that starts locked registers at the first command after the unlock, and once only.
    Me().TeamState = nullptr;
    // One game short of the unlock. It is set before the second manager starts, so that manager
    // finds the teams locked.
    Record().mutable_player_stats()->set_games_played(9);
    GameTeamManager& locked = ServiceLocator::Teams.Emplace();
    locked.Init();
    // Any command will do: the flag means nothing here, but a processed command is the manager's
    // occasion to look at the unlock again.
    Await(Enqueue(SetFlagCommand::Create({.FlagName = "any", .FlagValue = 1})));
    RunFor(1s);
    EXPECT_EQ(_backend.RequestCount("TeamAction=Register"), 1);
    Record().mutable_player_stats()->set_games_played(10);
    Await(Enqueue(SetFlagCommand::Create({.FlagName = "any", .FlagValue = 2})));
    EXPECT_TRUE(RunUntil([this] { return _backend.RequestCount("TeamAction=Register") == 2; }));
    // Another command after the registration, to show that it is not made a second time.
    Await(Enqueue(SetFlagCommand::Create({.FlagName = "any", .FlagValue = 3})));
    RunFor(1s);
    EXPECT_EQ(_backend.RequestCount("TeamAction=Register"), 2);
    EXPECT_TRUE(locked.HasRegistered());
}

TEST_F(GameTeamManagerTest, JoiningSaysRequestedOnlyForARequestTheServiceTook) {
    const auto careful = Founder("ann", "Careful Crew", TeamJoinPolicy::TeamPolicyApproval);
    // This team asks for level 50, which my player has not reached, so the service turns the
    // request down.
    const auto lofty = Founder("bob", "Lofty Lot", TeamJoinPolicy::TeamPolicyApproval, 50);
    const auto open = Founder("cal", "Open Door", TeamJoinPolicy::TeamPolicyOpen);

    const TeamSummaryPtr tooHigh = SummaryOf(*lofty);
    EXPECT_EQ(Await(_teams->JoinTeam(tooHigh, "search")), JoinTeamResult::Refused);
    // A refused request must leave the summary alone, or the team would be shown as waiting for an
    // answer that will not come.
    EXPECT_FALSE(tooHigh->IsAwaiting);
    const TeamSummaryPtr waiting = SummaryOf(*careful);
    EXPECT_EQ(Await(_teams->JoinTeam(waiting, "search")), JoinTeamResult::Requested);
    EXPECT_TRUE(waiting->IsAwaiting);
    EXPECT_FALSE(_teams->CanJoinTeam(*waiting));
    // Asking twice is refused by the service, and says so.
    waiting->IsAwaiting = false;
    // The flag was cleared by hand so that the summary looks as it did before the first request.
    // The service still knows of that request and refuses the second.
    EXPECT_EQ(Await(_teams->JoinTeam(waiting, "search")), JoinTeamResult::Refused);
    // The team of level 50 and the two requests to the careful one.
    EXPECT_EQ(_stats.Of(StatsAction::teams_join_request).size(), 3u) << "counted when refused too";

    EXPECT_EQ(Await(_teams->JoinTeam(SummaryOf(*open), "search")), JoinTeamResult::Joined);
    EXPECT_EQ(_teams->MyTeam()->TeamId, open->Teams()->MyTeam()->TeamId);
    // Joining also puts the team's id into my own profile.
    EXPECT_GT(Me().GuildId, 0);
}

// A copy of my team may still list the request of a player who has found another team meanwhile: an officer's game
// ignores that request, and only it, as the team's copy changes; a member's game leaves the requests to the officers.
TEST_F(GameTeamManagerTest, AnOfficerIgnoresTheStaleRequestOfAPlayerInAnotherTeamAndAMemberIgnoresNone) {
    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyApproval, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create"));
    const auto bob = Founder("bob", "Reedbeds", TeamJoinPolicy::TeamPolicyOpen);
    const auto cat = StartSocial(SignInOn("cat"));
    ASSERT_TRUE(Await(cat->Teams()->DoRegistration(0, 1)));
    // Done means that the service took the call. As the team admits by approval, Cat is now
    // waiting and not yet a member.
    ASSERT_TRUE(Await(cat->Teams()->JoinTeam(_teams->MyTeam()->TeamId, 1, 0)).Done) << "Cat asks to join";
    // Cat's request is known to the service alone until my client fetches the team again.
    ASSERT_TRUE(Await(Client().RefreshMyTeam()));
    const std::int64_t bobsId = bob->Profiles()->Me()->PlayerId;
    const std::int64_t catsId = cat->Profiles()->Me()->PlayerId;
    const auto waitingFor = [this] {
        std::vector<std::int64_t> players;
        std::ranges::transform(_teams->MyTeam()->PendingRequests, std::back_inserter(players),
                               &TeamJoinRequest::PlayerId);
        return players;
    };
    ASSERT_EQ(waitingFor(), std::vector{catsId});
    const auto listBobAgainAs = [&](TeamRole myRole) {
        // The role is set on the team that is about to be copied, so the copy carries it and the
        // manager judges the update by it.
        _teams->MyTeam()->GetMember(Me().PlayerId)->Role = myRole;
        auto copy = std::make_shared<Team>(*_teams->MyTeam());
        TeamJoinRequest stale;
        // Bob has not asked to join at all. His request exists only in this copy, as a stale one
        // would, while the service knows him as a member of his own team.
        stale.PlayerId = bobsId;
        copy->PendingRequests.push_back(stale);
        Client().UpdateMyTeam(copy, "Refresh");
    };
    const auto ignored = [this] { return _backend.RequestCount("TeamAction=IgnoreInvites"); };

    listBobAgainAs(TeamRole::Member);
    // Gives a wrong request time to go out; a check made at once would pass even if one were on
    // its way.
    RunFor(2s);
    EXPECT_EQ(ignored(), 0) << "a member leaves the requests alone";

    // The same update as before with nothing but the role changed, so the role alone explains the
    // different outcome.
    listBobAgainAs(TeamRole::Admin);
    ASSERT_TRUE(RunUntil([&] { return ignored() == 1; }));
    // Waits for the list as well as for the count, since the request is counted before its answer
    // has changed my team.
    ASSERT_TRUE(RunUntil([&] { return waitingFor() == std::vector{catsId}; }));
    RunFor(2s);
    EXPECT_EQ(waitingFor(), std::vector{catsId}) << "Cat, in no team, still waits";
    // Still one after the extra two seconds: Cat's request has brought no second call.
    EXPECT_EQ(ignored(), 1);
}

// A request is ignored only on what the service says of the player now: a player whom my game saw in a team a moment
// ago, who has left it and asked to join mine, keeps waiting, and while the service cannot be asked about them too.
TEST_F(GameTeamManagerTest, AnOfficerIgnoresNoRequestOnAProfileThatTheServiceHasNotConfirmedNow) {
    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyApproval, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create"));
    const auto bob = Founder("bob", "Reedbeds", TeamJoinPolicy::TeamPolicyOpen);
    const std::int64_t bobsId = bob->Profiles()->Me()->PlayerId;
    // Puts Bob's profile into my game's cache while he is in his own team, which makes the cached
    // copy wrong once he leaves.
    const ProfileMap seen = Await(_social->Profiles()->LoadPlayerProfiles({bobsId}));
    ASSERT_GT(seen.at(bobsId)->GuildId, 0) << "my game sees Bob in his team";
    // Bob has to leave before he asks, so that the service's word on him is now "in no team".
    ASSERT_TRUE(Await(bob->Teams()->LeaveTeam(0)).Done);
    ASSERT_TRUE(Await(bob->Teams()->JoinTeam(_teams->MyTeam()->TeamId, 1, 0)).Done) << "Bob asks to join";
    const auto ignored = [this] { return _backend.RequestCount("TeamAction=IgnoreInvites"); };
    // Reads the team afresh at each call, because a refresh may replace it.
    const auto bobWaits = [&] {
        const auto& pending = _teams->MyTeam()->PendingRequests;
        return std::ranges::find(pending, bobsId, &TeamJoinRequest::PlayerId) != pending.end();
    };
    // The refresh brings Bob's request and sets off the officer's check of him.
    ASSERT_TRUE(Await(Client().RefreshMyTeam()));
    RunFor(5s);
    EXPECT_EQ(ignored(), 0) << "his cached profile, a moment old, decides nothing";
    EXPECT_TRUE(bobWaits());

    // Only the profile requests fail. The refresh itself still works, so the request is looked at
    // again without any fresh word on Bob.
    _backend.InjectFault("ResolveProfiles", Fault::Fail);
    ASSERT_TRUE(Await(Client().RefreshMyTeam()));
    RunFor(5s);
    // The failing profile request shows that the game did ask the service and did not settle for
    // the copy it had.
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    EXPECT_EQ(ignored(), 0) << "nor does it when the service cannot be asked";
    _backend.ClearFaults();
    ASSERT_TRUE(Await(Client().RefreshMyTeam()));
    // Asked once more with the service in reach, to show that the failure did not drop Bob's
    // request on either side.
    EXPECT_TRUE(bobWaits());
}

// An ask for a player's profile that was under way before their request to join came tells of them as they were: an
// officer's game asks anew before it ignores the request, and the older answer, come last, does not undo the newer.
TEST_F(GameTeamManagerTest, AnOfficerDecidesOnAnAskMadeAfterTheRequestCameNotOnOneUnderWayBefore) {
    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyApproval, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create"));
    const auto bob = Founder("bob", "Reedbeds", TeamJoinPolicy::TeamPolicyOpen);
    const std::int64_t bobsId = bob->Profiles()->Me()->PlayerId;
    const auto asks = [this] { return _backend.RequestCount("ResolveProfiles"); };
    // The count so far, because setting up the teams may have asked for profiles already.
    const int asked = asks();
    // My game asks for Bob's profile while he is in his team; the service answers, and the answer is slow to come.
    // No frame runs while it is on its way, so the world moves on in real time.
    _backend.InjectFault("ResolveProfiles", Fault::HoldAnswer, 1);
    const Task<ProfileMap> early = _social->Profiles()->LoadPlayerProfiles({bobsId});
    // The ask must have reached the service before Bob leaves. Only then does the held answer
    // describe him as still in his own team.
    ASSERT_TRUE(PumpUntil([&] { return asks() == asked + 1; }));
    // Waits by pumping and not with Await as the other tests do, in keeping with the rule above
    // that no frame runs meanwhile.
    const auto done = [](const auto& task) { return PumpUntil([&] { return task.IsCompleted(); }); };
    ASSERT_TRUE(done(bob->Teams()->LeaveTeam(0)));
    ASSERT_TRUE(done(bob->Teams()->JoinTeam(_teams->MyTeam()->TeamId, 1, 0))) << "Bob asks to join";
    ASSERT_TRUE(done(Client().RefreshMyTeam()));
    // One ask is the held one, so a second means that the game asked again. The outcome is kept
    // and checked further down, so that the faults are cleared and the held answer is in before
    // the test can stop on it.
    const bool askedAnew = PumpUntil([&] { return asks() >= asked + 2; }, 10s);
    _backend.ClearFaults();
    RunFor(5s);
    // Unless the early ask is finished, the older answer has not come in yet, and the check of the
    // cache at the end would prove nothing.
    ASSERT_TRUE(early.IsCompleted());

    EXPECT_TRUE(askedAnew) << "the officer's game asks after the request came";
    EXPECT_EQ(_backend.RequestCount("TeamAction=IgnoreInvites"), 0);
    const auto& pending = _teams->MyTeam()->PendingRequests;
    EXPECT_NE(std::ranges::find(pending, bobsId, &TeamJoinRequest::PlayerId), pending.end()) << "Bob waits";
    // 0 is the newer answer, "in no team". The older one, put over it, would have brought back the
    // id of Bob's former team.
    EXPECT_EQ(_social->Profiles()->GetCachedProfile(bobsId)->GuildId, 0) << "the answer that came last is the older";
}

TEST_F(GameTeamManagerTest, SummariesThatCannotBeFetchedAreNoneAndThoseFetchedStayCached) {
    const auto open = Founder("ann", "Open Door", TeamJoinPolicy::TeamPolicyOpen);
    const std::int64_t id = open->Teams()->MyTeam()->TeamId;
    _backend.InjectFault("TeamAction=GetSummaries", Fault::Fail);
    // One known team and one made-up id. When the call fails the result is empty, not filled with
    // blanks for the ids asked about.
    EXPECT_TRUE(Await(_teams->GetTeamSummaries({id, 4242})).empty());
    // For a single team the same failure gives null, so a caller has to check before it reads the
    // summary. Nothing of the failure is kept, as the next fetch succeeds.
    EXPECT_EQ(Await(_teams->GetTeamSummary(id)), nullptr);
    EXPECT_TRUE(TookError("Failed getting team summaries - 1001"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    _backend.ClearFaults();

    ASSERT_TRUE(Await(_teams->GetTeamSummary(id)));
    // With the service failing again, a summary can come only from the cache, and the unchanged
    // count shows that it was not even asked.
    _backend.InjectFault("TeamAction=GetSummaries", Fault::Fail);
    const int asked = _backend.RequestCount("TeamAction=GetSummaries");
    EXPECT_EQ(Await(_teams->GetTeamSummary(id))->TeamId, id);
    EXPECT_EQ(_backend.RequestCount("TeamAction=GetSummaries"), asked);
}

// The summary that a player's card keeps follows my request to join: one that the team declined is offered again,
// where the card said "Requested" until the next start, and one made from a search's row waits there too.
TEST_F(GameTeamManagerTest, TheCachedSummaryFollowsMyRequestToJoinTheTeamThatDeclinesIt) {
    const auto careful = Founder("ann", "Careful Crew", TeamJoinPolicy::TeamPolicyApproval);
    const std::int64_t id = careful->Teams()->MyTeam()->TeamId;
    // The team's own client must refresh first, or its list would not hold my request yet. The
    // assertions inside leave only this lambda, which is why the caller wraps it in
    // ASSERT_NO_FATAL_FAILURE.
    const auto decline = [&] {
        ASSERT_TRUE(Await(careful->Teams()->RefreshMyTeam()));
        ASSERT_TRUE(Await(careful->Teams()->IgnoreJoinRequests(careful->Teams()->MyTeam()->PendingRequests)));
    };
    ASSERT_EQ(Await(_teams->JoinTeam(SummaryOf(*careful), "profile")), JoinTeamResult::Requested);
    ASSERT_TRUE(SummaryOf(*careful)->IsAwaiting);
    ASSERT_NO_FATAL_FAILURE(decline());
    // A summary that waits for an answer is asked for again and not simply served from the cache.
    // When that fails the last known one is given back, so the flag is still set although the team
    // has declined.
    _backend.InjectFault("TeamAction=GetSummaries", Fault::Fail);
    EXPECT_TRUE(Await(_teams->GetTeamSummary(id))->IsAwaiting) << "out of reach, as last heard";
    EXPECT_TRUE(TookError("Failed getting team summaries - 1001"));
    EXPECT_TRUE(TookError("after 3 attempts: 503"));
    _backend.ClearFaults();
    // The service can be reached again, so the summary now reflects the refusal and the team may
    // be asked anew.
    const TeamSummaryPtr declined = SummaryOf(*careful);
    EXPECT_FALSE(declined->IsAwaiting);
    EXPECT_TRUE(_teams->CanJoinTeam(*declined));
    const int asked = _backend.RequestCount("TeamAction=GetSummaries");
    // Compares pointers: the same cached object comes back.
    EXPECT_EQ(SummaryOf(*careful), declined);
    EXPECT_EQ(_backend.RequestCount("TeamAction=GetSummaries"), asked) << "a summary that waits for nothing stays";

    const auto found = Await(_teams->Search("Careful Crew"));
    ASSERT_TRUE(found && found->size() == 1);
    // The search result must be another object than the cached summary, or the last two checks
    // would hold without the manager doing anything.
    ASSERT_NE(found->front(), declined);
    ASSERT_EQ(Await(_teams->JoinTeam(found->front(), "search")), JoinTeamResult::Requested);
    // The request was made with the search's row, and the cached object for the same team was
    // updated with it.
    EXPECT_TRUE(declined->IsAwaiting);
    EXPECT_FALSE(_teams->CanJoinTeam(*declined));
}

TEST_F(GameTeamManagerTest, AFailedClaimIsOpenAgainAndASucceededOneIsNotRepeated) {
    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create"));
    // Posts a request for swaps in my name, which the team mates then answer.
    const auto posted = Await(_teams->PostTeamRequest(Swap));
    ASSERT_TRUE(posted && posted->Successful);
    const auto bob = StartSocial(SignInOn("bob"));
    ASSERT_TRUE(Await(bob->Teams()->JoinTeam(_teams->MyTeam()->TeamId, 1, 0)));
    const std::int64_t bobId = bob->Profiles()->Me()->PlayerId;
    // Bob's own copy of my request, read from his client's view of the team. He needs it to
    // answer.
    const TeamMemberRequestPtr his = bob->Teams()->MyTeam()->GetMember(Me().PlayerId)->OutstandingRequests.at(0);
    ASSERT_TRUE(
        Await(bob->Teams()->ClickRequest(bob->Teams()->MyTeam()->GetMember(Me().PlayerId), his, ""))->Successful);
    ASSERT_TRUE(Await(Client().RefreshMyTeam()));
    EXPECT_EQ(_teams->NumOutstandingClicks(), 1) << "an answer to a request that is not full waits too";
    // The request pays once it has its five answers.
    for (const char* device : {"cal", "dan", "eve", "fay"}) {
        // Each mate is a new player with a client of their own, so the request gets four more
        // answers from four different people.
        const auto mate = StartSocial(SignInOn(device));
        ASSERT_TRUE(Await(mate->Teams()->JoinTeam(_teams->MyTeam()->TeamId, 1, 0)));
        const TeamMemberPtr poster = mate->Teams()->MyTeam()->GetMember(Me().PlayerId);
        ASSERT_TRUE(Await(mate->Teams()->ClickRequest(poster, poster->OutstandingRequests.at(0), ""))->Successful);
    }
    ASSERT_TRUE(Await(Client().RefreshMyTeam()));
    // Fetched after the refresh, so that it lists all five answers. The claims below work on this
    // object and mark it.
    const TeamMemberRequestPtr mine = _teams->MyTeam()->GetMember(Me().PlayerId)->OutstandingRequests.at(0);
    EXPECT_EQ(_teams->NumOutstandingClicks(), 5);

    // Refuses a single claim and lets the next one through.
    _backend.InjectFault("TeamAction=ClaimRequest", Fault::Refuse, 1);
    const game::PlayerCommandResult refused = Await(_teams->ClaimRequest(mine, bobId, ""));
    EXPECT_EQ(refused.error_message(), "Claim request failed: 1000");
    // After the refusal no trace of the claim is left: not on the answer, not among the claims
    // under way, not among those of this session. Any one left behind would block the second try.
    EXPECT_FALSE(mine->Clickers.at(bobId).Claimed);
    EXPECT_FALSE(_teams->IsBeingClaimed(*mine, bobId));
    EXPECT_FALSE(_teams->ClaimedThisSession(*mine, bobId));
    EXPECT_EQ(_teams->NumOutstandingClicks(), 5);

    // The balance before the reward. The request pays 3 swaps as a whole, not once for each
    // answer.
    const int swaps = Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now());
    ASSERT_TRUE(Await(_teams->ClaimRequest(mine, bobId, "")).successful());
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()), swaps + 3);
    EXPECT_TRUE(_teams->ClaimedThisSession(*mine, bobId));
    EXPECT_EQ(_teams->NumOutstandingClicks(), 0) << "the answers of a request whose reward is collected wait no more";
    // This repeat is stopped in the game itself, which is why the backend still counts two claims:
    // the refused one and the paid one.
    EXPECT_EQ(Await(_teams->ClaimRequest(mine, bobId, "")).error_message(), "Already claimed request this session");
    EXPECT_EQ(_backend.RequestCount("TeamAction=ClaimRequest"), 2);
    // Another answer of the same request, as a client would name it, is refused by the service and pays nothing.
    const std::int64_t other =
        std::ranges::find_if(mine->Clickers, [&](const auto& c) { return c.first != bobId; })->first;
    EXPECT_EQ(Await(_teams->ClaimRequest(mine, other, "")).error_message(), "Claim request failed: 1008");
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()), swaps + 3);
    // Four claims were tried, and only the one that paid is reported.
    EXPECT_EQ(_stats.Of(StatsAction::teams_request_claim).size(), 1u);
}

TEST_F(GameTeamManagerTest, APostExactlyTheWindowOldStillCountsTowardsTheCoolDown) {
    const std::int64_t now = Now();
    // Emplacing the state discards what was there, so each call starts from the given sends alone
    // and with no clicks.
    const auto postsAt = [&](std::vector<std::int64_t> sends) {
        Me().TeamState->RequestState.emplace();
        Me().TeamState->RequestState->StateByType[Swap].RecentSends = std::move(sends);
    };
    // Two sends within 3600 seconds block a third, and the edge belongs to the window. One second
    // older, as below, the first drops out and a single send remains.
    postsAt({now - 3600, now - 10});
    EXPECT_TRUE(_teams->IsOnSendCoolDown(Swap));
    postsAt({now - 3601, now - 10});
    EXPECT_FALSE(_teams->IsOnSendCoolDown(Swap));
    EXPECT_TRUE(_teams->CanSendRequest(Swap));
    // Answers are limited to ten an hour.
    auto& clicks = Me().TeamState->RequestState->StateByType[Swap].RecentClicks;
    // All nine lie on the very edge of the hour. If the edge did not count, the tenth click would
    // stand alone and the cool-down would not begin.
    clicks.assign(9, now - 3600);
    EXPECT_FALSE(_teams->IsOnClickCoolDown(Swap));
    clicks.push_back(now);
    EXPECT_TRUE(_teams->IsOnClickCoolDown(Swap));
    // A type without configuration counts as cooling down, so nothing of it can be sent, and the
    // error is logged.
    EXPECT_TRUE(_teams->IsOnSendCoolDown("GoldRequest"));
    EXPECT_TRUE(TookError("Failed to find configuration for request type GoldRequest"));
}

TEST_F(GameTeamManagerTest, TheRulesOfATeamFollowMyRoleMyLevelAndItsAnswers) {
    // Outside a team the updates come every ten minutes; in one, as checked below, every two.
    EXPECT_EQ(_teams->UpdateFrequencySeconds(), 600);
    EXPECT_FALSE(_teams->CurrentPlayerIsAtLeastOfficer());
    EXPECT_EQ(_teams->NumOutstandingClicks(), 0);
    TeamMemberRequest stranger;
    stranger.UniqueId = "x";
    stranger.PlayerId = 4242;
    stranger.ClickersMax = 5;
    EXPECT_FALSE(_teams->CanClickRequest(stranger));
    EXPECT_EQ(Await(_teams->ClickRequest(std::make_shared<TeamMemberRequest>(stranger), "")).error_message(),
              "Wanted to click a request but was not in a team");
    EXPECT_TRUE(TookError("Wanted to click a request but was not in a team"));

    TeamSummary summary;
    summary.TeamMemberCount = 29;
    summary.TeamMemberCapacity = 30;
    // One seat is left, so this summary can be joined. Each change below is made to a fresh copy
    // of it and thus blocks for a single reason.
    EXPECT_TRUE(_teams->CanJoinTeam(summary));
    using Change = std::function<void(TeamSummary&)>;
    for (const Change& blocked :
         std::vector<Change>{[](TeamSummary& s) { s.TeamMemberCount = 30; }, [](TeamSummary& s) { s.MinLevel = 50; },
                             [](TeamSummary& s) { s.IsAwaiting = true; }}) {
        TeamSummary other = summary;
        blocked(other);
        EXPECT_FALSE(_teams->CanJoinTeam(other));
    }

    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create"));
    EXPECT_FALSE(_teams->CanJoinTeam(summary)) << "in a team already";
    EXPECT_EQ(_teams->UpdateFrequencySeconds(), 120);
    // The member object of my own team. Changes to its role and its requests are what the manager
    // reads in the checks that follow.
    const TeamMemberPtr me = _teams->MyTeam()->GetMember(Me().PlayerId);
    for (const auto& [role, isOfficer] : {std::pair{TeamRole::Member, false},
                                          {TeamRole::Officer, true},
                                          {TeamRole::Admin, true},
                                          {TeamRole::SecretAdmin, true}}) {
        // Set directly on the member, without a call to the service, so the answer has to follow
        // the role at each question.
        me->Role = role;
        EXPECT_EQ(_teams->CurrentPlayerIsAtLeastOfficer(), isOfficer);
    }

    // Answers wait fourteen days, and a claimed one waits no more.
    auto request = std::make_shared<TeamMemberRequest>();
    request->UniqueId = "mine";
    request->PlayerId = Me().PlayerId;
    request->ClickersMax = 5;
    const std::int64_t now = Now();
    // One second inside the window, so this is the one answer that counts.
    request->Clickers[1] = {.PlayerId = 1, .ClickedOn = now - GameTeamManager::MaxClickDisplaySeconds + 1};
    // Exactly the window old and no longer waiting. This edge is left out, unlike that of the send
    // and click cool-downs, where a time exactly an hour old still counts.
    request->Clickers[2] = {.PlayerId = 2, .ClickedOn = now - GameTeamManager::MaxClickDisplaySeconds};
    request->Clickers[3] = {.PlayerId = 3, .ClickedOn = now, .Claimed = true};
    // The manager finds the request through my member entry, so it has to hang there before the
    // count is taken.
    me->OutstandingRequests.push_back(request);
    EXPECT_EQ(_teams->NumOutstandingClicks(), 1);
    EXPECT_FALSE(_teams->CanClickRequest(*request)) << "my own";
}

} // namespace
} // namespace glimmer::test
