/*
 * Plays through the life of a team over the backend's requests and chat sockets: finding,
 * founding, joining, editing and closing it, and the help requests that team mates answer for
 * rewards. The first fixture turns team actions into short calls and supplies two guests; the
 * second builds on it with a team that already has a leader and a member. Tests look at the answer
 * of a call and then at what others learn of it, from a refreshed team, a new start-up answer or a
 * socket. A socket has to be connected before the step whose messages it should catch.
 */
#include "BackendTest.h"

#include <QCryptographicHash>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

// Answer codes as Code() reads them, where 0 means success. Some further codes stand as plain
// numbers in the tests.
constexpr int NameTooShort = 15008;
constexpr int NameTooLong = 15009;
constexpr int NameProfane = 15010;
constexpr int BadEmblem = 15011;
constexpr int CannotJoinSecond = 15001;
constexpr int AdminCantLeave = 15005;
constexpr int PendingApproval = 15007;
constexpr int BadPerms = 15012;
constexpr int NotAMember = 15004;
constexpr int SendRateReached = 1009;
constexpr int NotAllowed = 1008;

class TeamService : public BackendTest {
protected:
    // Returns the answer unchecked, so the same call serves a test that expects success and one
    // that expects a refusal. Actions that need no keys, such as Refresh, send an empty object.
    Json Team(const Guest& guest, const std::string& action, const Json& keys = Json::object()) {
        return Social(guest, "Team/" + action, keys);
    }

    // With policy 0 a player who joins is in at once; with policy 1 the join waits until a leader
    // approves it.
    Json Create(const Guest& guest, const std::string& name, int policy = 0, const std::string& emblem = "Leaf") {
        return Team(guest, "Create",
                    {{"TeamName", name},
                     {"MinLevel", 0},
                     {"Emblem", emblem},
                     {"ProgressionScore", 0},
                     {"MyLevel", 1},
                     {"JoinPolicy", policy}});
    }

    // Fits answers that carry NewTeam. A join that still waits for approval has none, and at()
    // throws on it.
    std::int64_t IdOf(const Json& answer) { return answer.at("NewTeam").at("TeamId"); }

    // The maker of a team has role 2, a newcomer 0, and a leader who handed the team over 1. Tests
    // compare the whole map, so a member too many on the roster fails them as well.
    static std::map<std::int64_t, int> Roles(const Json& team) {
        std::map<std::int64_t, int> roles;
        for (const Json& member : team.at("Roster")) {
            roles[member.at("PlayerId")] = member.at("Role");
        }
        return roles;
    }

    /// The subjects of the data updates that reached the socket.
    static std::vector<std::string> Updates(ChatSocket& socket, const std::string& subject) {
        std::vector<std::string> data;
        // This takes the messages off the socket, so a second call sees only what came since.
        // Messages of other types or subjects are taken along and lost, so read those first.
        for (const Json& message : socket.Take("NewMessage")) {
            if (message.at("MessageType") == "DataUpdate" && message.at("Subject") == subject) {
                data.push_back(message.at("GameMetaData"));
            }
        }
        return data;
    }

    // Upper-case hex, since signatures are compared as text and the case counts.
    static std::string Md5(const std::string& text) {
        return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5)
            .toHex()
            .toUpper()
            .toStdString();
    }

    /// What the game computes to check a reward: the payload, the build's salt, the request, its owner, the answerer.
    static std::string Signed(const std::string& payload, const std::string& id, std::int64_t owner,
                              std::int64_t answerer) {
        // Read from the configuration and not repeated here, so the tests follow a change of the
        // salt.
        const std::string salt =
            Json::parse(ReadFile(backend::BackendOptions::DefaultConfigFolder() / "development.json"))
                .at("request_signature_salt");
        // The order and the hyphens are part of what is hashed: payload P, salt S, request R,
        // owner 5 and answerer 9 give the hash of "P-S-R-5-9".
        return Md5(payload + "-" + salt + "-" + id + "-" + std::to_string(owner) + "-" + std::to_string(answerer));
    }

    // Looks at no answer, so what became of the line shows only on the sockets that receive it.
    // The caller picks the id to recognise it by.
    static void Say(ChatSocket& socket, const Json& room, const std::string& id, const std::string& text) {
        socket.Send("PostUserMessage",
                    {{"UniqueId", id}, {"Text", text}, {"Room", room.at("RoomId")}, {"Persist", true}});
    }

    // Both are members of this fixture, so they exist before the constructor of a derived one runs
    // and founds a team with them.
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
};

