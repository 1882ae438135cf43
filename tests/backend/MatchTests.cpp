/*
 * Drives a running backend through its match, social, identity and storage calls as several
 * guests, and checks the matchmaking rules by the codes and match records that come back. A test
 * usually gets a match from Find, VersusBot or Challenge, moves it on with Start, Pass and Act,
 * then reads it back for one player with Listed, Me or MatchState, because two players' lists can
 * differ about the same match. Where a refusal is the point, the code is compared instead, often
 * through Attempt. Time moves only when a test advances the backend's clock, and bounds are made
 * small with Reconfigure, so the order of those calls decides what each later call meets.
 */
#include "BackendTest.h"
#include "backend/core/Database.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;

// The time a player has for a turn before extensions, 168 hours. The moment of the deadline
// already counts as late: one second before it a match still runs, and at it the player on turn
// has forfeited.
constexpr auto ExpiryTime = 24h * 7;

// Adds match shorthands to the backend fixture. GoogleTest builds a new object for every test, so
// guests, ratings and lists never carry over from one test to the next.
class MatchService : public BackendTest {
protected:
    // Takes the keys by value in order to add to them. The emplace leaves a key that is already
    // there, so a caller who names another queue keeps it, and only a search without one goes to
    // MainQueue. The whole answer is returned, which lets a test look at the code of a refused
    // search.
    Json Search(const Guest& guest, Json keys = Json::object()) {
        keys.emplace("QueueName", "MainQueue");
        return Social(guest, "Match/FindMatch", keys);
    }

    // For searches that must succeed, since the answer passes through Ok. A search is no mere
    // query: it may create a match or take a seat in one, so the number and order of Find calls
    // matter in a test.
    Json Find(const Guest& guest, const Json& keys = Json::object()) { return Ok(Search(guest, keys))["NewMatch"]; }
    // The player's own part of the state, such as ActiveMatches, PendingInvitations and
    // ScheduledBotMatches. The match records are beside it in the same answer, under MatchData.
    Json Me(const Guest& guest) { return MatchState(guest)["MatchParticipant"]; }
    // A new guest stands at 1200, and a win between two such guests moves 16 points, to 1216 and
    // 1184.
    int Rating(const Guest& guest) { return Me(guest)["Scores"]["DefaultMatchmaking"]; }

    // Names the bot by its player id alone and sends no IsBotMatch, so the backend has to tell
    // from the id that the opponent is a bot.
    Json VersusBot(const Guest& guest, std::int64_t bot) {
        return Ok(Social(guest, "Match/CreateCustomMatch", {{"OpponentPlayerId", bot}}))["NewMatch"];
    }

    // Ends the match with the caller as winner. The guest has to be the one on turn, or to play
    // against a bot, because a player who waits for another person is refused with 16017.
    void Finish(const Guest& guest, const Json& match) {
        Act(guest, "CompleteMatch", match, {{"SerializedGameState", "end"}, {"WinningPlayer", guest.id}});
    }

    // Reads through the link in the record that is passed in, not through a fresh one. A copy
    // taken earlier therefore shows whether a link that was already handed out still works after
    // the match has gone.
    Reply StateOf(const Json& match) { return Http("GET", match["ReadStorageURL"]["FullUrl"]); }

    // Opens a new connection for each try and asks with the room details of the given copy, so a
    // player who has already joined on another socket does not affect the result.
    bool Joins(const Guest& guest, const Json& match) {
        return Code(Connect(guest)->Ask("JoinRoom", JoinRequest(match))) == 0;
    }

    // Returns the code so that a test can name the refusal it expects. The default keys are a null
    // value, which becomes an object at the first assignment. The state is always overwritten with
    // "attempt", so a call that wrongly went through would show in a later comparison of the
    // match.
    int Attempt(const Guest& guest, const std::string& action, const Json& match, Json keys = {}) {
        keys["MatchId"] = match["UniqueId"];
        keys["SerializedGameState"] = "attempt";
        return Code(Social(guest, "Match/" + action, keys));
    }

    // The guests are made while the fixture is constructed, after BackendTest's constructor but
    // before any SetUp, so the backend must already answer by then. Ann is created before Bob.
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
};

TEST_F(MatchService, TwoPlayersMeetInTheQueueAndPlayToTheEnd) {
    const auto annsSocket = Connect(ann);
    Json match = Find(ann);
    EXPECT_EQ(match["Status"], "Init");
    EXPECT_EQ(match["Players"], Json::array({ann.id}));
    // Nobody has sat down yet, so Ann's first move leaves the match queued for a partner. Once a
    // second player is seated, the same call reports false.
    EXPECT_EQ(Pass(ann, Start(ann, match), "A")["HasQueuedForPartner"], true);

    // Bob's search hands him Ann's match with her move made, so he is on turn at once and sees her
    // state "A". Ann's socket gets one message about it, which is taken here so that the next one
    // read below belongs to Bob's move.
    match = Find(bob);
    EXPECT_EQ(match["Players"], Json::array({ann.id, bob.id}));
    EXPECT_EQ(match["ActivePlayer"], bob.id);
    EXPECT_EQ(match["SerializedGameState"], "A");
    EXPECT_EQ(annsSocket->Take("NewMessage").size(), 1);

    Pass(bob, match, "ABB");
    Json update = annsSocket->Next("NewMessage");
    EXPECT_EQ(update["MessageType"], "DataUpdate");
    EXPECT_EQ(update["Subject"], "Match");
    EXPECT_EQ(update["GameMetaData"], match["UniqueId"]);
    EXPECT_EQ(Listed(ann, match)["SerializedGameState"], "ABB");

    // The same ending is sent twice, as a client that repeats a request would do. The second must
    // not rate the match again: the change stays at 16, so Bob goes from 1200 to 1184 and no
    // lower.
    const Json ending{{"SerializedGameState", "end"}, {"WinningPlayer", ann.id}};
    Act(ann, "CompleteMatch", match, ending);
    match = Act(ann, "CompleteMatch", match, ending);
    EXPECT_EQ(Listed(bob, match)["WinningPlayers"], Json::array({ann.id}));
    EXPECT_EQ(match["MatchStakes"][std::to_string(ann.id)]["Results"][std::to_string(bob.id)]["Delta"], -16);
    EXPECT_EQ(Rating(ann), 1216);
    EXPECT_EQ(Rating(bob), 1184);

    // Clearing touches the caller's list alone. Ann no longer finds the match, while Bob still
    // does.
    EXPECT_EQ(Ok(Social(ann, "Match/ClearRecentMatches"))["MyState"]["ActiveMatches"], Json::array());
    EXPECT_TRUE(Listed(ann, match).is_null());
    EXPECT_FALSE(Listed(bob, match).is_null());
}

