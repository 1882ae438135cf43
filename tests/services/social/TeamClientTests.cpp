/*
 * Runs the team client inside a real social root against a loopback server, and checks how the
 * service's answers change the player's team, profile, events and statistics. Each test begins
 * with StartWith, which queues the start-up answer, installs the handler and waits for Init.
 * Requests whose target contains "TeamAction=" then consume _answers from the front, so a test
 * queues an answer before it awaits the command that will take it. Other requests get an empty
 * object and leave the queue alone.
 */
#include "services/chat/ChatRecords.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/LoopbackServer.h"
#include "support/game/SocialTest.h"

namespace glimmer::test {
namespace {

using testing::HasSubstr;

// A bare member without outer braces, because StartWith splices it into the start-up object. Its
// GuildId 3 agrees with the team id 3 that the tests put in "MyTeam".
constexpr char Me[] =
    R"("CurrentPlayer":{"PlayerId":7,"AppId":98,"ScreenName":"A","AvatarUrl":"Avatar:Fox","GuildId":3})";

// The roster is a comma-separated run of member objects without brackets. Doubled braces are fmt's
// escape for single ones, so id 3 gives "TeamId":3 and the name "Owls#3".
std::string TeamJson(int id, std::string_view roster) {
    return fmt::format(R"({{"TeamId":{},"AppId":98,"Language":"en","TeamName":"Owls#{}","Emblem":"Moon",
                           "MaxCapacity":30,"Roster":[{}]}})",
                       id, id, roster);
}

// Player 7 is the current player of Me; player 8 is the one the tests kick and whose request they
// update.
const std::string Pair = R"({"PlayerId":7,"Role":2},{"PlayerId":8,"Role":0})";

/// A team client whose service answers as each test says.
class TeamClientTest : public SocialTest {
protected:
    /// Starts a social root on this start-up answer, with every later command answered from the queue.
    TeamManager& StartWith(const std::string& sections) {
        UseServicesAt(_server.Url());
        // Queued as a direct reply, because the handler below would answer the start-up request
        // with "{}". The sections have to begin with a comma, since they follow Me inside the same
        // object.
        _server.Enqueue({.Body = fmt::format(R"({{"Successful":true,{}{}}})", Me, sections)});
        _server.Handle([this](const LoopbackServer::Request& request) {
            const std::size_t at = request.Target.find("TeamAction=");
            // A team command that finds the queue empty falls through to "{}", so a forgotten
            // Answer shows up as a reply without "Successful".
            if (at != std::string::npos && !_answers.empty()) {
                // The text is moved out first, because pop_front destroys the element.
                std::string body = std::move(_answers.front());
                _answers.pop_front();
                return LoopbackServer::Reply{.Body = std::move(body)};
            }
            return LoopbackServer::Reply{.Body = "{}"};
        });
        _root = std::make_shared<SocialManager>();
        EXPECT_TRUE(Await(_root->Init(SocialArgsFor(_me))).Successful);
        return *_root->Teams();
    }

    // Counts over everything the server has received since it started, by the same mark that the
    // handler looks for.
    int TeamCommands() const {
        return static_cast<int>(std::ranges::count_if(_server.Requests(), [](const LoopbackServer::Request& r) {
            return r.Target.find("TeamAction=") != std::string::npos;
        }));
    }

    // Takes the newest request of whatever kind, so it has to be read right after the command it
    // is meant for, and only once a request has arrived.
    const std::string& LastBody() const { return _server.Requests().back().Body; }
    PlayerProfile& MyProfile() const { return *_root->Profiles()->Me(); }

    // Starts with a comma so that it can follow Me. The 4 among the emblems is dropped with an
    // error, so a test that uses these sections also has to take "Emblem wasn't a string?".
    static constexpr char Enabled[] =
        R"(,"TeamConfiguration":{"TeamRequestConfiguration":{"SwapRequest":{"ReceiverLimitCount":2}}},
           "TeamEmblemOptions":["Moon",4,"Leaf"])";

    /// Answers to the team commands, in the order they are sent.
    void Answer(std::string body) { _answers.push_back(std::move(body)); }

    LoopbackServer _server;
    std::deque<std::string> _answers;
    std::shared_ptr<SocialManager> _root;
};

