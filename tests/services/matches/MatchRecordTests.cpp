/*
 * Checks how a match record sent as JSON becomes a Match, and how MatchManager chooses between two
 * records of the same match. Raw builds one sound record and lays a patch over it, so a test
 * states just what differs, and Parse hands the result to Match::Parse. A refused record comes
 * back as null with its reason in the log, so the tests look at both. The later tests feed the
 * manager through LoadRawMatchData, for a list, and CacheMatch, for a single match, then compare
 * what GetMatch and AllMatches give.
 */
#include "common/ProtoJson.h"
#include "services/matches/MatchCommands.h"
#include "services/matches/MatchManager.h"
#include "services/social/SocialManager.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::Pair;

// Hands the state over as a string value instead of parsing it, so the result is a JSON string
// whose content is JSON again. SerializedGameState is read in that form: the bare text "{}" in the
// same field is refused by the first test below.
std::string Inline(std::string_view state) {
    return ToJsonText(std::string(state));
}

class MatchRecordTest : public PlayerTest {
protected:
    /// A running match of the local player (4711) against 12, under a JSON merge patch.
    static Json Raw(const Json& patch = Json::object()) {
        const Json url{{"Action", "Get"}, {"FullUrl", "http://localhost/x"}, {"BlobName", "b"}, {"ExpiresOn", 1}};
        // The opponent, 12, is to move by default; a test that needs the local player's turn has
        // to patch ActivePlayer.
        Json raw{{"UniqueId", "m"},
                 {"Players", {PlayerId, 12}},
                 {"ActivePlayer", 12},
                 {"Status", "InProgress"},
                 {"ReadStorageURL", url},
                 {"WriteStorageURL", url},
                 {"ChatRoomConfiguration",
                  {{"RoomId", "r"},
                   {"Signature", "s"},
                   {"RoomType", "GameRoom"},
                   {"MaxHistory", 9},
                   {"CreatedOn", 1},
                   {"Language", "EN"},
                   {"RoomName", "n"}}},
                 {"FormatRules", {{"EnableExpiry", true}, {"ExpirySeconds", 100}}}};
        // A merge patch removes a key whose value is null, merges nested objects and replaces
        // arrays whole. So {"Players", nullptr} leaves a record without players, while
        // {"WriteStorageURL", {{"FullUrl", ""}}} changes one field and keeps Action, BlobName and
        // ExpiresOn.
        raw.merge_patch(patch);
        return raw;
    }

    static MatchPtr Parse(const Json& patch) { return Match::Parse(Raw(patch), {}); }

    // Two things are left out that other tests lean on: there is no matchId, and player 4711 is
    // not among the players although the record names both. Adding either would empty the test
    // about the newcomer of its meaning.
    static constexpr char OneTurn[] = R"({"matchLetters": "abc", "boardState": {"wordSlots": [{"letterSlots": [0, 0]}]},
        "players": [{"playerId": 12}], "turns": [{"playerId": 12, "word": "ab", "roundNumber": 1}]})";
};

TEST_F(MatchRecordTest, AFaultyRecordIsDroppedWithItsReason) {
    // Each patch spoils one thing in an otherwise sound record, so the reason found in the log
    // belongs to that thing. A value of the wrong kind counts like a missing one: the number 7 as
    // UniqueId is reported as a missing id. The "2 bytes" are the length of the text "{}".
    const std::pair<Json, const char*> cases[] = {
        {{{"UniqueId", 7}}, "missing unique id"},
        {{{"ActivePlayer", 0}}, "Neither active player nor created by"},
        {{{"Players", nullptr}}, "no players were present"},
        {{{"Players", Json::array()}}, "fewer than 1 players"},
        {{{"Status", ""}}, "no status was set"},
        {{{"ReadStorageURL", nullptr}}, "no read url was provided"},
        {{{"WriteStorageURL", {{"FullUrl", ""}}}}, "Failed to parse write storage url"},
        {{{"ChatRoomConfiguration", nullptr}}, "no chat settings provided"},
        {{{"FormatRules", nullptr}}, "Failed to parse format configuration Default for match m"},
        {{{"SerializedGameState", "{}"}}, "Refused the game state of match m (2 bytes)"},
        {{{"SerializedGameState", Inline(R"({"turns": [{"wordSlotIndex": 9}]})")}}, "The game state is malformed"},
        {{{"SerializedGameState", Inline(R"({"matchLetters": "abc", "players": [{"playerId": 12}]})")}},
         "The game state is malformed"},
        {{{"BotNextMoveRaw", "{"}}, "Failed to parse pending turn"},
    };
    for (const auto& [patch, reason] : cases) {
        EXPECT_EQ(Parse(patch), nullptr) << patch;
        EXPECT_TRUE(TookError(reason)) << reason;
        _sandbox.TakeErrors("");
    }
    // A player's id that is not a number takes another way out than the table above: the exception
    // leaves Match::Parse, and no null comes back. Code that checks the pointer alone does not
    // cover this case.
    EXPECT_THROW(Parse({{"Players", {"me"}}}), std::invalid_argument);
}