// The service's own teams are called in the language of whoever asks, and found by that name as by the English one.
TEST_F(TeamService, ABotLedTeamIsCalledInTheLanguageOfThePlayerWhoAsks) {
    // The language given here holds for the requests that follow, none of which names it again.
    Ok(Social(ann, "Init", {{"Level", 1}, {"Language", "fr"}}));
    const auto found = [&](const std::string& term) {
        return Ok(Team(ann, "Search", {{"SearchTerm", term}, {"Count", 100}, {"Offset", 0}})).at("Results");
    };
    ASSERT_EQ(found("poets").size(), 1u);
    // Only the start is compared, because the name goes on after the "#" with a part that the test
    // leaves open.
    EXPECT_THAT(found("poets")[0].at("TeamName").get<std::string>(), testing::StartsWith("Poètes de la mare#"));
    ASSERT_EQ(found("mare").size(), 1u);
    const Json team =
        Ok(Team(ann, "Join", {{"TeamId", found("mare")[0].at("TeamId")}, {"Level", 1}, {"ProgressionScore", 0}}));
    EXPECT_THAT(team.at("NewTeam").at("TeamName").get<std::string>(), testing::StartsWith("Poètes de la mare#"));
}

TEST_F(TeamService, TheStartUpOffersTeamsAndTheBotLedTeamsShowInSuggestionsAndSearch) {
    const Json init = Init(ann);
    // Compares the whole object, so an added key fails it too. The first pair, 2 posts in 3600 s,
    // is the limit that the hourly test further down runs into.
    EXPECT_EQ(init.at("TeamConfiguration").at("TeamRequestConfiguration").at("SwapRequest"),
              (Json{{"ReceiverLimitCount", 2},
                    {"ReceiverLimitFreq", 3600},
                    {"ClickerLimitCount", 10},
                    {"ClickerLimitFreq", 3600}}));
    EXPECT_EQ(init.at("TeamEmblemOptions").size(), 12u);
    // Without a team the key is absent, not null.
    EXPECT_FALSE(init.contains("MyTeam"));

    // A level-1 player is offered the teams that demand no level, each with its newcomers' flag.
    const Json suggested = Ok(Team(ann, "Recommend", {{"Level", 1}, {"Count", 3}, {"Offset", 0}})).at("Results");
    ASSERT_EQ(suggested.size(), 3u);
    for (const Json& team : suggested) {
        EXPECT_EQ(team.at("MinLevel"), 0);
        EXPECT_TRUE(team.contains("IsNewbie"));
        // A team that is already full must not be offered.
        EXPECT_LT(team.at("MemberCount"), team.at("MemberCapacity"));
        EXPECT_FALSE(team.at("IsAwaiting"));
    }
    const Json found = Ok(Team(ann, "Search", {{"SearchTerm", "poets"}, {"Count", 100}, {"Offset", 0}})).at("Results");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_THAT(found[0].at("TeamName").get<std::string>(), testing::StartsWith("Pond Poets#"));
    EXPECT_EQ(found[0].at("MemberCount"), 3);
    // A term of blanks is refused, not taken as a search for everything.
    EXPECT_EQ(Code(Team(ann, "Search", {{"SearchTerm", "  "}, {"Count", 100}})), 1002);

    // A bot-led team of level 10 takes a player of that level.
    const Json leapers =
        Ok(Team(ann, "Search", {{"SearchTerm", "leapers"}, {"Count", 1}, {"Offset", 0}})).at("Results").at(0);
    EXPECT_EQ(leapers.at("MinLevel"), 10);
    // The limit is inclusive: level 9 is refused with 15006, and level 10 gets in. The roster of 7
    // already counts the newcomer.
    const auto join = [&](int level) {
        return Team(ann, "Join", {{"TeamId", leapers.at("TeamId")}, {"Level", level}, {"ProgressionScore", 0}});
    };
    EXPECT_EQ(Code(join(9)), 15006);
    EXPECT_EQ(Ok(join(10)).at("NewTeam").at("Roster").size(), 7u);
}

