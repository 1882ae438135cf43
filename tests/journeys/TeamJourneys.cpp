/*
 * Plays whole team stories against one backend: founding, joining, helping, claiming, approving
 * and kicking, with restarts and lost answers in between. One game runs at a time, and PlayAs
 * decides whose it is, so the helpers that read gems, swaps, roster and requests speak of the
 * player who runs at that moment. Team-mates who must act meanwhile are clients signed in beside
 * that game with a session kept from an earlier start. A balance taken as a baseline is therefore
 * read after the switch to its player and before the deed it measures.
 */
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "game/teams/GameTeamManager.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "support/game/SecondPlayer.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The action every help request here is posted under; a claim on a full one adds 3 to what Swaps()
// reads.
constexpr char Swap[] = "SwapRequest";

/// Players of one backend who meet in teams, each on a device of their own; ten games unlock teams.
class TeamJourney : public JourneyTest {
protected:
    // Runs before the test body, so it is in force before the first PlayAs starts a game.
    TeamJourney() { KeepFeaturesOff(); }

    // Asks the locator at each call and keeps no reference, so tests can go on using it after a
    // change of device or a restart.
    static GameTeamManager& Teams() { return *ServiceLocator::Teams; }
    // Counts what the backend received from all players since the test began, not from the running
    // one: "Register" gives 1 after Bob's start and 2 after Ann's.
    int Requests(const std::string& action) { return Backend().RequestCount("TeamAction=" + action); }
    // Balance of the running player at the game's present time. Comparing two readings makes sense
    // only when both belong to the same player.
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static int Swaps() { return Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()); }

    /// Goes to the named device, whose player has unlocked teams and registered; gives their id.
    std::int64_t PlayAs(std::string_view device) {
        // The device comes first, since the gift and the start that follow are meant for its
        // player. The ten games are given before Start, so teams are already unlocked when the
        // game comes up.
        UseDevice(device);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})");
        Start();
        SkipFirstTimeMatches();
        // Team calls in the tests rely on this registration. It is an EXPECT because ASSERT macros
        // return without a value and cannot stand in a function that gives an id; after a failure
        // the test therefore goes on.
        EXPECT_TRUE(RunUntil([] { return Teams().HasRegistered(); }));
        return Player().Id();
    }

    // Ids in the order the team holds them, or an empty list without a team. ElementsAre on the
    // result thus checks the order of joining as well, UnorderedElementsAre only who is there.
    static std::vector<std::int64_t> Roster() {
        std::vector<std::int64_t> ids;
        if (const TeamPtr team = Teams().MyTeam()) {
            std::ranges::transform(team->Roster, std::back_inserter(ids), &TeamMember::PlayerId);
        }
        return ids;
    }

    // Gives the first hit, or null when the search brought no list or an empty one. Part of a name
    // in lower case is enough: "night" finds "Night Owls".
    static TeamSummaryPtr Find(const std::string& term) {
        const auto found = Await(Teams().Search(term));
        return found && !found->empty() ? found->front() : nullptr;
    }

    /// Players of the named devices join the poster's team and answer the request, each on a client signed in beside
    /// the poster's game, which runs then, so that the request has its five answers.
    void AnswerBeside(std::string_view posterDevice, const std::string& requestId,
                      std::initializer_list<std::string_view> devices) {
        // First round: every helper's game is started once on its own device, just to obtain a
        // session. The sessions outlive the change of device and let the helpers act later without
        // taking the game away from the poster.
        std::vector<ServiceSession> sessions;
        for (const std::string_view device : devices) {
            UseDevice(device);
            Start();
            sessions.push_back(ServiceLocator::UserAccountManager->Session());
        }
        // The poster's game has to be started last, because the clients sign in beside it and the
        // final wait reads its copy of the team. It is still the running game when the helper
        // returns, so callers need no PlayAs afterwards.
        const std::int64_t poster = PlayAs(posterDevice);
        const std::int64_t teamId = Teams().MyTeam()->TeamId;
        for (const ServiceSession& session : sessions) {
            const auto mate = SignInBeside(session);
            // A failed ASSERT leaves only this helper; the calling test continues and meets the
            // failure again in its own checks.
            ASSERT_TRUE(Await(mate->Teams()->JoinTeam(teamId, 20, 0)));
            const TeamMemberPtr owner = mate->Teams()->MyTeam()->GetMember(poster);
            ASSERT_TRUE(owner);
            // Looked up by id, not taken from the front, since a poster can have two requests open
            // at once, as in the first journey.
            const auto request = std::ranges::find(owner->OutstandingRequests, requestId, &TeamMemberRequest::UniqueId);
            ASSERT_NE(request, owner->OutstandingRequests.end());
            const auto answer = Await(mate->Teams()->ClickRequest(owner, *request, ""));
            ASSERT_TRUE(answer && answer->Successful);
        }
        // The answers were given by other clients, so the poster's game must run on until its own
        // copy shows them. Five is reached only if one answer was there before: Bob's, plus those
        // of the four named devices.
        ASSERT_TRUE(RunUntil([&] {
            const TeamMemberPtr me = Teams().MyTeam()->GetMember(poster);
            return std::ranges::any_of(me->OutstandingRequests, [&](const TeamMemberRequestPtr& request) {
                return request->UniqueId == requestId && request->Clickers.size() == 5;
            });
        }));
    }

    /// The help request of a team-mate, as my copy of the team has it.
    static TeamMemberRequestPtr RequestOf(std::int64_t poster) {
        // Null without a team, without that member or without an open request, so callers wait for
        // it after a start. With two requests posted it gives the front one. A claimed request can
        // still be found here, with no clicks left to claim.
        const TeamPtr team = Teams().MyTeam();
        const TeamMemberPtr member = team ? team->GetMember(poster) : nullptr;
        return member && !member->OutstandingRequests.empty() ? member->OutstandingRequests.front() : nullptr;
    }
};