TEST_F(MatchRecordTest, FaultyStakesAndDepositsAreLeftOut) {
    // Deposits are keyed by the player's id as text. Of the three, "x" is no id and 4711 has put
    // in 0, so 12 with 100 is the one that remains, and the faults do not cost the match itself.
    const MatchPtr match = Parse(ParseJson(R"({"Stakes": 250, "DepositedStakes": {"12": 100, "x": 5, "4711": 0},
                                               "MatchStakes": {"12": {}}})"));
    EXPECT_THAT(match->DepositedStakes, ElementsAre(Pair(12, 100)));
    EXPECT_TRUE(match->HasOpponentDepositedStakes());
    EXPECT_FALSE(match->HasCurrentPlayerDepositedStakes());
    EXPECT_FALSE(match->Stakes);
    // The key is built from the plain amount, 250, so it is there even though the outcome under
    // MatchStakes could not be read and match->Stakes is empty.
    EXPECT_EQ(match->GetLeagueActionKey(), "WinStakesMatch250");
    EXPECT_EQ(match->Mode(), "challenge");
    for (const char* complaint : {"pid in deposited stakes x", "Outcome had no results", "Failed to parse"}) {
        EXPECT_TRUE(TookError(complaint));
    }
}

TEST_F(MatchRecordTest, AHostileStateIsLoggedByItsMatchAndSizeAlone) {
    // Long enough that a message quoting the state would stand out at once; the expected messages
    // hold the match's id and a byte count instead.
    const std::string flood(200'000, 'A');
    const std::string unknownField = "{\"" + flood + "\": 1}";
    EXPECT_EQ(Parse({{"SerializedGameState", Inline(unknownField)}}), nullptr);
    // The size is that of the field as it was sent, with its outer quotes and escapes, hence
    // Inline(unknownField). BotNextMoveRaw below is sent without that wrapping and counts 2 +
    // 200,000 + 5 = 200,007 bytes.
    EXPECT_TRUE(TookError(fmt::format("Refused the game state of match m ({} bytes)", Inline(unknownField).size())));
    EXPECT_EQ(Parse({{"BotNextMoveRaw", unknownField}}), nullptr);
    EXPECT_TRUE(TookError(fmt::format("Failed to parse pending turn of match m ({} bytes)", unknownField.size())));

    // A state that names another match is still accepted, unlike the two above. The complaint
    // gives this match's own id and must not repeat the foreign one, which is the flood here.
    Json foreignId = ParseJson(OneTurn);
    foreignId["matchId"] = flood;
    EXPECT_TRUE(Parse({{"SerializedGameState", Inline(ToJsonText(foreignId))}}));
    EXPECT_TRUE(TookError("differs from this match id: m"));
    // Looks for the first thousand characters and not the whole flood, so a message that quotes a
    // shortened piece of at least that length fails too.
    EXPECT_FALSE(Logged(flood.substr(0, 1000)));
}

TEST_F(MatchRecordTest, ABotWithoutAMoveGivesTheTurnBack) {
    // ActivePlayer is 12 in both records. What differs is BotActsOn: with a time for its move the
    // bot keeps the turn, and without one the turn goes to the local player and an error is
    // logged, so that the match does not wait for a move that has no date.
    EXPECT_FALSE(Parse({{"IsBotMatch", true}, {"BotActsOn", 5}})->IsLocalPlayersTurn());
    EXPECT_TRUE(Parse({{"IsBotMatch", true}})->IsLocalPlayersTurn());
    EXPECT_TRUE(TookError("Bot failed to pass turn back"));
}

TEST_F(MatchRecordTest, TheStateTakesTheMatchsIdAndSeatsANewcomer) {
    const MatchPtr match = Parse({{"SerializedGameState", Inline(OneTurn)}});
    ASSERT_TRUE(match);
    // The record has no creator of its own, yet CreatedBy is set to 12, who is both the active
    // player and the player of the first turn.
    EXPECT_EQ(match->CreatedBy, 12);
    EXPECT_EQ(match->DeserializedGameState->match_id(), "m");
    // OneTurn seats 12 alone. Parsing adds the local player behind the players already there, so
    // existing indexes stay valid and the newcomer is at index 1.
    ASSERT_EQ(match->DeserializedGameState->players_size(), 2);
    EXPECT_EQ(match->DeserializedGameState->players(1).player_id(), PlayerId);
}

TEST_F(MatchRecordTest, OnlyAMatchUnderWayCountsDownToItsExpiry) {
    // LastMoveOn is taken before the clock moves on. The rules in Raw allow 100 seconds, so after
    // 130 the count is 100 - 130 = -30: it runs on below zero and is not held at 0.
    Json patch{{"SerializedGameState", Inline(OneTurn)}, {"CanBeExpired", true}, {"LastMoveOn", ToUnixSeconds(Now())}};
    PassTime(130s);
    EXPECT_EQ(Parse(patch)->SecondsTillExpires(), -30);
    // Each entry takes away one condition of the countdown: the running status, the second player,
    // the state, or the permission to expire. Losing any one of them is enough for NeverExpires.
    for (const Json& never : {Json{{"Status", "Complete"}}, Json{{"Players", {PlayerId}}},
                              Json{{"SerializedGameState", ""}}, Json{{"CanBeExpired", false}}}) {
        Json changed = patch;
        // Replaces whole top-level values, so the list with one player takes the place of the list
        // with two.
        changed.update(never);
        EXPECT_EQ(Parse(changed)->SecondsTillExpires(), Match::NeverExpires) << never;
    }
}

// Times and players' ids are read whole: cut to 32 bits, a challenge after 2038 would be dropped as undated and an id
// past 2^31 would name another player.
TEST_F(MatchRecordTest, AParticipantKeepsWhatIsSoundOfItsLists) {
    // The large numbers show a cut to 32 bits: 4294967297 is 2^32 + 1 and would become 1, and
    // 4294968297 would become 1001. The faulty entries beside them are a score that is text, a
    // blocked id that is no number, a bot match without a time and one that is not an object.
    const auto me = MatchParticipant::Parse(ParseJson(R"({"Scores": {"a": 5, "b": "x"}, "BlockList": {"13": 0, "x": 1},
        "ScheduledBotMatches": [{"UniqueId": "s", "FiresOn": 4294967297, "Opponent": 4294968297}, {"UniqueId": "t"}, 3],
        "PendingInvitations": [{"UniqueId": "i", "SentOn": 2147483648, "FromPlayer": 6442451945}]})"));
    EXPECT_THAT(me->Scores, ElementsAre(Pair("a", 5)));
    // The entry for 13 has the value 0 and still counts as blocked: the key decides, not the
    // value.
    EXPECT_THAT(me->BlockedPlayers, ElementsAre(13));
    ASSERT_EQ(me->ScheduledBotMatches.size(), 1u);
    EXPECT_EQ(me->ScheduledBotMatches[0].FiresOn, 4294967297);
    EXPECT_EQ(me->ScheduledBotMatches[0].OpponentId, 4294968297);
    EXPECT_TRUE(TookError("was missing scheduled time"));
    ASSERT_EQ(me->PendingInvitations.size(), 1u);
    EXPECT_EQ(me->PendingInvitations[0].SentOn, 2147483648);
    EXPECT_EQ(me->PendingInvitations[0].FromPlayer, 6442451945);

    // ActiveMatches is not forgiving like the lists above: a faulty entry there costs the whole
    // participant.
    EXPECT_FALSE(MatchParticipant::Parse({{"ActiveMatches", {1}}}));
    EXPECT_TRUE(TookError("participant active matches"));
    _sandbox.TakeErrors("");
}

TEST_F(MatchRecordTest, APassSendsExpiryMessagesOnlyWhenItHasAList) {
    // Without a list the key is left out of the body altogether, instead of being sent as null or
    // as an empty array.
    EXPECT_FALSE(PassTurnCommand{}.PostBody().contains("ExpiryMessages"));
    const PassTurnCommand pass{.ExpiryMessages = ExpiryNotifications{{60, "Over", true, "Time"}}};
    // Compares the text, so the names of the fields, their order and the place of the list before
    // NotYourTurnIsSuccess are all held fast.
    EXPECT_THAT(ToJsonText(pass.PostBody()),
                testing::EndsWith(R"("ExpiryMessages":[{"Delay":60,"Copy":"Over","Final":true,"Title":"Time"}],)"
                                  R"("NotYourTurnIsSuccess":true})"));
}

TEST_F(MatchRecordTest, TheListAnnouncesMovesAndIsCleanedOnRequest) {
    const auto social = std::make_shared<SocialManager>();
    const auto manager = std::make_shared<MatchManager>();
    std::vector<std::string> announced;
    // Subscribed before Init, so an announcement made during the first load would be recorded as
    // well; the final check on the announced ids relies on that.
    manager->OnMatchUpdated.Subscribe(manager.get(), [&](const std::string& id) { announced.push_back(id); });
    const auto match = [](const char* id, int lastMove) { return Raw({{"UniqueId", id}, {"LastMoveOn", lastMove}}); };

    // Without the player's own state the service is of no use.
    const Json first{{"MatchData", {{"a", match("a", 1)}, {"b", match("b", 1)}, {"c", match("c", 1)}}}};
    // Init reports failure, yet the matches of the first list are kept: "c" appears in no later
    // list and is still found after the second load.
    EXPECT_FALSE(manager->Init(*social, {{"MatchState", first}}));
    EXPECT_EQ(manager->ExpirySeconds(), -1);

    // Against the first list, "a" is unchanged, "b" has moved from 1 to 2, "c" is missing and "d"
    // is new. The entry that is no object is reported and skipped without stopping the rest.
    const Json second{{"MatchData", {{"a", match("a", 1)}, {"b", match("b", 2)}, {"bad", 1}, {"d", match("d", 1)}}}};
    manager->LoadRawMatchData(second, /*cleanMissingMatches=*/false);
    EXPECT_THAT(manager->AllMatches(), ElementsAre(Key("a"), Key("b"), Key("c"), Key("d")));
    manager->LoadRawMatchData(second, /*cleanMissingMatches=*/true);
    EXPECT_THAT(manager->AllMatches(), ElementsAre(Key("a"), Key("b"), Key("d")));
    // A new match is not announced, nor is one with the same move time. "b" is named once although
    // the list is loaded twice, since the second load finds the move already known.
    EXPECT_THAT(announced, ElementsAre("b"));
    EXPECT_TRUE(TookError("bad match was not a dictionary"));
}

// A list that the service sent before a match was started may come after the start's own answer: the match stays
// started, with its state, for the screen that opens it. A later record of it takes its place as ever.
TEST_F(MatchRecordTest, AListFromBeforeAMatchsStartLeavesItStarted) {
    const auto manager = std::make_shared<MatchManager>();
    manager->CacheMatch(Parse({{"SerializedGameState", Inline(OneTurn)}}));
    const auto refresh = [&](const Json& patch) {
        manager->LoadRawMatchData({{"MatchData", {{"m", Raw(patch)}}}}, /*cleanMissingMatches=*/false);
        return manager->GetMatch("m");
    };

    // The late record has the status Init and no state. No record in this test has a LastMoveOn,
    // so the refusal does not hang on a move's time.
    const MatchPtr early = refresh({{"Status", "Init"}});
    ASSERT_TRUE(early);
    EXPECT_TRUE(early->IsInProgress());
    EXPECT_TRUE(early->CurrentGameState());
    EXPECT_TRUE(refresh({{"Status", "Complete"}})->IsComplete());
}

// An answer that the service gave before a move may come after the move's own answer, on its way as a list or as the
// answer to another request: the match stays as the move left it, and is not the player's to play again. A later record
// of it takes its place as ever, and so does one with more turns, whatever its time says.
TEST_F(MatchRecordTest, ARecordFromBeforeAMoveLeavesTheMoveInTheList) {
    const auto manager = std::make_shared<MatchManager>();
    // The record held at the start: moved at 200, one turn played, 12 to move. The cases below are
    // measured against it.
    const auto moved = Parse({{"LastMoveOn", 200}, {"ActivePlayer", 12}, {"SerializedGameState", Inline(OneTurn)}});
    manager->CacheMatch(moved);
    const auto refresh = [&](const Json& patch) {
        manager->LoadRawMatchData({{"MatchData", {{"m", Raw(patch)}}}}, /*cleanMissingMatches=*/false);
        return manager->GetMatch("m");
    };
    const Json before{{"LastMoveOn", 100}, {"ActivePlayer", PlayerId}};

    // Compares pointers: the very object that was cached stays in the list, not an equal copy. The
    // same old record is then tried through CacheMatch, since both ways in must refuse it.
    EXPECT_EQ(refresh(before), moved);
    manager->CacheMatch(Parse(before));
    EXPECT_EQ(manager->GetMatch("m"), moved);
    // An equal time of 200 with an equal number of turns is not older, so the new object takes the
    // place.
    EXPECT_NE(refresh({{"LastMoveOn", 200}, {"SerializedGameState", Inline(OneTurn)}}), moved)
        << "a record of the same move, with its chat as it is now";
    constexpr char TwoTurns[] = R"({"matchLetters": "abc", "boardState": {"wordSlots": [{"letterSlots": [0, 0]}]},
        "players": [{"playerId": 12}], "turns": [{"playerId": 12, "word": "ab", "roundNumber": 1},
        {"playerId": 12, "word": "ba", "roundNumber": 2}]})";
    // Its time, 150, is before the held 200, but it has two turns against one, and the turns win.
    EXPECT_EQ(refresh({{"LastMoveOn", 150}, {"SerializedGameState", Inline(TwoTurns)}})->TurnCount(), 2);
    // The held record now stands at 150 with two turns. This one carries no state at all, and is
    // still taken with its later time, 300.
    EXPECT_EQ(refresh({{"LastMoveOn", 300}, {"Status", "Complete"}})->LastMoveOn, 300);
}

