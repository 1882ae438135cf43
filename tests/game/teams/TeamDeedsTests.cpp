/*
 * Checks that a team deed whose answer is lost still takes effect once in the service's store and
 * once in the player's own record. Requests go through a proxy that lets them reach the backend
 * but drops the answers, so a test can read the store directly while the game still believes the
 * deed failed. With one lost answer, the first call must already succeed. In an outage it fails,
 * the deed stays pending in the player's record, and after Heal a second tap or the manager's own
 * resend must settle it. Each test therefore sets a loss, acts, reads the store, heals if needed,
 * and ends by checking that nothing is pending.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "game/teams/GameTeamManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/LossyProxy.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

constexpr char Swap[] = "SwapRequest";

/// My team deeds reach the service, whose answers are lost on the way back: for one attempt, which the transport's
/// retry then gets, or for all of a tap's. Each deed is counted in my wallet and in the service's store.
class TeamDeeds : public SocialTest, public testing::WithParamInterface<int> {
protected:
    TeamDeeds() {
        // The social root reads the services' address as it starts: mine starts again behind the proxy.
        UseServicesAt(_proxy.Url());
        // The global is null while _social is replaced, so it does not name a root that is being
        // let go. It must be set again before the team manager is made and initialised below.
        ServiceLocator::Social = nullptr;
        _social = StartSocial(_me);
        ServiceLocator::Social = _social;
        Record().mutable_player_stats()->set_games_played(10);
        GivePlayer(R"({"wallet": {"92653": 1000}})");
        _teams = &ServiceLocator::Teams.Emplace();
        _teams->Init();
        // Registration is finished before a test starts to lose answers. A constructor cannot use
        // gtest's fatal ASSERT, so a failure here is reported but the test body still runs.
        EXPECT_TRUE(RunUntil([this] { return _teams->HasRegistered(); }));
    }

    /// Answers of requests that hold the pattern are lost, as often as the case says.
    void LoseAnswers(const std::string& pattern) { _proxy.LoseAnswers(pattern, GetParam()); }
    // Decides which course a test expects: with 1 the transport's retry brings the answer within
    // the same call, while with Always the call itself fails and the deed waits for Heal.
    bool IsOutage() const { return GetParam() == LossyProxy::Always; }
    /// The outage ends; the transport has logged the requests that it gave up on.
    void Heal() {
        _proxy.Heal();
        // The result is dropped because Heal also runs between steps of the one-answer case, where
        // the transport may have given up on nothing and logged no such error.
        std::ignore = TookError("Failed to load");
    }

    // Binds my player id to the query's single placeholder. Queries about other players or whole
    // tables call Scalar on the store directly.
    std::int64_t Count(backend::Database::Sql sql) const { return _backend.Store().Scalar(sql, {MyId()}); }
    std::int64_t MyId() const { return Player().Id(); }
    int Gems() const { return Player().GetCoins(GameTime::Now()); }
    int Swaps() const { return Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()); }
    // Deeds that are kept in the player's record because their outcome is still unknown. It must
    // be back at 0 once a deed is settled.
    int Pending() const { return Player().Record().pending_deeds_size(); }

    /// Another player, in a team of their own or of mine.
    std::shared_ptr<SocialManager> Mate(const std::string& device, std::int64_t teamId = 0) {
        auto mate = StartSocial(SignInOn(device));
        EXPECT_TRUE(Await(mate->Teams()->DoRegistration(0, 1)));
        if (teamId == 0) {
            EXPECT_EQ(
                Await(mate->Teams()->CreateTeam(device + "'s Crew", 0, "Moon", TeamJoinPolicy::TeamPolicyOpen, 0, 1)),
                0);
        } else {
            EXPECT_TRUE(Await(mate->Teams()->JoinTeam(teamId, 1, 0)));
        }
        return mate;
    }

    GameTeamManager* _teams = nullptr;
    // Built from the base fixture's backend, which exists by then, and before the constructor body
    // runs, which needs its address.
    LossyProxy _proxy{_backend.Url()};
};

TEST_P(TeamDeeds, ATeamWhoseAnswerIsLostIsMadeAndChargedOnce) {
    const int gems = Gems();
    const int price = _teams->Tuning().team_create_cost().check_amount();
    // With a price of 0 the wallet checks below would hold whether the team was charged never,
    // once or twice.
    ASSERT_GT(price, 0);
    LoseAnswers("TeamAction=Create");
    const int32_t first = Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0));
    // Read from the store while answers are still being lost: the request itself arrived, so the
    // row is there even when the call reports a timeout. Role 2 is the leader.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM team_members WHERE player = ? AND role = 2"), 1) << "made, and I lead it";
    if (IsOutage()) {
        EXPECT_EQ(first, ServiceErrorCodes::RequestTimedOutErrorCode);
        EXPECT_EQ(Gems(), gems) << "not charged while nobody knows";
        EXPECT_EQ(Pending(), 1);
        Heal();
        // The same arguments as the first tap, so that it counts as a repeat of the pending deed.
        // It must return 0 and charge the price that the first tap left open.
        EXPECT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0)
            << "the second tap is told what the first did";
    } else {
        EXPECT_EQ(first, 0);
    }
    EXPECT_EQ(Gems(), gems - price);
    EXPECT_EQ(Pending(), 0);
    ASSERT_TRUE(_teams->MyTeam());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM team_members WHERE player = ?"), 1);
    // The prefix match also finds a second team whose name was given an ending, which an exact
    // comparison would miss.
    EXPECT_EQ(_backend.Store().Scalar("SELECT COUNT(*) FROM teams WHERE name LIKE 'Night Owls%'"), 1);
}

/// For every answer lost, and nobody tapping again.
class TeamDeedsUntapped : public TeamDeeds {};

TEST_P(TeamDeedsUntapped, ATeamWhoseAnswerNeverCameIsChargedOnceMyCopyHasIt) {
    const int gems = Gems();
    LoseAnswers("TeamAction=Create");
    EXPECT_NE(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    Heal();
    // No second CreateTeam follows: this one Update, and the frames that RunUntil lets pass, must
    // settle the pending deed and take the price.
    _teams->Update();
    EXPECT_TRUE(RunUntil([&] { return Pending() == 0; }));
    EXPECT_EQ(Gems(), gems - _teams->Tuning().team_create_cost().check_amount());
    EXPECT_TRUE(_teams->MyTeam());
    // Sends kept deeds as a start of the game would. Nothing is pending any more, so the wallet
    // must stay as it is.
    Await(_teams->SendKeptDeeds(/*atStart=*/true));
    EXPECT_EQ(Gems(), gems - _teams->Tuning().team_create_cost().check_amount()) << "charged once";
}