TEST_F(TeamJourney, AFoundedTeamIsFoundJoinedAndHelpedAndItsFounderClaimsOnce) {
    const std::int64_t bob = PlayAs("bob");
    EXPECT_EQ(Requests("Register"), 1);
    const std::int64_t ann = PlayAs("ann");
    RunFor(5s);
    EXPECT_EQ(Requests("Register"), 2) << "one each";

    GivePlayer(R"({"wallet": {"92653": 150}})");
    // Read after the gift, so that the difference below is the charge for founding alone.
    const int gemsBefore = Gems();
    // The result is an error code, and 0 means the team was made; a lost answer gives
    // RequestTimedOutErrorCode instead.
    ASSERT_EQ(Await(Teams().CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create successful: true"));
    EXPECT_EQ(Gems(), gemsBefore - 100);
    EXPECT_THAT(Roster(), ElementsAre(ann));
    EXPECT_EQ(Teams().MyTeam()->GetRole(ann), TeamRole::Admin);
    EXPECT_EQ(ServiceLocator::Social->Profiles()->Me()->GuildId, Teams().MyTeam()->TeamId);

    const auto posted = Await(Teams().PostTeamRequest(Swap));
    ASSERT_TRUE(posted && posted->Successful);
    EXPECT_EQ(RequestOf(ann)->UniqueId, posted->NewRequest->UniqueId);
    EXPECT_FALSE(Teams().IsOnSendCoolDown(Swap));
    ASSERT_TRUE(Await(Teams().PostTeamRequest(Swap))->Successful);
    EXPECT_TRUE(Teams().IsOnSendCoolDown(Swap)) << "two an hour";

    PlayAs("bob");
    const TeamSummaryPtr found = Find("night");
    ASSERT_TRUE(found);
    EXPECT_TRUE(Teams().CanJoinTeam(*found));
    EXPECT_EQ(Await(Teams().JoinTeam(found, "search")), JoinTeamResult::Joined);
    EXPECT_THAT(Roster(), ElementsAre(ann, bob));

    const TeamMemberRequestPtr request = RequestOf(ann);
    ASSERT_TRUE(request);
    ASSERT_TRUE(Teams().CanClickRequest(*request));
    const int bobsGems = Gems();
    const game::PlayerCommandResult helped = Await(Teams().ClickRequest(request, ""));
    ASSERT_TRUE(helped.successful()) << helped.error_message();
    EXPECT_EQ(Gems(), bobsGems + 5);
    // The request is fetched again, so the check looks at the team as it stands after the answer
    // and not at the pointer taken before it.
    EXPECT_FALSE(Teams().CanClickRequest(*RequestOf(ann)));
    EXPECT_EQ(_stats.Of(StatsAction::teams_request_donate).size(), 1u);

    PlayAs("ann");
    EXPECT_EQ(Teams().NumOutstandingClicks(), 1) << "an answer waits also while the request is not full";
    const int swaps = Swaps();
    // One answer of five is in, so the claim must fail and pay nothing. It still reaches the
    // service, which the count at the end includes.
    EXPECT_FALSE(Await(Teams().ClaimRequest(RequestOf(ann), bob, "")).successful()) << "not full yet";
    EXPECT_EQ(Swaps(), swaps);
    AnswerBeside("ann", RequestOf(ann)->UniqueId, {"cal", "dan", "eve", "fay"});

    const TeamMemberRequestPtr mine = RequestOf(ann);
    ASSERT_TRUE(mine);
    EXPECT_EQ(Teams().NumOutstandingClicks(), 5);
    ASSERT_TRUE(Await(Teams().ClaimRequest(mine, bob, "")).successful());
    EXPECT_EQ(Swaps(), swaps + 3);
    EXPECT_EQ(Teams().NumOutstandingClicks(), 0);
    // Claims through the same pointer a second time. Three claims are made in this journey but
    // only two requests are counted, so this one is turned down before anything is sent.
    const game::PlayerCommandResult again = Await(Teams().ClaimRequest(mine, bob, ""));
    EXPECT_FALSE(again.successful());
    EXPECT_EQ(Swaps(), swaps + 3);
    EXPECT_EQ(Requests("ClaimRequest"), 2) << "the one before the request was full, and the one that paid";
}

// The team service books a founding, a help and a claim once: a crash a moment after each leaves the player what the
// service booked, the founder's charge, the helper's 5 gems and the poster's swaps, and asks for none of them again.
// A team joined on the player's tablet while the phone plays is the team service's: the phone, which never asked to
// join, shows the player in the team and its roster by its next look at the service, and again after a restart.
TEST_F(TeamJourney, ATeamJoinedOnTheTabletWhileThePhonePlaysIsTheTeamThePhoneShows) {
    const std::int64_t bob = PlayAs("bob");
    GivePlayer(R"({"wallet": {"92653": 150}})");
    ASSERT_EQ(Await(Teams().CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    const std::int64_t teamId = Teams().MyTeam()->TeamId;

    const std::int64_t ann = PlayAs("phone");
    // Without this check the wait below could pass at once on a team the phone already had.
    ASSERT_FALSE(Teams().MyTeam());
    // Signs in with the phone's own session, so both clients are the same player and the join
    // concerns Ann herself.
    const auto tablet = SignInBeside(ServiceLocator::UserAccountManager->Session());
    ASSERT_TRUE(Await(tablet->Teams()->JoinTeam(teamId, 20, 0)));
    // A player in no team asks every ten minutes.
    EXPECT_TRUE(RunUntil([] { return Teams().MyTeam() != nullptr; }, 11min)) << "the phone follows the service";
    EXPECT_THAT(Roster(), UnorderedElementsAre(bob, ann));

    // The team must come back from a fresh start too, not just live on in the running game.
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return Teams().MyTeam() != nullptr; }));
    EXPECT_EQ(Teams().MyTeam()->TeamId, teamId);
    EXPECT_THAT(Roster(), UnorderedElementsAre(bob, ann));
}

TEST_F(TeamJourney, WhatTheTeamServiceBookedOutlivesACrashAMomentLater) {
    const std::int64_t bob = PlayAs("bob");
    const std::int64_t ann = PlayAs("ann");
    GivePlayer(R"({"wallet": {"92653": 150}})");
    // Each deed in this journey has the same frame: save, read the balance, do the deed, kill,
    // start. The save comes before the deed, so what the next start shows cannot rest on that
    // save.
    SaveASecondAgo();
    const int annsGems = Gems();
    ASSERT_EQ(Await(Teams().CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create successful: true"));
    ASSERT_TRUE(Await(Teams().PostTeamRequest(Swap))->Successful);
    KillAMillisecondLater();
    Start();
    // Checked right after Start, without letting the game run on, whereas the team itself may take
    // a while to arrive and is waited for.
    EXPECT_EQ(Gems(), annsGems - 100);
    ASSERT_TRUE(RunUntil([] { return Teams().MyTeam() != nullptr; }));
    EXPECT_THAT(Roster(), ElementsAre(ann));

    PlayAs("bob");
    ASSERT_EQ(Await(Teams().JoinTeam(Find("night"), "search")), JoinTeamResult::Joined);
    ASSERT_TRUE(RequestOf(ann));
    SaveASecondAgo();
    const int bobsGems = Gems();
    ASSERT_TRUE(Await(Teams().ClickRequest(RequestOf(ann), "")).successful());
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Gems(), bobsGems + 5);
    ASSERT_TRUE(RunUntil([&] { return RequestOf(ann) != nullptr; }));
    EXPECT_FALSE(Teams().CanClickRequest(*RequestOf(ann))) << "the service counts the help already";
    AnswerBeside("ann", RequestOf(ann)->UniqueId, {"cal", "dan", "eve", "fay"});

    // AnswerBeside has left Ann's game running, so the claim and the balance below are hers.
    ASSERT_TRUE(RequestOf(ann));
    SaveASecondAgo();
    const int swaps = Swaps();
    ASSERT_TRUE(Await(Teams().ClaimRequest(RequestOf(ann), bob, "")).successful());
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Swaps(), swaps + 3);
    ASSERT_TRUE(RunUntil([&] { return RequestOf(ann) != nullptr; }));
    EXPECT_EQ(Teams().NumOutstandingClicks(), 0);
    // Counted after the restart, so a claim sent a second time by the new start would show up as
    // 2.
    EXPECT_EQ(Requests("ClaimRequest"), 1);
}

// Each deed reaches the service, every answer to it is lost and the game is killed before anyone taps again: the next
// start sends it again under its key, is told what it did, and books it once.
TEST_F(TeamJourney, WhatTheTeamServiceDidWhileEveryAnswerWasLostIsBookedOnceByTheNextStart) {
    const std::int64_t bob = PlayAs("bob");
    const std::int64_t ann = PlayAs("ann");
    GivePlayer(R"({"wallet": {"92653": 150}})");
    const int annsGems = Gems();
    // Runs a deed whose answer never arrives, then restarts the game and waits until the record
    // holds no open deed. The action must be the one the deed sends, because the fault is matched
    // against the request by that name.
    const auto lost = [&](const char* action, const auto& deed) {
        Backend().InjectFault(fmt::format("TeamAction={}", action), backend::Fault::LoseAnswer);
        deed();
        // Cleared before the restart; otherwise the repeated request would lose its answer as well
        // and the deed would stay pending.
        Backend().ClearFaults();
        EXPECT_TRUE(TookError("Failed to load")) << action;
        // The deed must be on record before the kill, since that entry is what the next start
        // works from.
        EXPECT_EQ(Record().pending_deeds_size(), 1) << action;
        KillAMillisecondLater();
        Start();
        EXPECT_TRUE(RunUntil([] { return Record().pending_deeds_size() == 0; })) << action << " is settled";
    };
    lost("Create", [] {
        EXPECT_EQ(Await(Teams().CreateTeam("Night Owls", "Leaf", TeamJoinPolicy::TeamPolicyOpen, 0)),
                  ServiceErrorCodes::RequestTimedOutErrorCode);
    });
    EXPECT_EQ(Gems(), annsGems - 100) << "charged once the start hears that the team was made";
    ASSERT_TRUE(RunUntil([] { return Teams().MyTeam() != nullptr; }));
    ASSERT_TRUE(Await(Teams().PostTeamRequest(Swap))->Successful);

    PlayAs("bob");
    ASSERT_EQ(Await(Teams().JoinTeam(Find("night"), "search")), JoinTeamResult::Joined);
    ASSERT_TRUE(RequestOf(ann));
    const int bobsGems = Gems();
    // The caller is told of a failure although the service has counted the help; the gems come
    // only with the restart inside the helper.
    lost("ClickRequest", [&] { EXPECT_FALSE(Await(Teams().ClickRequest(RequestOf(ann), "")).successful()); });
    EXPECT_EQ(Gems(), bobsGems + 5) << "the help is paid once";
    // Waits for five answers while adding four, so it also proves that Bob's help, whose answer
    // was lost, was counted by the service.
    AnswerBeside("ann", RequestOf(ann)->UniqueId, {"cal", "dan", "eve", "fay"});

    PlayAs("ann");
    ASSERT_TRUE(RunUntil([&] { return RequestOf(ann) != nullptr; }));
    const int swaps = Swaps();
    lost("ClaimRequest", [&] { EXPECT_FALSE(Await(Teams().ClaimRequest(RequestOf(ann), bob, "")).successful()); });
    EXPECT_EQ(Swaps(), swaps + 3) << "the reward is paid once";
    // Leaves time for a late second booking to show before the balances are compared once more.
    RunFor(5s);
    EXPECT_EQ(Gems(), annsGems - 100);
    EXPECT_EQ(Swaps(), swaps + 3);
}

TEST_F(TeamJourney, ALeaderApprovesKeepsTheTeamAndKicksAMemberWhoseLinesThenReachNobody) {
    const std::int64_t bob = PlayAs("bob");
    // Taken while Bob's game is the running one; later it lets his client come online beside Ann's
    // game.
    const ServiceSession bobsSession = ServiceLocator::UserAccountManager->Session();
    const std::int64_t cal = PlayAs("cal");
    const std::int64_t ann = PlayAs("ann");
    GivePlayer(R"({"wallet": {"92653": 150}})");
    ASSERT_EQ(Await(Teams().CreateTeam("Careful Crew", "Moon", TeamJoinPolicy::TeamPolicyApproval, 0)), 0);
    EXPECT_TRUE(Logged("Got response Create"));

    PlayAs("cal");
    const TeamSummaryPtr crew = Find("careful");
    ASSERT_TRUE(crew);
    // Under the approval policy joining only files a request: the summary is marked as awaiting,
    // which blocks a second try, and Cal has no team yet.
    EXPECT_EQ(Await(Teams().JoinTeam(crew, "search")), JoinTeamResult::Requested);
    EXPECT_TRUE(crew->IsAwaiting);
    EXPECT_FALSE(Teams().CanJoinTeam(*crew));
    EXPECT_FALSE(Teams().MyTeam());
    PlayAs("bob");
    EXPECT_EQ(Await(Teams().JoinTeam(Find("careful"), "search")), JoinTeamResult::Requested);

    PlayAs("ann");
    for (const std::int64_t asker : {cal, bob}) {
        // Looked up anew for each asker, as approving the one before can change the list.
        const auto& pending = Teams().MyTeam()->PendingRequests;
        const auto request = std::ranges::find(pending, asker, &TeamJoinRequest::PlayerId);
        ASSERT_NE(request, pending.end());
        EXPECT_TRUE(Await(Teams().ApproveJoinRequest(*request)));
    }
    EXPECT_THAT(Roster(), UnorderedElementsAre(ann, cal, bob));
    EXPECT_FALSE(Await(Teams().LeaveTeam())) << "a leader with team-mates stays";
    EXPECT_TRUE(Teams().MyTeam());

    // Bob's own client, online beside the game, is in the room, and what he says reaches Ann.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Chat->TeamChat() != nullptr; }));
    const ChatRoomPtr room = ServiceLocator::Chat->TeamChat();
    // The room's history tells of both who joined, in the reader's language.
    const auto news = [&](std::string_view ending) {
        // Compares only the ending because the player's name stands in front. The two expected
        // lines are Cal's and Bob's; founding the team adds none for Ann.
        return std::ranges::count_if(room->LoadedMessages(), [&](const ChatMessage& m) {
            return m.MessageType == ChatMessageType::TeamUpdate && m.Text.ends_with(ending);
        });
    };
    EXPECT_EQ(news(" joined the team."), 2);
    const auto bobs = SignInBeside(bobsSession);
    ASSERT_TRUE(PumpUntil([&] { return bobs->Chat()->GetFirstRoomByType(ChatRoomType::Team) != nullptr; }));
    // Goes by the id that sending returned, so another message with the same text cannot pass for
    // it.
    const auto heard = [&](const std::string& id) {
        return std::ranges::any_of(room->LoadedMessages(), [&](const ChatMessage& m) { return m.UniqueId == id; });
    };
    const std::string hello = bobs->Chat()->SendUserMessage({.Text = "hello", .Room = room->RoomId()});
    ASSERT_TRUE(PumpUntil([&] { return heard(hello); }));

    const TeamMemberPtr member = Teams().MyTeam()->GetMember(bob);
    ASSERT_TRUE(Await(Teams().KickPlayer(member)));
    EXPECT_THAT(Roster(), ElementsAre(ann, cal));
    EXPECT_TRUE(PumpUntil([&] { return news(" is no longer in the team.") == 1; }));
    // Bob's chat drops the room on its own, but his copy of the team is checked only after an
    // explicit refresh.
    ASSERT_TRUE(PumpUntil([&] { return bobs->Chat()->GetFirstRoomByType(ChatRoomType::Team) == nullptr; }));
    EXPECT_TRUE(Logged("GOT KICKED!"));
    ASSERT_TRUE(Await(bobs->Teams()->RefreshMyTeam()));
    EXPECT_FALSE(bobs->Teams()->MyTeam());
    // -1 stands for no team here; for a member the field holds the team's id.
    EXPECT_EQ(bobs->Profiles()->Me()->GuildId, -1);

    // Bob's line is sent first and Ann's second. Once hers has arrived, his would have been there
    // too if it had been let through, so its absence can be checked without a fixed wait.
    const std::string late = bobs->Chat()->SendUserMessage({.Text = "still here?", .Room = room->RoomId()});
    const std::string bye = ServiceLocator::Chat->Service()->SendUserMessage({.Text = "bye", .Room = room->RoomId()});
    ASSERT_TRUE(PumpUntil([&] { return heard(bye); }));
    EXPECT_FALSE(heard(late));

    // A line of the game's own, which each reader reads in their own language; the team's news is the service's.
    game::LocalizationBlob blob;
    blob.mutable_key()->set_sheet(game::LocalizationSheet::General);
    blob.mutable_key()->set_key("teams_news_joined");
    (*blob.mutable_substitutions())["name"].set_literal("Cal");
    // The same blob is sent twice with only the key changed, and the name stays "Cal". The second
    // line marks the end of the wait: when it shows, the first has had its chance to appear.
    Teams().SendGenericTeamsChat(blob, ChatMessageSubType::PurchaseExtraTeamEventScores);
    blob.mutable_key()->set_key("match_desc_opponent_turn_first");
    Teams().SendGenericTeamsChat(blob, ChatMessageSubType::PurchaseExtraTeamEventScores);
    // The subtype is compared as well, so that the service's own news of who joined is not
    // mistaken for the line sent here.
    const auto says = [&](const char* text) {
        return std::ranges::any_of(room->LoadedMessages(), [text](const ChatMessage& m) {
            return m.MessageSubType == ChatMessageSubType::PurchaseExtraTeamEventScores && m.Text == text;
        });
    };
    ASSERT_TRUE(PumpUntil([&] { return says("Cal goes first"); }));
    EXPECT_FALSE(says("Cal joined the team."));
}

} // namespace
} // namespace glimmer::test