TEST_F(TeamService, RegisteringGivesTheMemberStateThatTheOwnProfileCarriesFromThenOn) {
    EXPECT_FALSE(Init(ann).at("CurrentPlayer").contains("TeamMemberState"));
    // Registering needs no team: the answer has a member state with no request types in it yet,
    // and no NewTeam.
    const Json registered = Ok(Team(ann, "Register", {{"ProgressionScore", 10}}));
    EXPECT_EQ(registered.at("TeamMemberState"), (Json{{"RequestState", {{"Types", Json::object()}}}}));
    EXPECT_FALSE(registered.contains("NewTeam"));
    EXPECT_TRUE(Init(ann).at("CurrentPlayer").contains("TeamMemberState"));
}

TEST_F(TeamService, ATeamsNameIsFourToThirtySixLettersAndPoliteAndItsEmblemIsOneOfTheOptions) {
    // Length counts without the outer blanks: "   abc   " has nine characters but is judged as
    // three. A letter under a pile of five combining accents is refused with 1002, a code apart
    // from the length and politeness ones. An emblem has to be one of the options, so an empty one
    // fails as well.
    const struct {
        std::string name;
        std::string emblem;
        int code;
    } cases[] = {
        {"abc", "Leaf", NameTooShort},
        {"   abc   ", "Leaf", NameTooShort},
        {std::string(37, 'x'), "Leaf", NameTooLong},
        {"Shit Happens", "Leaf", NameProfane},
        {"Zo\u0301\u0301\u0301\u0301\u0301e Team", "Leaf", 1002},
        {"Good Name", "../../Secret", BadEmblem},
        {"Good Name", "", BadEmblem},
    };
    for (const auto& [name, emblem, code] : cases) {
        EXPECT_EQ(Code(Create(ann, name, 0, emblem)), code) << name << " " << emblem;
    }
    // The shortest and the longest name that pass, 4 and 36 letters. Two guests are needed, as
    // each may have one team. Ann's call also shows that the refused attempts left her without a
    // team.
    EXPECT_EQ(Code(Create(ann, "abcd")), 0);
    EXPECT_EQ(Code(Create(bob, std::string(36, 'y'))), 0);
}

TEST_F(TeamService, ItsMakerLeadsATeamAndAPlayerHasOneTeamAtMost) {
    const Json made = Ok(Create(ann, "Night Owls"));
    EXPECT_EQ(Roles(made.at("NewTeam")), (std::map<std::int64_t, int>{{ann.id, 2}}));
    EXPECT_THAT(made.at("NewTeam").at("TeamName").get<std::string>(), testing::StartsWith("Night Owls#"));
    EXPECT_EQ(made.at("ChatRoom").at("RoomType"), "Team");
    const auto socket = Connect(ann);
    // The room object of the answer is sent back as it came; it is all that the socket needs to
    // enter.
    EXPECT_EQ(Code(socket->Ask("JoinRoom", made.at("ChatRoom"))), 0);

    // The rule holds on both ways into a team: making a second one and joining someone else's give
    // the same code.
    EXPECT_EQ(Code(Create(ann, "Second Team")), CannotJoinSecond);
    const Json other = Ok(Create(bob, "Other Team"));
    EXPECT_EQ(Code(Team(ann, "Join", {{"TeamId", IdOf(other)}, {"Level", 1}, {"ProgressionScore", 0}})),
              CannotJoinSecond);
    // The start-up names the team and its room.
    const Json init = Init(ann);
    EXPECT_EQ(init.at("MyTeam").at("TeamId"), IdOf(made));
    EXPECT_EQ(init.at("Chat").at("Rooms").at(0).at("RoomId"), made.at("ChatRoom").at("RoomId"));
    // The player's profile calls the team's id GuildId; both must be the same number.
    EXPECT_EQ(init.at("CurrentPlayer").at("GuildId"), IdOf(made));
    EXPECT_EQ(init.at("CurrentPlayer").at("GuildEmblem"), "Leaf");
}