TEST_P(TeamDeeds, AJoinALeaveAndARenameWhoseAnswersAreLostAreEachDoneOnceAndSaidSo) {
    const auto ann = Mate("ann");
    const std::int64_t team = ann->Teams()->MyTeam()->TeamId;
    // Fetched before answers are lost and passed to both taps, so that the second is the same join
    // as the first.
    const TeamSummaryPtr summary = Await(_teams->GetTeamSummary(team));
    ASSERT_TRUE(summary);

    LoseAnswers("TeamAction=Join");
    const JoinTeamResult joined = Await(_teams->JoinTeam(summary, "search"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM team_members WHERE player = ?"), 1);
    if (IsOutage()) {
        EXPECT_EQ(joined, JoinTeamResult::Unanswered) << "the screen tells that it cannot know";
        Heal();
        EXPECT_EQ(Await(_teams->JoinTeam(summary, "search")), JoinTeamResult::Joined);
    } else {
        EXPECT_EQ(joined, JoinTeamResult::Joined);
    }
    ASSERT_TRUE(_teams->MyTeam());
    EXPECT_EQ(_teams->MyTeam()->TeamId, team);

    LoseAnswers("TeamAction=Leave");
    const TeamAnswer left = Await(_teams->LeaveTeam());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM team_members WHERE player = ?"), 0);
    if (IsOutage()) {
        EXPECT_FALSE(left);
        EXPECT_EQ(left.Refusal, ServiceErrorCodes::RequestTimedOutErrorCode);
        Heal();
        EXPECT_TRUE(Await(_teams->LeaveTeam())) << "told that it was done, not that it was refused";
    } else {
        EXPECT_TRUE(left);
    }
    EXPECT_FALSE(_teams->MyTeam());
    EXPECT_EQ(Pending(), 0);

    // A rename of my own team, which another rename must not take for a repeat.
    Heal();
    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    LoseAnswers("TeamAction=Edit");
    const int32_t renamed = Await(_teams->EditTeam("Day Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0));
    EXPECT_EQ(_backend.Store().Scalar("SELECT COUNT(*) FROM teams WHERE name LIKE 'Day Owls%'"), 1);
    Heal();
    if (IsOutage()) {
        EXPECT_EQ(renamed, ServiceErrorCodes::RequestTimedOutErrorCode);
        EXPECT_EQ(Await(_teams->EditTeam("Day Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    }
    // Only the emblem differs from the finished rename, Leaf against Moon. If repeats were
    // recognised by the name alone, this edit would be swallowed and the store would keep Leaf.
    EXPECT_EQ(Await(_teams->EditTeam("Day Owls", "Moon", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    EXPECT_EQ(_backend.Store().Scalar("SELECT COUNT(*) FROM teams WHERE emblem = 'Moon' AND name LIKE 'Day Owls%'"), 1)
        << "another change is a deed of its own";
    EXPECT_EQ(Pending(), 0);
}

// A repeat of either, by the transport or by a second tap, would find the member gone or me no longer the leader.
TEST_P(TeamDeeds, AKickAndAHandOverWhoseAnswersAreLostAreEachDoneOnceAndSaidSo) {
    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    const std::int64_t team = _teams->MyTeam()->TeamId;
    const std::int64_t bob = Mate("bob", team)->Profiles()->Me()->PlayerId;
    const std::int64_t cal = Mate("cal", team)->Profiles()->Me()->PlayerId;
    // Bob and Cal joined through their own sessions, so my copy of the team has to be fetched
    // again before GetMember can find them.
    ASSERT_TRUE(Await(_social->Teams()->RefreshMyTeam()));
    // MAX over no rows is NULL, which COALESCE turns into -1. So -1 means in no team, 1 a member
    // after the hand-over and 2 the leader.
    const auto roleOf = [&](std::int64_t player) {
        return _backend.Store().Scalar("SELECT COALESCE(MAX(role), -1) FROM team_members WHERE player = ?", {player});
    };
    // Takes a function and not a task, because in an outage the deed has to be started a second
    // time after Heal. Returns the last answer, which the caller expects to be a success in both
    // cases.
    const auto answerOf = [&](const std::function<Task<TeamAnswer>()>& deed) {
        TeamAnswer answer = Await(deed());
        if (IsOutage()) {
            EXPECT_EQ(answer.Refusal, ServiceErrorCodes::RequestTimedOutErrorCode);
            EXPECT_EQ(Pending(), 1);
            Heal();
            answer = Await(deed());
        }
        EXPECT_EQ(Pending(), 0);
        return answer;
    };

    // Looked up before the kick and kept for the second tap, since afterwards my copy of the team
    // no longer has Bob.
    const TeamMemberPtr kicked = _teams->MyTeam()->GetMember(bob);
    ASSERT_TRUE(kicked);
    LoseAnswers("TeamAction=KickPlayer");
    EXPECT_TRUE(answerOf([&] { return _teams->KickPlayer(kicked); })) << "told that it was done, not refused";
    EXPECT_EQ(roleOf(bob), -1);
    EXPECT_FALSE(_teams->MyTeam()->GetMember(bob));

    Heal();
    const TeamMemberPtr heir = _teams->MyTeam()->GetMember(cal);
    ASSERT_TRUE(heir);
    LoseAnswers("TeamAction=Abdicate");
    EXPECT_TRUE(answerOf([&] { return _teams->AbdicateLeadershipTo(heir); }));
    EXPECT_EQ(roleOf(cal), 2);
    EXPECT_EQ(roleOf(MyId()), 1);
}

TEST_P(TeamDeeds, APostAHelpAndAClaimWhoseAnswersAreLostArePostedCountedAndPaidOnce) {
    ASSERT_EQ(Await(_teams->CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    const std::int64_t team = _teams->MyTeam()->TeamId;

    LoseAnswers("TeamAction=CreateRequest");
    auto posted = Await(_teams->PostTeamRequest(Swap));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM team_requests WHERE player = ?"), 1);
    if (IsOutage()) {
        EXPECT_FALSE(posted) << "the pond could not be reached";
        Heal();
        posted = Await(_teams->PostTeamRequest(Swap));
    }
    // The second post must hand back a request and not just a success, as its id is what finds my
    // request again for the claim below.
    ASSERT_TRUE(posted && posted->Successful && posted->NewRequest) << "the second post is told of the first";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM team_requests WHERE player = ?"), 1);
    const std::string requestId = posted->NewRequest->UniqueId;

    // Five team-mates answer my request; the first of them is helped by me in turn.
    std::vector<std::shared_ptr<SocialManager>> mates;
    for (const char* device : {"bob", "cal", "dan", "eve", "fay"}) {
        mates.push_back(Mate(device, team));
        // Me, as the mate's copy of the team shows me. The mate joined after my post, so my
        // request must already be outstanding there.
        const TeamMemberPtr poster = mates.back()->Teams()->MyTeam()->GetMember(MyId());
        ASSERT_TRUE(poster && !poster->OutstandingRequests.empty());
        ASSERT_TRUE(
            Await(mates.back()->Teams()->ClickRequest(poster, poster->OutstandingRequests.at(0), ""))->Successful);
    }
    const std::int64_t bobId = mates.front()->Profiles()->Me()->PlayerId;
    // Gives me a request of somebody else's to help with. The refresh after it brings both this
    // post and the five answers into my copy.
    const auto bobsPost = Await(mates.front()->Teams()->CreateRequest(Swap, ""));
    ASSERT_TRUE(bobsPost && bobsPost->Successful);
    ASSERT_TRUE(Await(_social->Teams()->RefreshMyTeam()));

    const int gems = Gems();
    const TeamMemberRequestPtr his = _teams->MyTeam()->GetMember(bobId)->OutstandingRequests.at(0);
    LoseAnswers("TeamAction=ClickRequest");
    const game::PlayerCommandResult helped = Await(_teams->ClickRequest(his, ""));
    EXPECT_EQ(_backend.Store().Scalar("SELECT COUNT(*) FROM team_request_clickers WHERE player = ?", {MyId()}), 1);
    if (IsOutage()) {
        EXPECT_FALSE(helped.successful());
        EXPECT_EQ(Gems(), gems);
        EXPECT_TRUE(_teams->IsBeingClicked(*his)) << "the chat shows the help on its way, not one that cannot be sent";
        Heal();
        _teams->Update();
        EXPECT_TRUE(RunUntil([&] { return Pending() == 0; })) << "sent again, and paid, without another tap";
        EXPECT_FALSE(_teams->IsBeingClicked(*his));
    } else {
        EXPECT_TRUE(helped.successful());
    }
    // The reward is measured here and not fixed in the test. The last check compares the wallet
    // with it again, to show that neither the claim nor the resend paid it a second time.
    const int paid = Gems() - gems;
    EXPECT_GT(paid, 0);

    const int swaps = Swaps();
    ASSERT_TRUE(Await(_social->Teams()->RefreshMyTeam()));
    const TeamMemberRequestPtr mine = _teams->MyTeam()->GetMember(MyId())->GetTeamMemberRequest(requestId);
    ASSERT_TRUE(mine);
    LoseAnswers("TeamAction=ClaimRequest");
    const game::PlayerCommandResult collected = Await(_teams->ClaimRequest(mine, bobId, ""));
    // Counts over the whole table: the five mates' answers and my own help leave six rows, of
    // which only Bob's answer to me may be claimed.
    EXPECT_EQ(_backend.Store().Scalar("SELECT COUNT(*) FROM team_request_clickers WHERE claimed = 1"), 1);
    if (IsOutage()) {
        EXPECT_FALSE(collected.successful());
        EXPECT_EQ(Swaps(), swaps);
        Heal();
        ASSERT_TRUE(Await(_social->Teams()->RefreshMyTeam())) << "my copy now says the answer was claimed";
        // Looked up again after the refresh. This copy already marks Bob's answer as claimed, and
        // the tap must still be paid because the first claim never reached my wallet.
        const TeamMemberRequestPtr again = _teams->MyTeam()->GetMember(MyId())->GetTeamMemberRequest(requestId);
        EXPECT_TRUE(Await(_teams->ClaimRequest(again, bobId, "")).successful()) << "the tap again is paid";
    } else {
        EXPECT_TRUE(collected.successful());
    }
    // One claim pays 3 swaps, so a claim paid by both taps would show as swaps + 6.
    EXPECT_EQ(Swaps(), swaps + 3);
    Await(_teams->SendKeptDeeds(/*atStart=*/true));
    EXPECT_EQ(Swaps(), swaps + 3);
    EXPECT_EQ(Gems() - gems, paid) << "each paid once";
    EXPECT_EQ(Pending(), 0);
}

// gtest needs a distinct name for each value of an instantiation. A third value would also be
// called EveryAnswer and clash, so it would need a name here.
std::string LossName(const testing::TestParamInfo<int>& info) {
    return info.param == 1 ? "OneAnswer" : "EveryAnswer";
}

// Runs each TeamDeeds test twice, once with a single lost answer and once in an outage.
INSTANTIATE_TEST_SUITE_P(Lost, TeamDeeds, testing::Values(1, LossyProxy::Always), LossName);
INSTANTIATE_TEST_SUITE_P(Lost, TeamDeedsUntapped, testing::Values(LossyProxy::Always), LossName);

} // namespace
} // namespace glimmer::test