// Each refused search differs from a fitting one in a single point: no first move yet, the creator
// herself, the queue, the stakes, a wish for a bot, a block. The one that fits comes last, because
// it takes the seat and would make all later refusals prove nothing.
TEST_F(MatchService, AWaitingMatchIsOfferedOnlyToASuitablePartner) {
    Json waiting = Start(ann, Find(ann));
    // Past the time in which another's search would sit down in hers at once.
    Backend->AdvanceTime(6h);
    const auto joins = [&](const Guest& guest, const Json& keys = Json::object()) {
        return Find(guest, keys)["UniqueId"] == waiting["UniqueId"];
    };
    EXPECT_FALSE(joins(bob)) << "before the first move";
    Pass(ann, waiting, "A");
    EXPECT_FALSE(joins(ann));
    EXPECT_FALSE(joins(bob, {{"QueueName", "MainQueue_de-DE"}}));
    EXPECT_FALSE(joins(bob, {{"Stakes", 50}}));
    EXPECT_FALSE(joins(bob, {{"IsBotMatch", true}}));

    Json me = Social(ann, "Match/UpdateBlockList", {{"TargetPlayer", bob.id}, {"IsAdd", true}})["MyState"];
    EXPECT_TRUE(me["BlockList"].contains(std::to_string(bob.id)));
    EXPECT_FALSE(joins(bob));
    // Ann did the blocking, yet it is Bob's challenge that is refused, so a block also holds
    // against the player who is blocked.
    EXPECT_EQ(Code(Social(bob, "Match/CreateCustomMatch", {{"OpponentPlayerId", ann.id}})), 1008);
    Ok(Social(ann, "Match/UpdateBlockList", {{"TargetPlayer", bob.id}, {"IsAdd", false}}));
    EXPECT_TRUE(joins(bob));
    EXPECT_FALSE(joins(NewGuest())) << "the seat is taken";
}

// Every answer about a player's own state lists all whom they block, so the backend bounds that list: past it a
// player blocks nobody new, but may still block again whom they block and let anyone go, which makes room.
TEST_F(MatchService, APlayerBlocksNoMoreThanTheLimit) {
    Reconfigure({{"Holdings", {{"MaxBlockedPlayers", 2}}}});
    const Guest cid = NewGuest();
    const auto block = [&](const Guest& other, bool isAdd) {
        return Social(ann, "Match/UpdateBlockList", {{"TargetPlayer", other.id}, {"IsAdd", isAdd}});
    };
    const auto blocked = [](const Json& answer) { return Ok(answer)["MyState"]["BlockList"].size(); };
    Ok(block(bob, true));
    Ok(block(cid, true));

    // Bob and Cid fill the limit of 2. A third is refused, blocking Bob again leaves the size at
    // 2, and letting him go makes room for one newcomer. Bob is then a new entry himself and is
    // refused like any other.
    EXPECT_EQ(Code(block(NewGuest(), true)), 1008);
    EXPECT_EQ(blocked(block(bob, true)), 2U);
    Ok(block(bob, false));
    EXPECT_EQ(blocked(block(NewGuest(), true)), 2U);
    EXPECT_EQ(Code(block(bob, true)), 1008);
}

TEST_F(MatchService, APlayerWithoutCompanyGetsAVolunteerOrElseADifferentBotEachTime) {
    Reconfigure({{"Holdings", {{"MaxRunningBotMatches", 30}}}});
    // Lets the guests' own arrival grow old, so that Bob does not count as company merely for
    // having just been created. He is found because he registered.
    Backend->AdvanceTime(1h);
    Ok(Social(bob, "Match/Register", {{"QueueName", "MainQueue"}}));
    EXPECT_EQ(Find(ann)["Players"][1], bob.id);

    // A set drops repeats, so 29 entries after 29 searches prove that no bot came twice.
    std::set<std::int64_t> bots;
    for (int count = 0; count < 29; ++count) {
        Json match = Find(ann);
        EXPECT_EQ(match["IsBotMatch"], true);
        bots.insert(match["Players"][1].get<std::int64_t>());
    }
    EXPECT_EQ(bots.size(), 29);
    // Ann holds 1 match with Bob and 29 with bots, which is her match limit of 30. The bound on
    // running bot matches is also 30 but only 29 are used, so the refusal comes from her own
    // limit, and raising that to 31 is enough to let the next search through.
    EXPECT_EQ(Code(Search(ann)), 16001);
    Ok(Social(ann, "Match/SetMatchLimit", {{"NewMatchLimit", 31}}));
    EXPECT_EQ(Code(Search(ann)), 0);
}

// Friends see a player's commands as activity; matchmaking still counts company only by visits and the chat.
TEST_F(MatchService, AnotherPlayersCommandsAreNoCompanyButTheirVisitIs) {
    // Bob's commands are spread over the whole hour, the last at its very end. If commands counted
    // as company, Ann's search would leave her waiting for a person instead of giving her a bot.
    for (int minute = 0; minute < 60; ++minute) {
        Backend->AdvanceTime(1min);
        MatchState(bob);
    }
    EXPECT_EQ(Find(ann)["IsBotMatch"], true) << "Bob has sent commands all along, but came an hour ago";
    Init(bob);
    EXPECT_EQ(Find(ann)["Players"], Json::array({ann.id})) << "Ann waits for Bob, who has just come";
}

// Ann has started her match but not moved. Within a short time of her search another player may
// still be seated in it, and then the turn and the board remain hers.
TEST_F(MatchService, TwoWhoAskForAPersonASecondApartShareOneMatch) {
    const auto annsSocket = Connect(ann);
    const Json anns = Start(ann, Find(ann));
    EXPECT_EQ(anns["Players"], Json::array({ann.id}));
    Backend->AdvanceTime(1s);
    const Json bobs = Find(bob);
    EXPECT_EQ(bobs["UniqueId"], anns["UniqueId"]) << "Bob sits down in Ann's match";
    EXPECT_EQ(bobs["Players"], Json::array({ann.id, bob.id}));
    EXPECT_EQ(bobs["ActivePlayer"], ann.id) << "she is still in her first turn";
    EXPECT_EQ(bobs["SerializedGameState"], "fresh");
    EXPECT_EQ(annsSocket->Take("NewMessage").size(), 1);
    for (const Guest* guest : {&ann, &bob}) {
        EXPECT_EQ(Me(*guest)["ActiveMatches"].size(), 1) << "no match of her own is left open";
    }
    // The seat was filled during her turn, so the move goes straight to Bob and the match is not
    // queued for a partner.
    EXPECT_EQ(Pass(ann, anns, "A")["HasQueuedForPartner"], false);
    EXPECT_EQ(Listed(bob, bobs)["ActivePlayer"], bob.id);

    const Guest cid = NewGuest();
    const Json cids = Find(cid);
    EXPECT_EQ(cids["Players"], Json::array({cid.id})) << "Ann has met someone";
    // Cid has made no move either, and after six hours his search is too old for a newcomer to be
    // seated beside him. A match with a first move is still offered after such a time, as the test
    // of suitable partners shows.
    Backend->AdvanceTime(6h);
    EXPECT_NE(Find(NewGuest())["UniqueId"], cids["UniqueId"]) << "Cid asked too long ago";
}