TEST_F(TeamService, JoiningAnOpenTeamTellsItsMembersAndOpensItsRoom) {
    const Json made = Ok(Create(ann, "Night Owls"));
    // Ann is in the room before Bob joins, or the news of his joining could not be awaited on her
    // socket.
    const auto anns = Connect(ann);
    Ok(anns->Ask("JoinRoom", made.at("ChatRoom")));

    const Json joined = Ok(Team(bob, "Join", {{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 7}}));
    EXPECT_EQ(Roles(joined.at("NewTeam")), (std::map<std::int64_t, int>{{ann.id, 2}, {bob.id, 0}}));
    // The score that he joins with is his profile's, which the team's rows show and its total sums.
    EXPECT_EQ(joined.at("NewTeam").at("TotalProgressionScore"), 7);
    const auto bobs = Connect(bob);
    EXPECT_EQ(Code(bobs->Ask("JoinRoom", joined.at("ChatRoom"))), 0);

    // The leader hears of the change, and the room has the news, which each reader reads in their own language.
    const Json news = anns->Next("NewMessage");
    EXPECT_EQ(news.at("MessageType"), "TeamUpdate");
    // LocBlob is JSON kept as text inside the message, so it needs a parse of its own. It carries
    // a key to translate and not a finished sentence.
    EXPECT_EQ(Json::parse(news.at("LocBlob").get<std::string>()).at("key").at("key"), "teams_news_joined");
    // Exactly one update, whose data is the team's id as text. The news was read before this call,
    // which would have taken it off the socket.
    EXPECT_THAT(Updates(*anns, "Team"), ElementsAre(std::to_string(IdOf(made))));
}

TEST_F(TeamService, ATeamThatWantsApprovalLetsOnlyItsLeadersApprove) {
    const Json made = Ok(Create(ann, "Careful Crew", 1));
    const Guest cal = NewGuest();
    const Json join{{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 0}};
    // The request succeeds although Cal is not in yet: the missing NewTeam is what tells waiting
    // from joining. Asking again while it waits is refused.
    const Json asked = Ok(Team(cal, "Join", join));
    EXPECT_FALSE(asked.contains("NewTeam"));
    EXPECT_EQ(Code(Team(cal, "Join", join)), PendingApproval);
    // An id without a team is left out of the answer and does not fail the call, so two ids give
    // one summary.
    const Json summaries = Ok(Team(cal, "GetSummaries", {{"TeamIds", {IdOf(made), 999999}}})).at("TeamSummaries");
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_TRUE(summaries[0].at("IsAwaiting"));

    // Another team's leader has nothing to approve.
    Ok(Create(bob, "Open Door"));
    // Bob does lead a team, so the refusal is not BadPerms: Cal has simply asked nothing of his
    // team.
    EXPECT_EQ(Code(Team(bob, "ApproveInvite", {{"PlayerId", cal.id}})), 1002);
    const auto cals = Connect(cal);
    const Json approved = Ok(Team(ann, "ApproveInvite", {{"PlayerId", cal.id}}));
    EXPECT_EQ(Roles(approved.at("NewTeam")), (std::map<std::int64_t, int>{{ann.id, 2}, {cal.id, 0}}));
    // The approved request must be gone from the list.
    EXPECT_EQ(approved.at("NewTeam").at("PendingRequests"), Json::array());
    EXPECT_THAT(Updates(*cals, "Team"), ElementsAre(std::to_string(IdOf(made))));
    EXPECT_EQ(Ok(Team(cal, "Refresh")).at("NewTeam").at("TeamId"), IdOf(made));
}