TEST_F(TeamClientTest, WithoutAConfigurationTeamsStayOffAndNothingIsSent) {
    // An emblem and a team are both supplied; the absent TeamConfiguration alone keeps teams off,
    // and the supplied team is not taken either.
    TeamManager& teams = StartWith(R"(,"TeamEmblemOptions":["Moon"],"MyTeam":)" + TeamJson(3, Pair));
    EXPECT_FALSE(teams.Enabled());
    EXPECT_EQ(teams.MyTeam(), nullptr);
    EXPECT_FALSE(Await(teams.DoRegistration(0, 1)));
    EXPECT_FALSE(Await(teams.RefreshMyTeam()));
    EXPECT_EQ(TeamCommands(), 0);
}

TEST_F(TeamClientTest, WithoutAUsableEmblemTeamsStayOff) {
    // An empty configuration object gets past the configuration check, so here the emblem list
    // decides.
    TeamManager& teams = StartWith(R"(,"TeamConfiguration":{},"TeamEmblemOptions":[1,""])");
    EXPECT_FALSE(teams.Enabled());
    EXPECT_TRUE(TookError("Emblem wasn't a string?"));
    EXPECT_TRUE(TookError("No valid emblem options available, disabling teams"));
}

TEST_F(TeamClientTest, TheAnswersReplaceTheTeamAsEachCommandReadsThem) {
    TeamManager& teams = StartWith(std::string(Enabled) + R"(,"MyTeam":)" + TeamJson(3, Pair));
    EXPECT_TRUE(TookError("Emblem wasn't a string?"));
    ASSERT_TRUE(teams.Enabled());
    EXPECT_EQ(teams.EmblemOptions(), (std::vector<std::string>{"Moon", "Leaf"}));
    EXPECT_EQ(teams.GetRequestConfiguration("SwapRequest")->ReceiverLimitCount, 2);
    // A type without a configuration gives null, so callers have to check before they read a
    // limit.
    EXPECT_EQ(teams.GetRequestConfiguration("GoldRequest"), nullptr);
    ASSERT_TRUE(teams.MyTeam());
    std::vector<TeamPtr> raised;
    // Subscribed after start-up, so the list holds only what the commands below raise.
    teams.OnCurrentTeamUpdated.Subscribe(_root.get(), [&](const TeamPtr& team) { raised.push_back(team); });

    // A kick that names no team leaves mine as it is.
    Answer(R"({"Successful":true})");
    EXPECT_TRUE(Await(teams.KickPlayer(teams.MyTeam()->GetMember(8))));
    // Member 8 is still there: the roster follows the team in the answer, not the command that was
    // sent.
    EXPECT_EQ(teams.MyTeam()->Roster.size(), 2u);
    EXPECT_TRUE(raised.empty());

    // A refused join that brings a team still puts it in place.
    Answer(R"({"Successful":false,"ErrorCode":15003,"NewTeam":)" + TeamJson(4, R"({"PlayerId":7,"Role":0})") + "}");
    EXPECT_FALSE(Await(teams.JoinTeam(4, 1, 0)));
    EXPECT_EQ(teams.MyTeam()->TeamId, 4);
    // The profile's GuildId moves with the team: 3 at the start, 4 here, and -1 once the team is
    // gone.
    EXPECT_EQ(MyProfile().GuildId, 4);

    // A refresh that grows the roster says so twice; one without a team clears it.
    Answer(R"({"Successful":true,"NewTeam":)" + TeamJson(4, Pair) + "}");
    EXPECT_TRUE(Await(teams.RefreshMyTeam()));
    // One for the refused join, then two for the refresh that takes the roster from one member to
    // two.
    EXPECT_EQ(raised.size(), 3u);
    Answer(R"({"Successful":true})");
    EXPECT_TRUE(Await(teams.RefreshMyTeam()));
    EXPECT_EQ(teams.MyTeam(), nullptr);
    EXPECT_EQ(raised.back(), nullptr);
    EXPECT_EQ(MyProfile().GuildId, -1);
    ASSERT_FALSE(_stats.Of(StatsAction::teams_leave).empty());
    EXPECT_EQ(_stats.Of(StatsAction::teams_leave).back().at(StatsProp::source), StatValue("Refresh"));

    // A registration without my state fails, although its team was taken.
    Answer(R"({"Successful":true,"NewTeam":)" + TeamJson(5, Pair) + "}");
    EXPECT_FALSE(Await(teams.DoRegistration(10, 1)));
    EXPECT_TRUE(TookError("no new state was present"));
    EXPECT_EQ(teams.MyTeam()->TeamId, 5);
    EXPECT_FALSE(teams.HasRegistered());

    // A closed team is asked for as an open one.
    Answer(R"({"Successful":false,"ErrorCode":15001})");
    // Returns the service's error code instead of a bool.
    EXPECT_EQ(Await(teams.CreateTeam("Night", 0, "Moon", TeamJoinPolicy::TeamPolicyClosed, 5, 9)), 15001);
    // Both literals join into one substring, so the order of the fields is pinned along with their
    // values.
    EXPECT_THAT(LastBody(), HasSubstr(R"("TeamName":"Night","MinLevel":5,"Emblem":"Moon","ProgressionScore":0,)"
                                      R"("MyLevel":9,"JoinPolicy":0})"));
    EXPECT_TRUE(Logged("Got response Create"));
}