// Goes one step further back than the test above: the match has not even been started when Bob is
// seated, so both clients hold it in Init and either may send the first StartMatch.
TEST_F(MatchService, TwoWhoAskForAPersonBeforeEitherHasPlayedShareOneMatchThatEitherStarts) {
    const Json anns = Find(ann);
    const Json bobs = Find(bob);
    EXPECT_EQ(bobs["UniqueId"], anns["UniqueId"]) << "Bob sits down in Ann's match before she has started it";
    EXPECT_EQ(bobs["Players"], Json::array({ann.id, bob.id}));
    EXPECT_EQ(bobs["Status"], "Init");
    for (const Guest* guest : {&ann, &bob}) {
        const Json state = MatchState(*guest);
        ASSERT_EQ(state["MatchData"].size(), 1u) << "nobody is left with a match of their own";
        EXPECT_EQ(state["MatchData"][anns["UniqueId"].get<std::string>()]["Players"], Json::array({ann.id, bob.id}));
    }

    // Bob's client starts it first; Ann's start then finds his board, and she moves first as its creator.
    const Json started =
        Act(bob, "StartMatch", bobs, {{"StoreGameStateOnMatch", true}, {"SerializedGameState", "bobs"}});
    EXPECT_EQ(started["ActivePlayer"], ann.id);
    // Ann's start comes second and must not replace the board, or the two clients would play on
    // different ones. Her answer therefore carries "bobs" and not the state that she sent.
    EXPECT_EQ(Start(ann, anns)["SerializedGameState"], "bobs");
    EXPECT_EQ(Pass(ann, anns, "A")["ActivePlayer"], bob.id);
    EXPECT_EQ(Listed(bob, bobs)["SerializedGameState"], "A");
}

TEST_F(MatchService, NobodyIsPushedPastTheirMatchLimit) {
    Ok(Social(bob, "Match/SetMatchLimit", {{"NewMatchLimit", 2}}));
    const Json first = Challenge(ann, bob);
    Challenge(ann, bob);
    // The state is compared whole after the refusal, so a match that was half created, or listed
    // only on Ann's side, would show.
    const Json before = MatchState(ann);
    EXPECT_EQ(Code(Social(ann, "Match/CreateCustomMatch", {{"OpponentPlayerId", bob.id}})), 16001);
    EXPECT_EQ(MatchState(ann), before);
    EXPECT_EQ(Me(bob)["ActiveMatches"].size(), 2);

    // Sets up an invitation from Bob that Ann can accept later, when his matches are at their
    // limit. His limit goes up to 3 first, as two challenges already fill the old one.
    Ok(Social(ann, "Match/RegisterForInvitations"));
    Ok(Social(bob, "Match/SetMatchLimit", {{"NewMatchLimit", 3}}));
    Ok(Social(bob, "Match/SendInvitations", {{"BatchSize", 1}}));
    Challenge(NewGuest(), bob);
    // The challenges that he has yet to answer leave his own room whole, and one that he answers is his.
    Pass(bob, Listed(bob, first), "his answer");
    // With the challenge that he has just answered, these two make three matches of his own,
    // exactly his limit of 3. The two challenges still unanswered are not counted in that sum.
    Start(bob, VersusBot(bob, 101));
    Start(bob, VersusBot(bob, 102));
    const Json accept{{"OpponentPlayerId", bob.id}, {"InvitationId", Me(ann)["PendingInvitations"][0]["UniqueId"]}};
    EXPECT_EQ(Code(Social(ann, "Match/CreateCustomMatch", accept)), 16001) << "Bob's own matches are at his limit";
    // A refused acceptance must not use up the invitation. Ann keeps it and can try again when Bob
    // has room.
    EXPECT_EQ(Me(ann)["PendingInvitations"].size(), 1);
    EXPECT_EQ(Code(Social(bob, "Match/CreateCustomMatch", {{"OpponentPlayerId", 103}, {"IsBotMatch", true}})), 16001);
    // Ann has room of her own, so the refusal above was due to Bob's matches and not to hers.
    EXPECT_EQ(Code(Social(ann, "Match/CreateCustomMatch", {{"OpponentPlayerId", 101}, {"IsBotMatch", true}})), 0);
}

TEST_F(MatchService, ChallengesThatAPlayerHasNotAnsweredLeaveThemTheirOwnRoomAndEachChallengerAFew) {
    Reconfigure({{"Holdings", {{"UnansweredChallengesPerChallenger", 2}}}});
    Ok(Social(bob, "Match/SetMatchLimit", {{"NewMatchLimit", 4}}));
    const auto challenge = [&](const Guest& challenger) {
        return Code(Social(challenger, "Match/CreateCustomMatch", {{"OpponentPlayerId", bob.id}}));
    };
    // One challenger who never concedes holds only a few challenges that Bob has yet to answer, shown to him or not.
    const Json declined = Challenge(ann, bob);
    // Started but without a first move, so Bob does not see it yet. It still counts against Ann:
    // with the declined one she holds 2 unanswered challenges, the whole allowance, until Bob
    // concedes one.
    const Json unshown =
        Start(ann, Ok(Social(ann, "Match/CreateCustomMatch", {{"OpponentPlayerId", bob.id}}))["NewMatch"]);
    EXPECT_EQ(challenge(ann), 16001);
    Act(bob, "ConcedeMatch", Listed(bob, declined));
    Challenge(ann, bob);
    EXPECT_EQ(challenge(ann), 16001);

    // Challengers together may fill his limit, but no more, also with a first move that shows him a challenge.
    const Guest cid = NewGuest();
    const Guest dan = NewGuest();
    Challenge(cid, bob);
    Challenge(cid, bob);
    const Json dans = Challenge(dan, bob);
    // Bob is shown one challenge from Ann, two from Cid and one from Dan, which makes 4, his
    // limit. Ann's unshown one is not among them, or Dan would have been refused. That is why her
    // first move in it, which would show him a fifth, is turned down.
    EXPECT_EQ(Me(bob)["ActiveMatches"].size(), 4);
    EXPECT_EQ(challenge(NewGuest()), 16001);
    EXPECT_EQ(Attempt(ann, "PassTurn", unshown), 16001);
    EXPECT_EQ(Me(bob)["ActiveMatches"].size(), 4);

    // Yet his own matches have his whole limit: those he begins, and those he answers.
    for (int bot = 101; bot < 104; ++bot) {
        Start(bob, VersusBot(bob, bot));
    }
    Pass(bob, Listed(bob, dans), "his answer");
    EXPECT_EQ(Code(Social(bob, "Match/CreateCustomMatch", {{"OpponentPlayerId", 104}})), 16001);
    EXPECT_EQ(Code(Search(bob)), 16001);
    EXPECT_EQ(Me(bob)["ActiveMatches"].size(), 7);
}