TEST_F(TeamService, OnlyTheLeadersEditKickOrApproveWhateverTheBodySays) {
    const Json made = Ok(Create(ann, "Night Owls", 1));
    // The team was founded with policy 1 and is opened here so that Bob can join at once. The name
    // stays the same, so this edit does not start the day's wait, and Ann's renaming below still
    // goes through.
    Ok(Team(ann, "Edit",
            {{"TeamName", "Night Owls"}, {"MinLevel", 0}, {"Emblem", "Leaf"}, {"MyLevel", 1}, {"JoinPolicy", 0}}));
    Ok(Team(bob, "Join", {{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 0}}));
    const Guest cal = NewGuest();
    // One body for three callers: Bob is refused as a plain member, Cal as an outsider, and Ann
    // succeeds with it.
    const Json edit{{"TeamName", "Taken Over"}, {"MinLevel", 0}, {"Emblem", "Moon"}, {"MyLevel", 1}, {"JoinPolicy", 0}};
    EXPECT_EQ(Code(Team(bob, "Edit", edit)), BadPerms);
    EXPECT_EQ(Code(Team(bob, "KickPlayer", {{"PlayerId", ann.id}})), BadPerms);
    EXPECT_EQ(Code(Team(bob, "ApproveInvite", {{"PlayerId", cal.id}})), BadPerms);
    EXPECT_EQ(Code(Team(bob, "IgnoreInvites", {{"PlayerIds", {cal.id}}})), BadPerms);
    // Bob names himself, so a member cannot take the lead by asking for it.
    EXPECT_EQ(Code(Team(bob, "Abdicate", {{"PlayerId", bob.id}})), BadPerms);
    EXPECT_EQ(Code(Team(cal, "Edit", edit)), NotAMember);
    // Position 0 means that the name still begins as it did, after all the refused calls.
    EXPECT_EQ(Ok(Team(ann, "Refresh")).at("NewTeam").at("TeamName").get<std::string>().find("Night Owls"), 0);

    // A renamed team keeps its name a day.
    Ok(Team(ann, "Edit", edit));
    // Only the name differs from the edit just made, so the code 15013 is about the renaming.
    EXPECT_EQ(
        Code(Team(
            ann, "Edit",
            {{"TeamName", "Again Renamed"}, {"MinLevel", 0}, {"Emblem", "Moon"}, {"MyLevel", 1}, {"JoinPolicy", 0}})),
        15013);
}

TEST_F(TeamService, ALeaderWithTeamMatesCannotLeaveButCanHandTheTeamOver) {
    const Json made = Ok(Create(ann, "Night Owls"));
    Ok(Team(bob, "Join", {{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 0}}));
    EXPECT_EQ(Code(Team(ann, "Leave", {{"ProgressionScore", 0}})), AdminCantLeave);

    const Json handed = Ok(Team(ann, "Abdicate", {{"PlayerId", bob.id}}));
    // Ann drops to role 1, not to 0, and the team has one leader at a time.
    EXPECT_EQ(Roles(handed.at("NewTeam")), (std::map<std::int64_t, int>{{ann.id, 1}, {bob.id, 2}}));
    // The same call that was refused above now passes, as Ann no longer leads.
    Ok(Team(ann, "Leave", {{"ProgressionScore", 0}}));
    EXPECT_FALSE(Ok(Team(ann, "Refresh")).contains("NewTeam"));
    // The last one out closes the team.
    Ok(Team(bob, "Leave", {{"ProgressionScore", 0}}));
    EXPECT_EQ(Ok(Team(ann, "GetSummaries", {{"TeamIds", {IdOf(made)}}})).at("TeamSummaries"), Json::array());
}

TEST_F(TeamService, AKickedMemberLosesTheTeamAndTheRoomAndTheirLinesReachNobody) {
    const Json made = Ok(Create(ann, "Night Owls"));
    const Json joined = Ok(Team(bob, "Join", {{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 0}}));
    const auto anns = Connect(ann);
    const auto bobs = Connect(bob);
    Ok(anns->Ask("JoinRoom", made.at("ChatRoom")));
    Ok(bobs->Ask("JoinRoom", joined.at("ChatRoom")));
    // Drops what Ann's socket holds so far, so that the reading below is about what follows.
    anns->Take("NewMessage");

    const Json kicked = Ok(Team(ann, "KickPlayer", {{"PlayerId", bob.id}}));
    EXPECT_EQ(Roles(kicked.at("NewTeam")), (std::map<std::int64_t, int>{{ann.id, 2}}));
    // Bob hears of it twice: his socket is put out of the room, and a data update tells him that
    // the team changed.
    EXPECT_EQ(bobs->Next("KickedFromRoom").at("RoomId"), made.at("ChatRoom").at("RoomId"));
    EXPECT_THAT(Updates(*bobs, "Team"), ElementsAre(std::to_string(IdOf(made))));
    EXPECT_FALSE(Ok(Team(bob, "Refresh")).contains("NewTeam"));
    // A profile without a team has the id 0 here, where the start-up answer leaves out MyTeam.
    EXPECT_EQ(Init(bob).at("CurrentPlayer").at("GuildId"), 0);

    // Bob speaks first and Ann second, so her own line serves as the end mark: the loop reads up
    // to "a1" and collects the user lines on the way, where Bob's would show up.
    Say(*bobs, joined.at("ChatRoom"), "b1", "still here?");
    Say(*anns, made.at("ChatRoom"), "a1", "bye");
    std::vector<std::string> heard;
    // Starts from an empty object, whose missing id reads as "", so the first pass always runs.
    // Messages of other types are read and skipped.
    for (Json message = Json::object(); message.value("UniqueId", "") != "a1";) {
        message = anns->Next("NewMessage");
        if (message.at("MessageType") == "UserMessage") {
            heard.push_back(message.at("UniqueId"));
        }
    }
    EXPECT_THAT(heard, ElementsAre("a1"));
    // Holding the room object from his own join does not let him back in.
    EXPECT_EQ(Code(bobs->Ask("JoinRoom", joined.at("ChatRoom"))), NotAllowed);
}