TEST_F(TeamClientTest, ChatNewsOfRequestsMergesOnlyWhatIsNewFromMembers) {
    TeamManager& teams = StartWith(std::string(Enabled) + R"(,"MyTeam":)" + TeamJson(3, Pair));
    EXPECT_TRUE(TookError("Emblem wasn't a string?"));
    int posted = 0;
    std::vector<RequestClicker> answered;
    teams.OnNewRequestPosted.Subscribe(_root.get(), [&] { ++posted; });
    teams.OnNewRequestClickers.Subscribe(_root.get(),
                                         [&](const TeamMemberPtr&, const TeamMemberRequestPtr&,
                                             const std::vector<RequestClicker>& clickers) { answered = clickers; });
    // The request is "r1" of player 8 each time, whoever sends the message, so a second update
    // meets the request that the first one posted.
    const auto update = [](std::int64_t sentBy, std::string_view clickers) {
        ChatMessage message;
        message.MessageType = ChatMessageType::DataUpdate;
        message.Subject = "TeamRequest";
        message.SentBy = sentBy;
        message.GameMetaData = fmt::format(
            R"({{"UniqueId":"r1","PlayerId":8,"Type":"SwapRequest","ClickerMax":5,"ClickerPayload":"{{}}",
                 "ReceiverPayload":"{{}}","Clickers":[{}]}})",
            clickers);
        return message;
    };
    teams.ProcessTeamRequestUpdate(update(8, R"({"PlayerId":7,"ClickedOn":1})"));
    EXPECT_EQ(posted, 1);
    // "r1" is known by now, so nothing is posted. Of the clickers 7 and 9 only 9 is new, so only 9
    // is announced, while the stored request ends up with both.
    teams.ProcessTeamRequestUpdate(update(7, R"({"PlayerId":7,"ClickedOn":1},{"PlayerId":9,"ClickedOn":2})"));
    EXPECT_EQ(posted, 1);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].PlayerId, 9);
    EXPECT_EQ(teams.MyTeam()->GetMember(8)->OutstandingRequests.at(0)->Clickers.size(), 2u);

    // The request still belongs to member 8; it is the sender, 42, who is missing from the roster.
    teams.ProcessTeamRequestUpdate(update(42, ""));
    EXPECT_TRUE(TookError("Received a team request for an unknown member 42"));
    ChatMessage garbled = update(8, "");
    // Readable JSON from a member, but an array where an object is needed.
    garbled.GameMetaData = "[1]";
    teams.ProcessTeamRequestUpdate(garbled);
    EXPECT_TRUE(TookError("wasn't a dictionary"));
}

} // namespace
} // namespace glimmer::test