TEST_F(MatchService, AMatchCarriesAllThatTheClientRequires) {
    Json match = Challenge(ann, bob);
    EXPECT_EQ(match["CreatedBy"], ann.id);
    EXPECT_EQ(match["FormatRules"]["FormatName"], match["FormatName"]);
    for (const char* key : {"RoomId", "Signature", "RoomType", "Language", "MaxHistory"}) {
        EXPECT_TRUE(match["ChatRoomConfiguration"].contains(key)) << key;
    }
    EXPECT_GT(match["ReadStorageURL"]["ExpiresOn"], StartTime);
    // Ann's copy writes and Bob's copy reads, so the links in the two players' records must lead
    // to the same stored state.
    EXPECT_EQ(Http("PUT", match["WriteStorageURL"]["FullUrl"], "state").status, 200);
    EXPECT_EQ(Http("GET", Listed(bob, match)["ReadStorageURL"]["FullUrl"]).body, "state");
}

TEST_F(MatchService, OnlyThePlayerToMoveChangesAMatch) {
    const Json match = Ok(Social(ann, "Match/CreateCustomMatch", {{"OpponentPlayerId", bob.id}}))["NewMatch"];
    // The match has been created but not started, and until then a turn is refused with 16003.
    // Once it runs, the code for acting out of turn is 16017.
    EXPECT_EQ(Attempt(ann, "PassTurn", match), 16003);
    Start(ann, match);
    EXPECT_TRUE(Listed(bob, match).is_null()) << "a challenge shows after its first move";
    // Updating stores a new board without giving up the turn, which is why Ann can still pass
    // afterwards.
    EXPECT_EQ(Act(ann, "UpdateMatchState", match, {{"SerializedGameState", "boosted"}})["SerializedGameState"],
              "boosted");
    Pass(ann, match, "A");

    // Taken when Bob is on turn. Whatever the calls below answer, the comparison at the end
    // requires that none of them changed the record, including a pass marked as a bot's turn in a
    // match between two people.
    const Json before = Listed(bob, match);
    Pass(ann, match, "again");
    Pass(ann, match, "for the opponent", {{"IsBotTurn", true}});
    Start(ann, match);
    EXPECT_EQ(Attempt(ann, "PassTurn", match), 16017);
    EXPECT_EQ(Attempt(ann, "UpdateMatchState", match), 16017);
    EXPECT_EQ(Attempt(ann, "CompleteMatch", match, {{"WinningPlayer", ann.id}}), 16017);
    EXPECT_EQ(Attempt(ann, "PostMessage", match, {{"PostASBot", true}, {"MessageContents", "I give up"}}), 1008);
    // Bob is on turn and may end the match, but the winner he names has no seat in it, so the
    // request fails with 1002 for its content.
    EXPECT_EQ(Attempt(bob, "CompleteMatch", match, {{"WinningPlayer", 101}}), 1002);
    EXPECT_EQ(Listed(bob, match), before);
}

TEST_F(MatchService, ABotsMoveIsKeptUntilTheClientPlaysIt) {
    Json match = Start(ann, Find(ann, {{"IsBotMatch", true}}));
    const Json bot = match["Players"][1];
    // The player's client sends the bot's reply along with the player's own move. The backend
    // stores it with its due times, 5 and 2 seconds after the pass, and leaves the bot on turn
    // until a client plays it.
    Pass(ann, match, "A",
         {{"BotTurnData", "ABB"},
          {"BotTurnDelay", 5},
          {"BotChatMessagePendingText", "Hi"},
          {"BotChatMessageSendDelay", 2}});

    // Two full turn times go by and nobody forfeits, because it is the bot that is on turn. The
    // due times have long passed too, yet the move is still pending: the backend does not play it
    // by itself.
    Backend->AdvanceTime(ExpiryTime * 2);
    match = Listed(ann, match);
    EXPECT_EQ(match["Status"], "InProgress");
    EXPECT_EQ(match["ActivePlayer"], bot);
    EXPECT_EQ(match["SerializedGameState"], "A");
    EXPECT_EQ(match["BotNextMoveRaw"], "ABB");
    EXPECT_EQ(match["BotActsOn"], StartTime + 5);
    EXPECT_EQ(match["BotMatchChatSendTime"], StartTime + 2);

    // The message is posted two weeks after it was due, but carries the time given in PostTime,
    // StartTime + 2. Posting it also empties the pending text, so it is not sent again.
    match =
        Act(ann, "PostMessage", match, {{"PostASBot", true}, {"MessageContents", "Hi"}, {"PostTime", StartTime + 2}});
    EXPECT_EQ(match["ChatMessages"][0], (Json{{"Body", "Hi"}, {"SentBy", bot}, {"SentOn", StartTime + 2}}));
    EXPECT_EQ(match["BotMatchChatText"], "");

    Pass(ann, match, "ABB", {{"IsBotTurn", true}});
    // The first bot turn gave the move back to Ann, so a second one, such as a repeated request,
    // finds no bot on turn and leaves "ABB" in place.
    match = Pass(ann, match, "played twice", {{"IsBotTurn", true}});
    EXPECT_EQ(match["SerializedGameState"], "ABB");
    EXPECT_EQ(match["ActivePlayer"], ann.id);
    EXPECT_EQ(match["BotNextMoveRaw"], "");
    EXPECT_EQ(match["BotActsOn"], 0);
    EXPECT_EQ(match["LastBotMoveOn"], match["LastMoveOn"]);
    // This pass brings no BotTurnData. There is no reply to wait for, and the turn stays with Ann.
    EXPECT_EQ(Pass(ann, match, "no move for the bot")["ActivePlayer"], ann.id);
}