TEST_F(TeamService, ADeletedLeaderHandsTheTeamToTheLongestServingMemberAndTakesTheirRequestsAlong) {
    const Json made = Ok(Create(ann, "Night Owls"));
    Ok(Team(bob, "Join", {{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 0}}));
    Ok(Team(ann, "CreateRequest", {{"RequestType", "SwapRequest"}}));
    // Goes to the identity service and not to a team action, so the team has to change without a
    // team call from anyone.
    Ok(Post(ann, "/Identity", "DeleteAccount"));
    const Json team = Ok(Team(bob, "Refresh")).at("NewTeam");
    // Bob goes from role 0 straight to 2, without having been handed the team.
    EXPECT_EQ(Roles(team), (std::map<std::int64_t, int>{{bob.id, 2}}));
    EXPECT_EQ(team.at("WeeklyRequestVolume"), 0);
    // The last one out closes it.
    Ok(Team(bob, "Leave", {{"ProgressionScore", 0}}));
    EXPECT_EQ(Ok(Team(bob, "GetSummaries", {{"TeamIds", {IdOf(made)}}})).at("TeamSummaries"), Json::array());
}

// Starts each test with a team that Ann leads and Bob belongs to, and gives the steps of a help
// request a call each: Ask posts it, Click answers it and Claim collects the poster's reward. The
// three return their answers unchecked, so a test can expect a refusal from them.
class TeamRequests : public TeamService {
protected:
    TeamRequests() {
        // This answer is from before Bob joined, so its roster lacks him. Use it for the team's
        // id, and Refresh for the members.
        made = Ok(Create(ann, "Night Owls"));
        Ok(Team(bob, "Join", {{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 0}}));
    }

    Json Ask(const Guest& guest) { return Team(guest, "CreateRequest", {{"RequestType", "SwapRequest"}}); }

    // Takes the request as an earlier answer gave it, and reads its owner from there. The guest is
    // the one who answers.
    Json Click(const Guest& guest, const Json& request) {
        return Team(guest, "ClickRequest",
                    {{"RequestType", "SwapRequest"},
                     {"GameSpecificData", ""},
                     {"RequestId", request.at("UniqueId")},
                     {"OwningPlayerId", request.at("PlayerId")}});
    }

    // Here the guest is the poster, and the clicker says whose answer is claimed. No owner is
    // sent.
    Json Claim(const Guest& guest, const Json& request, std::int64_t clicker) {
        return Team(guest, "ClaimRequest",
                    {{"ClickingPlayer", clicker}, {"GameSpecificData", ""}, {"RequestId", request.at("UniqueId")}});
    }

    /// Four more players join the team, so that a request may have all its five answers.
    std::vector<Guest> JoinFour() {
        std::vector<Guest> joined;
        // Bob is the fifth: Ann posts the request and cannot answer it herself.
        for (int guest = 0; guest < 4; ++guest) {
            joined.push_back(NewGuest());
            Ok(Team(joined.back(), "Join", {{"TeamId", IdOf(made)}, {"Level", 1}, {"ProgressionScore", 0}}));
        }
        return joined;
    }

    Json made;
};