// A long run finishes a match after another: the list keeps as many finished ones as the service lists, the latest,
// and every match under way.
TEST_F(MatchRecordTest, TheListKeepsOnlyTheLatestFinishedMatches) {
    const auto manager = std::make_shared<MatchManager>();
    const auto finished = [](const std::string& id, int finishedOn) {
        return Parse({{"UniqueId", id}, {"Status", "Complete"}, {"FinishedOn", finishedOn}});
    };
    manager->CacheMatch(Parse({{"UniqueId", "running"}}));
    constexpr int Kept = static_cast<int>(MatchManager::FinishedMatchesKept);
    // Out of order, as answers may come.
    for (int match = Kept + 9; match >= 10; --match) {
        manager->CacheMatch(finished(fmt::format("late{}", match), match));
    }
    for (int match = 0; match < 10; ++match) {
        manager->CacheMatch(finished(fmt::format("early{}", match), match));
    }
    // The one beyond the limit is the running match, which does not count towards the finished
    // ones.
    EXPECT_EQ(manager->AllMatches().size(), MatchManager::FinishedMatchesKept + 1);
    EXPECT_TRUE(manager->GetMatch("running"));
    EXPECT_TRUE(manager->GetMatch("late10"));
    EXPECT_FALSE(manager->GetMatch("early9"));

    // The limit holds for matches that come by a list too. With the list full, the newest pushes
    // out late10, the oldest finished one, and the size stays as it was.
    manager->LoadRawMatchData(
        {{"MatchData", {{"newest", Raw({{"UniqueId", "newest"}, {"Status", "Complete"}, {"FinishedOn", 1000}})}}}},
        /*cleanMissingMatches=*/false);
    EXPECT_TRUE(manager->GetMatch("newest"));
    EXPECT_FALSE(manager->GetMatch("late10"));
    EXPECT_EQ(manager->AllMatches().size(), MatchManager::FinishedMatchesKept + 1);
}

} // namespace
} // namespace glimmer::test