TEST_F(MatchService, AScheduledBotMatchIsActivatedOnce) {
    Ok(Social(ann, "Match/ScheduleBotMatch", {{"SecondDelay", 2'000'000'000}, {"RequiredBotId", -1}}));
    Json scheduled = Social(ann, "Match/ScheduleBotMatch",
                            {{"SecondDelay", -10}, {"RequiredBotId", 105}})["MyState"]["ScheduledBotMatches"];
    // StartTime plus 2,000,000,000 seconds does not fit in a signed 32-bit number, so the time is
    // held at the largest one, 2,147,483,647, instead of wrapping round. A negative delay is kept
    // as it is and gives a time already past.
    EXPECT_EQ(scheduled[0]["FiresOn"], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(scheduled[1]["FiresOn"], StartTime - 10);
    // Bob is a player and not a bot, so he cannot be asked for as one.
    EXPECT_EQ(Code(Social(ann, "Match/ScheduleBotMatch", {{"RequiredBotId", bob.id}})), 1006);

    const Json activation{{"PendingBotMatchId", scheduled[1]["UniqueId"]}, {"BotGreeting", "Hello"}};
    // Activation takes the entry out of the schedule as it creates the match. Only the other entry
    // remains, and repeating the request with the same id finds nothing, 16002.
    Json answer = Ok(Social(ann, "Match/ActivateBotMatch", activation));
    EXPECT_EQ(answer["Opponent"]["PlayerId"], 105);
    EXPECT_EQ(answer["MyState"]["ScheduledBotMatches"], Json::array({scheduled[0]}));
    EXPECT_EQ(answer["NewMatch"]["ChatMessages"][0]["SentBy"], 105);
    EXPECT_EQ(Start(ann, answer["NewMatch"])["ActivePlayer"], ann.id);
    EXPECT_EQ(Code(Social(ann, "Match/ActivateBotMatch", activation)), 16002);
}

TEST_F(MatchService, OnePlayersBotMatchesAndTheirStatesStayWithinTheirBounds) {
    Reconfigure({{"Holdings", {{"MaxRunningBotMatches", 2}, {"MaxGameStateBytes", 100}}}});
    // A new entry goes to the end of the schedule, and activate takes the last one. Each activated
    // entry leaves the list, so the third answer holds a single entry and can be compared with the
    // whole list later.
    const auto schedule = [&] {
        return Ok(Social(ann, "Match/ScheduleBotMatch", {{"SecondDelay", -10}}))["MyState"]["ScheduledBotMatches"];
    };
    const auto activate = [&](const Json& scheduled) {
        return Social(ann, "Match/ActivateBotMatch", {{"PendingBotMatchId", scheduled.back()["UniqueId"]}});
    };
    const Json first = Start(ann, Ok(activate(schedule()))["NewMatch"]);
    Ok(activate(schedule()));
    const Json third = schedule();
    // Two bot matches run, which is the bound, although the first is started and the second is
    // not: an activated match counts from its creation.
    EXPECT_EQ(Code(activate(third)), 16001);
    EXPECT_EQ(Me(ann)["ScheduledBotMatches"], third) << "the refused match is still scheduled";
    EXPECT_EQ(MatchState(ann)["MatchData"].size(), 2);

    // Exactly 100 bytes are accepted and 101 refused, for the player's state and for the bot's
    // move alike. The bound holds for each by itself, since the last pass carries 100 bytes of
    // both.
    const std::string fits(100, 'x');
    const auto pass = [&](const std::string& state, const std::string& botMove) {
        return Code(Social(ann, "Match/PassTurn",
                           {{"MatchId", first["UniqueId"]}, {"SerializedGameState", state}, {"BotTurnData", botMove}}));
    };
    EXPECT_EQ(pass(fits + "x", ""), 1002);
    EXPECT_EQ(pass(fits, fits + "x"), 1002);
    EXPECT_EQ(Pass(ann, first, fits, {{"BotTurnData", fits}})["BotNextMoveRaw"], fits);

    Act(ann, "CompleteMatch", first, {{"SerializedGameState", fits}, {"WinningPlayer", ann.id}});
    EXPECT_EQ(Code(activate(third)), 0) << "a finished match makes room";
}

TEST_F(MatchService, AFinishedMatchIsKeptWhileAListShowsItAndThenGoesWithItsStateAndRoom) {
    Reconfigure({{"Holdings", {{"FinishedMatchesListed", 2}}}});
    const Json duel = Challenge(ann, bob);
    ASSERT_EQ(Http("PUT", duel["WriteStorageURL"]["FullUrl"], "duel").status, 200);
    // After a challenge Bob is on turn, so it is he who can finish it. The duel then stands on
    // both players' lists as their oldest finished match.
    Finish(bob, duel);
    std::vector<Json> botMatches;
    for (int count = 0; count < 3; ++count) {
        botMatches.push_back(Start(ann, VersusBot(ann, 101 + count)));
        ASSERT_EQ(Http("PUT", botMatches.back()["WriteStorageURL"]["FullUrl"], "bot").status, 200);
        Finish(ann, botMatches.back());
    }
    // Ann has finished four matches and her list shows 2, so the duel and the first bot match drop
    // off. The bot match was on no other list and is deleted, while the duel lives on through
    // Bob's.
    const Json listed = MatchState(ann)["MatchData"];
    EXPECT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.contains(botMatches[2]["UniqueId"]) && listed.contains(botMatches[1]["UniqueId"]));
    EXPECT_EQ(StateOf(botMatches[0]).status, 403) << "a match that no list shows is deleted with its state";
    EXPECT_EQ(Http("PUT", botMatches[0]["WriteStorageURL"]["FullUrl"], "again").status, 403);
    EXPECT_FALSE(Joins(ann, botMatches[0]));

    const Json bobsDuel = Listed(bob, duel);
    EXPECT_EQ(StateOf(bobsDuel).body, "duel") << "Bob's list still shows the duel";
    EXPECT_TRUE(Joins(bob, bobsDuel));
    Ok(Social(bob, "Match/ClearRecentMatches"));
    // Bob's was the last list with the duel, so clearing it removes the state and the room at
    // once, even for a link read before.
    EXPECT_EQ(StateOf(bobsDuel).status, 403);
    EXPECT_FALSE(Joins(bob, bobsDuel));
    EXPECT_EQ(StateOf(botMatches[1]).body, "bot");
    Ok(Social(ann, "Match/ClearRecentMatches"));
    EXPECT_EQ(StateOf(botMatches[1]).status, 403);
}

TEST_F(MatchService, AChallengerWhoFloodsAPlayersListPushesOutOnlyTheirOwnMatchesWithThem) {
    Reconfigure({{"Holdings", {{"FinishedMatchesListed", 4}}}});
    const Guest cid = NewGuest();
    const Json kept = Challenge(cid, bob);
    ASSERT_EQ(Http("PUT", kept["WriteStorageURL"]["FullUrl"], "kept").status, 200);
    Act(cid, "ConcedeMatch", kept);
    // From here Bob's list alone keeps the match. If the flood pushed it out, its state would be
    // gone, which makes the stored "kept" a proof.
    Ok(Social(cid, "Match/ClearRecentMatches"));

    std::vector<Json> flood;
    for (int count = 0; count < 10; ++count) {
        // Ann challenges and concedes at once, each time adding a finished match to Bob's list
        // without his doing anything.
        flood.push_back(Act(ann, "ConcedeMatch", Challenge(ann, bob)));
    }
    const auto listed = [&] {
        const Json state = MatchState(bob);
        std::set<std::string> ids;
        for (const auto& [id, match] : state["MatchData"].items()) {
            ids.insert(id);
        }
        return ids;
    };
    const auto ids = [](std::initializer_list<const Json*> matches) {
        std::set<std::string> ids;
        for (const Json* match : matches) {
            ids.insert(match->at("UniqueId").get<std::string>());
        }
        return ids;
    };
    // Dropping simply the oldest would have lost Cid's match at Ann's fourth concession, when five
    // stood in a list of 4. Instead the opponent with the most entries loses their oldest, so
    // Ann's make way for each other.
    EXPECT_EQ(listed(), ids({&kept, &flood[7], &flood[8], &flood[9]}));
    const Json bobsCopy = Listed(bob, kept);
    EXPECT_EQ(StateOf(bobsCopy).body, "kept") << "what Bob still lists is kept";
    EXPECT_TRUE(Joins(bob, bobsCopy));
    EXPECT_EQ(StateOf(flood[0]).status, 403) << "the flood's older matches are gone";

    // Bob's own play pushes out the flood's first, and only among equals his oldest.
    std::vector<Json> own;
    // The first bot match pushes out flood[7] and the second flood[8], as Ann still has more than
    // one entry each time. At the third, every opponent has one entry, each bot counting as its
    // own opponent, so the oldest of all goes: the match with Cid.
    for (int count = 0; count < 3; ++count) {
        own.push_back(Start(bob, VersusBot(bob, 101 + count)));
        Finish(bob, own.back());
    }
    EXPECT_EQ(listed(), ids({&flood[9], &own[0], &own[1], &own[2]}));
    EXPECT_EQ(StateOf(bobsCopy).status, 403) << "nobody lists the oldest any more";
}

// The turns that a player took before giving up end the match with it; a player who waits has none, and whatever
// state their concession carries leaves the match as the other side left it.
TEST_F(MatchService, AConcessionKeepsTheStateOfTheOneOnTurnOnly) {
    const Json waiting = Challenge(ann, bob);
    // Ann has made the first move and waits, so the board in her concession is ignored.
    EXPECT_EQ(Act(ann, "ConcedeMatch", waiting, {{"SerializedGameState", "ann's old board"}})["SerializedGameState"],
              "first move");

    const Json onTurn = Challenge(ann, bob);
    // Bob is on turn, so the state he sends along is stored as the match's last.
    Act(bob, "ConcedeMatch", onTurn, {{"SerializedGameState", "first move, bob's word"}});
    const Json conceded = Listed(ann, onTurn);
    EXPECT_EQ(conceded["SerializedGameState"], "first move, bob's word");
    EXPECT_EQ(conceded["ConcededBy"], bob.id);
    EXPECT_EQ(Act(bob, "ConcedeMatch", onTurn, {{"SerializedGameState", "later"}})["SerializedGameState"],
              "first move, bob's word")
        << "an ended match keeps its end";

    const Json bots = Start(ann, VersusBot(ann, 101));
    Act(ann, "ConcedeMatch", bots, {{"SerializedGameState", "against the bot"}});
    EXPECT_EQ(Listed(ann, bots)["SerializedGameState"], "against the bot");
    // A concession without a state is valid too and leaves the board as the start set it.
    EXPECT_EQ(Act(ann, "ConcedeMatch", Start(ann, VersusBot(ann, 102)))["SerializedGameState"], "fresh");
}

TEST_F(MatchService, AFinishedMatchThatAPlayerHasClearedIsTheirsOnlyToHaveSeen) {
    const Json match = Challenge(ann, bob);
    ASSERT_EQ(Http("PUT", match["WriteStorageURL"]["FullUrl"], "duel").status, 200);
    Act(bob, "ConcedeMatch", match);
    const auto annsSocket = Connect(ann);
    const auto bobsSocket = Connect(bob);
    // Both join before Ann clears her list, because afterwards she could not. That leaves her
    // sitting in a room she has no more right to, which is the case to be checked.
    ASSERT_EQ(Code(annsSocket->Ask("JoinRoom", JoinRequest(match))), 0);
    ASSERT_EQ(Code(bobsSocket->Ask("JoinRoom", JoinRequest(Listed(bob, match)))), 0);
    const auto post = [&](const std::string& id) {
        annsSocket->Send(
            "PostUserMessage",
            {{"UniqueId", id}, {"Text", "gg"}, {"Room", match["ChatRoomConfiguration"]["RoomId"]}, {"Persist", true}});
        // The post itself brings no answer to wait for. The reply to the ping, sent after it on
        // the same socket, shows that the backend has got past the post.
        annsSocket->Ask("Ping", Json::object());
    };
    // Ann registers for push messages first, or their absence below would prove nothing.
    Ok(Social(ann, "Notifications", {{"Register", {{"Token", "push"}}}}));
    Ok(Social(ann, "Match/ClearRecentMatches"));

    EXPECT_EQ(Attempt(ann, "PostMessage", match, {{"MessageContents", "gg"}}), 16002);
    post("after clearing");
    EXPECT_EQ(Http("PUT", match["WriteStorageURL"]["FullUrl"], "rewritten").status, 403);
    EXPECT_FALSE(Joins(ann, match));

    Json bobs = Listed(bob, match);
    EXPECT_EQ(bobs["ChatMessages"], Json::array());
    EXPECT_EQ(StateOf(bobs).body, "duel");
    bobs = Act(bob, "PostMessage", bobs, {{"MessageContents", "well played"}, {"PushNotifTitle", "Bob wrote"}});
    EXPECT_EQ(bobs["ChatMessages"].size(), 1) << "Bob still has the match whole";
    EXPECT_FALSE(std::filesystem::exists(Folder() / "data/logs/push.jsonl")) << "Ann hears no more of it";
    post("after Bob's message");
    // Gives anything sent to Bob earlier time to arrive, so that the empty list means nothing came
    // and not that it was read too soon.
    bobsSocket->Ask("Ping", Json::object());
    EXPECT_EQ(bobsSocket->Take("NewMessage"), std::vector<Json>()) << "nothing of Ann's reaches Bob";
}

TEST_F(MatchService, TheMatchesOfAPlayerWhoHasGoneEndAndGoOnceTheOtherClearsThem) {
    const Json finished = Challenge(ann, bob);
    Act(bob, "ConcedeMatch", finished);
    // Three stages at the moment Ann leaves: a finished match, one in which she is on turn, and
    // one by Bob that she has not been shown because he has made no first move.
    const Json running = Pass(bob, Challenge(ann, bob), "ABB");
    const Json unseen =
        Start(bob, Ok(Social(bob, "Match/CreateCustomMatch", {{"OpponentPlayerId", ann.id}}))["NewMatch"]);
    for (const Json* match : {&finished, &running, &unseen}) {
        ASSERT_EQ(Http("PUT", Listed(bob, *match)["WriteStorageURL"]["FullUrl"], "state").status, 200);
    }
    Ok(Post(ann, "/Identity", "DeleteAccount"));

    EXPECT_EQ(Me(bob)["ActiveMatches"], Json::array()) << "nothing waits for Ann";
    EXPECT_EQ(Listed(bob, running)["WinningPlayers"], Json::array({bob.id}));
    EXPECT_EQ(Listed(bob, unseen)["Status"], "Complete");
    std::vector<Json> bobs;
    for (const Json* match : {&finished, &running, &unseen}) {
        // The records are read before Bob clears his list, since Listed has nothing to return
        // afterwards. Their links then show that the states went.
        bobs.push_back(Listed(bob, *match));
        EXPECT_EQ(StateOf(bobs.back()).body, "state") << "Bob still lists it";
    }
    Ok(Social(bob, "Match/ClearRecentMatches"));
    for (const Json& match : bobs) {
        EXPECT_EQ(StateOf(match).status, 403) << "no list shows it any more";
    }
}

TEST_F(MatchService, AStoreThatStillListsAGoneAccountsMatchesLetsThemGo) {
    const Json match = Challenge(ann, bob);
    ASSERT_EQ(Http("PUT", match["WriteStorageURL"]["FullUrl"], "state").status, 200);
    Act(bob, "ConcedeMatch", match);
    Ok(Post(ann, "/Identity", "DeleteAccount"));
    // The backend must be stopped before the test changes its store. The inner block closes the
    // database again before the backend comes back up.
    Backend->Stop();
    {
        // As a backend left the store before a deleted account's matches left its list.
        backend::Database db(Folder() / "data" / "backend.sqlite");
        // Puts Ann's finished matches back on the list of an account that no longer exists. Such
        // an entry must not keep a match alive once Bob has cleared his.
        db.Execute("UPDATE match_seats SET hidden = 0 WHERE player = ?", {ann.id});
    }
    // Changes no setting and serves here to bring the backend up again on the altered store.
    Reconfigure(Json::object());

    const Json bobs = Listed(bob, match);
    EXPECT_EQ(StateOf(bobs).body, "state");
    Ok(Social(bob, "Match/ClearRecentMatches"));
    EXPECT_EQ(StateOf(bobs).status, 403);
}

TEST_F(MatchService, NoBotTakesASeatPastThePlayersBoundOfRunningBotMatches) {
    Reconfigure({{"Holdings", {{"MaxRunningBotMatches", 1}}}});
    Backend->AdvanceTime(1h); // Nobody else is about.
    const Json first = Start(ann, Find(ann, {{"IsBotMatch", true}}));
    // Four requests that can end with a bot in the second seat: asked for in the queue, given for
    // want of company, asked for in a custom match, and named by id without the flag. With one bot
    // match running and a bound of 1, all must be refused.
    const std::vector<std::pair<std::string, Json>> sideDoors{
        {"Match/FindMatch", {{"QueueName", "MainQueue"}, {"IsBotMatch", true}}},
        {"Match/FindMatch", {{"QueueName", "MainQueue"}}},
        {"Match/CreateCustomMatch", {{"IsBotMatch", true}}},
        {"Match/CreateCustomMatch", {{"OpponentPlayerId", 102}}},
    };
    for (const auto& [action, keys] : sideDoors) {
        EXPECT_EQ(Code(Social(ann, action, keys)), 16001) << action << " " << keys;
    }
    EXPECT_EQ(Me(ann)["ActiveMatches"].size(), 1);

    Finish(ann, first);
    for (const auto& [action, keys] : sideDoors) {
        const Json match = Ok(Social(ann, action, keys))["NewMatch"];
        EXPECT_EQ(match["IsBotMatch"], true) << action << " " << keys;
        // Conceding frees the only place, or the next request in the loop would meet the bound
        // again.
        Act(ann, "ConcedeMatch", match);
    }
}

TEST_F(MatchService, ThePlayerWhoLetsTheTimeRunOutForfeits) {
    Json match = Pass(bob, Challenge(ann, bob), "ABB");
    // Bob waits and gives Ann an hour more, so her deadline is 7 days and 1 hour after the start.
    // The two steps of the clock stop one second before it and then exactly on it.
    Act(bob, "ExtendMatch", match, {{"ExtendBy", 3600}});
    Backend->AdvanceTime(ExpiryTime + 1h - 1s);
    EXPECT_EQ(Listed(bob, match)["Status"], "InProgress");

    Backend->AdvanceTime(1s);
    // Her move arrives at the deadline and finds the match lost: the record shows the forfeit, and
    // the board remains "ABB".
    match = Pass(ann, match, "too late");
    EXPECT_EQ(match["Status"], "Complete");
    EXPECT_EQ(match["TimedOut"], true);
    EXPECT_EQ(match["ConcededBy"], ann.id);
    EXPECT_EQ(Listed(bob, match)["SerializedGameState"], "ABB");
    EXPECT_EQ(Rating(bob), 1216);
}

// The forfeit is the service's own decision: the late turn that came upon it is refused, and the match stays ended in
// the store, rated once, for whoever asks next.
TEST_F(MatchService, AForfeitOnTimeHoldsThroughTheRefusalOfTheTurnThatFoundIt) {
    const struct {
        const char* action;
        Json keys;
        int code;
    } lateTurns[] = {
        {"UpdateMatchState", Json::object(), 16003},
        {"PassTurn", Json::object(), 16017},
        {"ExtendMatch", {{"ExtendBy", 60}}, 16003},
    };
    for (const auto& late : lateTurns) {
        // New guests in every round, so each pair starts from 1200 and the same ratings can be
        // expected three times.
        const Guest cal = NewGuest();
        const Guest dee = NewGuest();
        const Json match = Pass(dee, Challenge(cal, dee), "ABB");
        Backend->AdvanceTime(ExpiryTime + 1s);
        EXPECT_EQ(Attempt(cal, late.action, match, late.keys), late.code) << late.action;
        // Reading the store with the backend stopped shows what was really written. If the refusal
        // had undone the forfeit along with the late turn, finished_on and the record would still
        // show a running match.
        Backend->Stop();
        {
            backend::Database db(Folder() / "data" / "backend.sqlite");
            const auto stored =
                db.Find("SELECT finished_on, record FROM matches WHERE id = ?", {match["UniqueId"].get<std::string>()});
            ASSERT_TRUE(stored.has_value());
            const Json record = Json::parse(stored->Text(1));
            EXPECT_GT(stored->Integer(0), 0) << late.action;
            EXPECT_EQ(record["Status"], "Complete") << late.action;
            EXPECT_EQ(record["TimedOut"], true) << late.action;
            EXPECT_EQ(record["ConcededBy"], cal.id) << late.action;
        }
        Reconfigure(Json::object());
        // Asked after a restart. Had the forfeit been rated again, the ratings would have moved
        // past 1216 and 1184.
        EXPECT_EQ(Rating(dee), 1216) << late.action;
        EXPECT_EQ(Rating(cal), 1184) << late.action;
    }
}

// Both clients count a word that the player on turn has shown among the match's turns, and so call off only a match
// without it: one with it is under way, and its player forfeits it.
TEST_F(MatchService, AWordShownInTheFirstAnswerGetsTheMatchUnderWay) {
    const Json shown = Challenge(ann, bob);
    Act(bob, "UpdateMatchState", shown, {{"SerializedGameState", "AB"}});
    const Json ignored = Challenge(ann, bob);
    Backend->AdvanceTime(ExpiryTime + 1s);

    const Json forfeited = Listed(ann, shown);
    EXPECT_EQ(forfeited["TimedOut"], true);
    EXPECT_EQ(forfeited["ConcededBy"], bob.id);
    EXPECT_EQ(forfeited["SerializedGameState"], "AB");
    EXPECT_EQ(Listed(ann, ignored)["Status"], "InProgress") << "which its clients call off";
    // Ann sends the concession, but with the early flag on an overdue match it is put down to Bob,
    // who never answered.
    EXPECT_EQ(Act(ann, "ConcedeMatch", ignored, {{"IsEarlyConcede", true}})["ConcededBy"], bob.id);
}

// The forfeit ends a match as the list is read, and so pushes the oldest finished match out of the list and away.
TEST_F(MatchService, AListThatForfeitsAnOverdueMatchShowsItInPlaceOfTheMatchThatItPushesOut) {
    Reconfigure({{"Holdings", {{"FinishedMatchesListed", 2}}}});
    const Json duel = Pass(bob, Challenge(ann, bob), "ABB");
    std::vector<Json> botMatches;
    for (int count = 0; count < 2; ++count) {
        botMatches.push_back(Start(ann, Find(ann, {{"IsBotMatch", true}})));
        Act(ann, "CompleteMatch", botMatches.back(), {{"SerializedGameState", "end"}, {"WinningPlayer", ann.id}});
    }
    // The duel is now overdue with Ann on turn, and reading her list ends it. That makes three
    // finished matches for 2 places. The duel was created first but ended last, so it stays and
    // the first bot match goes.
    Backend->AdvanceTime(ExpiryTime + 1s);

    const Json listed = MatchState(ann)["MatchData"];
    EXPECT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[duel["UniqueId"].get<std::string>()]["ConcededBy"], ann.id);
    EXPECT_TRUE(listed.contains(botMatches[1]["UniqueId"]));
    EXPECT_EQ(Init(ann)["MatchState"]["MatchData"], listed) << "the start-up reads the same list";
}

TEST_F(MatchService, OnlyTheWaitingPlayerGivesMoreTimeAndOnlyAFewDays) {
    // Ann has moved last, so Bob is on turn and Ann is the one who may give time.
    Json match = Pass(ann, Pass(bob, Challenge(ann, bob), "AB"), "ABA");
    EXPECT_EQ(Attempt(bob, "ExtendMatch", match, {{"ExtendBy", 3600}}), 1008) << "his own time";
    // One extension is at most a day: 86,400 seconds pass and 86,401 do not.
    EXPECT_EQ(Attempt(ann, "ExtendMatch", match, {{"ExtendBy", 24 * 3600 + 1}}), 1002);
    for (int extension = 1; extension <= 3; ++extension) {
        Backend->AdvanceTime(24h);
        match = Act(ann, "ExtendMatch", match, {{"ExtendBy", 24 * 3600}});
    }
    // Three extensions have been used, so even a minute more is refused. They add to the deadline
    // and not to the time of the call, which puts it at 7 + 3 = 10 days after the start.
    EXPECT_EQ(Attempt(ann, "ExtendMatch", match, {{"ExtendBy", 60}}), 1008);
    EXPECT_EQ(match["PlayerForfeitsOn"], StartTime + 24 * 3600 * (7 + 3));

    // Three days passed in the loop and seven pass here, which is exactly the tenth day, so Bob
    // forfeits.
    Backend->AdvanceTime(ExpiryTime);
    match = Listed(ann, match);
    EXPECT_EQ(match["Status"], "Complete");
    EXPECT_EQ(match["ConcededBy"], bob.id);
}

TEST_F(MatchService, AConcessionIsTheCallersUnlessItCallsOffAnOverdueStart) {
    const Json early{{"IsEarlyConcede", true}};
    const Json ignored = Challenge(ann, bob);
    // The flag alone is not enough. This challenge is fresh, so the concession counts as Ann's
    // own, and Bob's later one cannot turn the result round.
    Json conceded = Act(ann, "ConcedeMatch", Challenge(ann, bob), early);
    EXPECT_EQ(conceded["ConcededBy"], ann.id);
    EXPECT_EQ(Act(bob, "ConcedeMatch", conceded)["WinningPlayers"], Json::array({bob.id}));

    // Nobody else is seated, so ending the match leaves no winner. It must also leave the queue,
    // or Bob would be seated in a finished match.
    const Json alone = Pass(ann, Start(ann, Find(ann)), "A");
    EXPECT_EQ(Act(ann, "ConcedeMatch", alone, early)["WinningPlayers"], Json::array());
    EXPECT_NE(Find(bob)["UniqueId"], alone["UniqueId"]);

    Backend->AdvanceTime(ExpiryTime);
    // The first challenge has now been ignored for the full turn time, so the same request goes
    // against Bob and Ann is the winner.
    EXPECT_EQ(Act(ann, "ConcedeMatch", ignored, early)["WinningPlayers"], Json::array({ann.id}));
    EXPECT_EQ(Rating(ann), 1200) << "a match that never got under way is not rated";
}

TEST_F(MatchService, ADepositIsTheStakeAndCountsOnce) {
    const Json match = Find(ann, {{"Stakes", 50}});
    // The amount must equal the stake of 50. Depositing it twice leaves 50 in the record and not
    // 100, so a repeated request costs nothing more.
    EXPECT_EQ(Attempt(ann, "DepositStakes", match, {{"StakeDepositAmount", 5}}), 1002);
    Act(ann, "DepositStakes", match, {{"StakeDepositAmount", 50}});
    EXPECT_EQ(Act(ann, "DepositStakes", match, {{"StakeDepositAmount", 50}})["DepositedStakes"],
              (Json{{std::to_string(ann.id), 50}}));
    Act(ann, "ConcedeMatch", match);
    EXPECT_EQ(Attempt(ann, "DepositStakes", match, {{"StakeDepositAmount", 50}}), 16003);
}

TEST_F(MatchService, AnInvitationReachesAVolunteerAndBecomesAMatch) {
    const auto send = [&] { return Ok(Social(ann, "Match/SendInvitations", {{"BatchSize", 3}}))["SentInvitations"]; };
    Ok(Social(bob, "Match/RegisterForInvitations", {{"DelaySeconds", 60}}));
    // Bob volunteers from 60 seconds on, so the first batch reaches nobody. After that minute he
    // gets one invitation, and a further batch does not give him a second while that one is open.
    EXPECT_EQ(send(), Json::array());
    Backend->AdvanceTime(60s);
    EXPECT_EQ(send()[0]["ToPlayer"], bob.id);
    EXPECT_EQ(send(), Json::array());

    const Json accept{{"OpponentPlayerId", ann.id}, {"InvitationId", Me(bob)["PendingInvitations"][0]["UniqueId"]}};
    Json answer = Ok(Social(bob, "Match/CreateCustomMatch", accept));
    EXPECT_EQ(answer["NewMatch"]["WasSilentInvite"], true);
    EXPECT_EQ(answer["MyState"]["PendingInvitations"], Json::array());
    // Accepting used the invitation up, so the same request cannot make a second match from it.
    EXPECT_EQ(Code(Social(bob, "Match/CreateCustomMatch", accept)), 1002);
}

TEST_F(MatchService, AnInvitationGoesWithItsSendersAccount) {
    Ok(Social(bob, "Match/RegisterForInvitations"));
    Ok(Social(ann, "Match/SendInvitations", {{"BatchSize", 1}}));
    // Makes sure that the invitation had arrived, or the empty list after the deletion would prove
    // nothing.
    EXPECT_EQ(Me(bob)["PendingInvitations"].size(), 1);
    Ok(Post(ann, "/Identity", "DeleteAccount"));
    EXPECT_EQ(Me(bob)["PendingInvitations"], Json::array());
}

} // namespace
} // namespace glimmer::test