TEST_F(TeamRequests, APosterMayAskTwiceAnHourCountingAPostExactlyAnHourOld) {
    Ok(Ask(ann));
    Backend->AdvanceTime(3590s);
    Ok(Ask(ann));
    // Now 3600 s after the first post, which still counts as within the hour, so both places are
    // taken. One second later it drops out, and a place is free.
    Backend->AdvanceTime(10s);
    // Posts 3600 s and 10 s ago.
    EXPECT_EQ(Code(Ask(ann)), SendRateReached);
    Backend->AdvanceTime(1s);
    // Posts 3601 s and 11 s ago.
    EXPECT_EQ(Code(Ask(ann)), 0);
    // Registering again is a way to read the member state back.
    const Json sends = Ok(Team(ann, "Register"))
                           .at("TeamMemberState")
                           .at("RequestState")
                           .at("Types")
                           .at("SwapRequest")
                           .at("RecentSends");
    // The refused attempt at 3600 s left no entry, and the first post is still listed although it
    // no longer counts towards the limit.
    EXPECT_EQ(sends, (Json{StartTime, StartTime + 3590, StartTime + 3601}));
    EXPECT_EQ(Code(Team(NewGuest(), "CreateRequest", {{"RequestType", "SwapRequest"}})), NotAMember);
    EXPECT_EQ(Code(Team(ann, "CreateRequest", {{"RequestType", "GoldRequest"}})), 15000);
}

TEST_F(TeamRequests, ATeamMatesAnswerAndThePostersClaimArePaidOnceEachWithSignedRewards) {
    const auto anns = Connect(ann);
    const Json request = Ok(Ask(ann)).at("NewRequest");
    EXPECT_EQ(request.at("ClickerMax"), 5);
    EXPECT_EQ(request.at("ExpiresOn"), StartTime + 86400);
    EXPECT_EQ(request.at("Clickers"), Json::array());
    // The data of this update is the whole request as JSON text, where a team update carries just
    // an id.
    EXPECT_EQ(Json::parse(Updates(*anns, "TeamRequest").at(0)).at("UniqueId"), request.at("UniqueId"));

    // The poster cannot answer their own request, nor claim for an answer that nobody has given
    // yet.
    EXPECT_EQ(Code(Click(ann, request)), NotAllowed);
    EXPECT_EQ(Code(Claim(ann, request, bob.id)), NotAllowed);
    const Json clicked = Ok(Click(bob, request));
    const std::string id = request.at("UniqueId");
    // The hash is over the payload's text as it came, so it must not be parsed and written again
    // first.
    EXPECT_EQ(clicked.at("Signature"), Signed(clicked.at("ClickPayload"), id, ann.id, bob.id));
    EXPECT_EQ(Json::parse(clicked.at("ClickPayload").get<std::string>()).at("Grants").at(0).at("grantSubjectId"),
              "e_resource_gems");
    EXPECT_EQ(clicked.at("NewRequest").at("Clickers").at(0).at("PlayerId"), bob.id);
    // The first update was taken above, so what is left is the one that Bob's answer caused.
    EXPECT_EQ(Json::parse(Updates(*anns, "TeamRequest").at(0)).at("Clickers").size(), 1u);
    EXPECT_EQ(Code(Click(bob, request)), NotAllowed);

    EXPECT_EQ(Code(Claim(bob, request, bob.id)), NotAllowed);
    // With Bob's answer these four fill the request's five places, without which the claim below
    // would be refused.
    const std::vector<Guest> others = JoinFour();
    for (const Guest& other : others) {
        Ok(Click(other, request));
    }
    const Json claimed = Ok(Claim(ann, request, bob.id));
    // Owner and answerer stand in the same order as for the click; the payload is the part that
    // differs.
    EXPECT_EQ(claimed.at("Signature"), Signed(claimed.at("Payload"), id, ann.id, bob.id));
    EXPECT_EQ(Code(Claim(ann, request, bob.id)), NotAllowed);
    const Json roster = Ok(Team(ann, "Refresh")).at("NewTeam").at("Roster");
    for (const Json& member : roster) {
        if (member.at("PlayerId") == ann.id) {
            // Bob answered first, so his answer is entry 0, and it shows as claimed to the team as
            // well.
            EXPECT_TRUE(member.at("OutstandingRequests").at(0).at("Clickers").at(0).at("Claimed"));
        }
    }
}

// A request pays its poster once it has its five answers, and once: whichever answer a client names, and however
// often, the payload comes with the first claim of a full request and never again.
TEST_F(TeamRequests, AHelpRequestPaysItsPosterOnceAndOnlyOnceItIsFull) {
    const Json request = Ok(Ask(ann)).at("NewRequest");
    Ok(Click(bob, request));
    const std::vector<Guest> others = JoinFour();
    // Three of the four, which with Bob makes four answers out of five: one short of full.
    for (std::size_t other = 0; other < 3; ++other) {
        Ok(Click(others[other], request));
    }
    // A refusal must also come without payload and signature, as a client could otherwise take the
    // reward from the answer.
    const auto refusedUnpaid = [](const Json& answer) {
        EXPECT_EQ(Code(answer), NotAllowed);
        EXPECT_FALSE(answer.contains("Payload"));
        EXPECT_FALSE(answer.contains("Signature"));
    };
    refusedUnpaid(Claim(ann, request, bob.id));
    refusedUnpaid(Claim(ann, request, others[0].id));
    Ok(Click(others[3], request));

    // Bob comes first, so the first of the five claims names him, and each later one names another
    // answer.
    std::vector<std::int64_t> clickers{bob.id};
    for (const Guest& other : others) {
        clickers.push_back(other.id);
    }
    int paid = 0;
    for (const std::int64_t clicker : clickers) {
        const Json answer = Claim(ann, request, clicker);
        if (Code(answer) == 0) {
            ++paid;
            EXPECT_EQ(clicker, bob.id) << "the first claim of the full request pays, none after it";
            // The reward is the one that the request carried from the moment it was posted.
            EXPECT_EQ(answer.at("Payload"), request.at("ReceiverPayload"));
        } else {
            refusedUnpaid(answer);
        }
    }
    EXPECT_EQ(paid, 1);
}

TEST_F(TeamRequests, HelpsThisWeekCountTheAnswersGivenForTheTeamAsForEachMember) {
    const auto anns = Connect(ann);
    const auto bobs = Connect(bob);
    const Json first = Ok(Ask(ann)).at("NewRequest");
    // Stays unanswered on purpose: if posts were counted, the total would not be 1.
    Ok(Ask(ann));
    Ok(Click(bob, first));
    // Every member's screen shows the helps, so each is told that the team changed: the helper too.
    EXPECT_THAT(Updates(*anns, "Team"), ElementsAre(std::to_string(IdOf(made))));
    EXPECT_THAT(Updates(*bobs, "Team"), ElementsAre(std::to_string(IdOf(made))));
    // Reads the team's count in two ways, from the refreshed team and from its summary, and checks
    // on every call that they agree.
    const auto helps = [&] {
        const Json team = Ok(Team(ann, "Refresh")).at("NewTeam");
        std::map<std::int64_t, std::int64_t> members;
        for (const Json& member : team.at("Roster")) {
            members[member.at("PlayerId")] = member.at("WeeklyRequestVolume");
        }
        const Json summary = Ok(Team(ann, "GetSummaries", {{"TeamIds", {IdOf(made)}}})).at("TeamSummaries").at(0);
        EXPECT_EQ(summary.at("WeeklyRequestVolume"), team.at("WeeklyRequestVolume"));
        return std::pair(team.at("WeeklyRequestVolume").get<std::int64_t>(), members);
    };
    // The help is counted for Bob, who gave it, and not for Ann, who received it.
    EXPECT_EQ(helps(), std::pair(std::int64_t{1}, std::map<std::int64_t, std::int64_t>{{ann.id, 0}, {bob.id, 1}}))
        << "two requests posted, one answer given";
    // One second past seven days, so the answer is beyond the week and not on its edge.
    Backend->AdvanceTime(std::chrono::hours(24 * 7) + 1s);
    EXPECT_EQ(helps().first, 0) << "a week later";
}

TEST_F(TeamRequests, AnExpiredRequestTakesNoAnswerAndAFormerMembersRequestsGoWithThem) {
    const Json request = Ok(Ask(ann)).at("NewRequest");
    // Exactly at ExpiresOn, which is the time of posting plus 86400 s: the request is already over
    // in that second.
    Backend->AdvanceTime(86400s);
    EXPECT_EQ(Code(Click(bob, request)), NotAllowed);

    const Json bobsRequest = Ok(Ask(bob)).at("NewRequest");
    Ok(Team(ann, "KickPlayer", {{"PlayerId", bob.id}}));
    // Ann is still in the team, so the code is not about her own membership: the owner of the
    // request is the one who has gone.
    EXPECT_EQ(Code(Click(ann, bobsRequest)), NotAMember);
}

} // namespace
} // namespace glimmer::test
