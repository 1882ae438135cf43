/*
 * Plays whole turns through SubmitTurn, SubmitBotTurn, SkipTurn and EndPlayerTurns, and checks
 * both the match state that comes back and the player's record. A turn first enters the match
 * state and is then booked into the record, which feeds the statistics, the race, the chest and
 * the bonus gems; many tests hold these two steps apart or repeat the second. RecordPlayerTurn and
 * SubmitBotTurn change the state they are given, while the other calls return a new one that the
 * test must keep. The match has to be accepted by command before turns are played, which the
 * fixture does.
 */
#include "Boards.h"
#include "base/ServiceLocator.h"
#include "commands/match/TurnCommands.h"
#include "events/ModelEventBus.h"
#include "game/TurnTexts.h"
#include "game/racemode/RaceModeManager.h"
#include "game/racemode/RaceModeTestContent.h"
#include "game/rules/Scoring.h"
#include "game/rules/TurnRules.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

namespace glimmer::test {
namespace {

class TurnRulesTest : public CommandTest {
protected:
    // _state is declared further down but is initialised before this body runs, so the accept
    // command can read the match's id, board and letters from it.
    TurnRulesTest() {
        Run(MatchPlayerTurnAcceptCommand::Create({.MatchId = _state.match_id(),
                                                  .BoardEtid = _state.board_etid(),
                                                  .MatchLetters = _state.match_letters(),
                                                  .IsClassicMatch = true}));
    }

    // Each turn is worth 10 whatever the word or its squares, since the score is handed in and not
    // worked out here. That keeps the sums in the tests simple: three turns make 30, and what lies
    // above that is the bonus.
    void Play(int slot, const char* word) { _state = SubmitTurn(_state, {slot, 10, word}).Result(); }
    int MyScore() const { return RequireMyPlayer(_state).score(); }

    // Three slots of 3, 4 and 5 squares. "hop", "frog" and "grüne" or "reeds" fill slots 0, 1 and
    // 2 exactly, and a shorter word leaves a square open.
    game::MatchGameState _state = DuelOn("d.. .t.D .....", PlayerId);
};

TEST_F(TurnRulesTest, FillingEverySlotEarnsTheBonusOnTopOfTheTurns) {
    // The slots are filled out of order, so the bonus must depend on all of them being full and
    // not on which comes last.
    Play(2, "grüne");
    Play(0, "hop");
    EXPECT_EQ(MyScore(), 20);
    // "für" has three letters but four bytes in UTF-8. Slot 1 has four squares, so a count of
    // bytes would take it for a full slot and promise the bonus.
    EXPECT_EQ(GetZorbickBonusForWord(_state, PlayerId, {1, 10, "für"}), 0);

    Play(1, "frog");
    EXPECT_EQ(MyScore(), 30 + GetZorbickBonusAmount(_state));
    // The bonus goes to the player's score and not to the turn, which keeps its own 10.
    EXPECT_EQ(LastPlayerTurn(_state)->score(), 10);
    EXPECT_EQ(LastPlayerTurn(_state)->round_number(), 3);
    EXPECT_TRUE(DidZorbick(_state, PlayerId));
    EXPECT_EQ(GetWinningPlayer(_state), PlayerId);
}

TEST_F(TurnRulesTest, AShortWordASkipOrALockedFeatureRulesTheBonusOut) {
    // A copy from before any turn, so that the skip and the locked feature are each tried on a
    // match in which the bonus is still possible.
    const auto start = _state;
    // Three letters in the slot of four squares. One open square is enough to lose the bonus, and
    // only for the player who left it open.
    RecordPlayerTurn(_state, {1, 10, "hop"});
    EXPECT_FALSE(IsZorbickPossible(_state, PlayerId));
    EXPECT_TRUE(IsZorbickPossible(_state, OpponentId));

    _state = SkipTurn(start).Result();
    EXPECT_FALSE(IsZorbickPossible(_state, PlayerId));
    // A skip is stored as a turn too, with NoWordSlot in place of a slot, so code that walks the
    // turns must expect an index that names no slot of the board.
    EXPECT_EQ(LastTurn(_state)->word_slot_index(), NoWordSlot);
    EXPECT_EQ(RequireMyPlayer(_state).letter_index(), 0);
    // 0 stands for no winner: neither side has a point after the skip.
    EXPECT_EQ(GetWinningPlayer(_state), 0);

    UseContent(
        {R"({"entityTemplateId": "e_feature_zorbick_bonus", "components": {"feature": {"requirements": {"unlock": [
        {"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 9}]}}}})"});
    // No turn in this state rules the bonus out, so the refusal can come only from the feature,
    // which now asks for 9 completed games.
    EXPECT_FALSE(IsZorbickPossible(start, PlayerId));
}

TEST_F(TurnRulesTest, ATurnIsBookedOnceWithTheModifiersUnderItsLetters) {
    // The booster lies on the first square of slot 1, which is plain on the board, so it adds a
    // square to count and hides none.
    AddBooster(*_state.mutable_players(0), 1, 0, SlotModifier::TripleLetter);
    Play(1, "hop");
    // Play has booked the turn already. Ending the turns again must find nothing left to book, or
    // the counts below would double.
    _state = EndPlayerTurns(_state).Result();

    EXPECT_EQ(Record().turns_completed(), 1);
    // "hop" covers the booster and the board's t, which makes 2. The D on the fourth square lies
    // past the end of the word and is not counted.
    EXPECT_EQ(Record().player_stats().triple_letter_played(), 2);
    EXPECT_EQ(Record().player_stats().double_word_played(), 0);
    EXPECT_EQ(RequireMyPlayer(_state).letter_index(), 14);
}

// A running race counts a booked turn in the turn's own batch, by a command: what redraws on the batch's events sees
// the race with the turn, and a copy of the player that runs the same commands runs the same race.
TEST_F(TurnRulesTest, ABookedTurnRaisesTheRunningRaceInItsOwnBatch) {
    // The order matters: the content has to be in use before the manager is made, and the round
    // must be started before the turn, or there is no race for the turn to count in.
    UseContent({RaceModeContent()});
    ServiceLocator::RaceMode.Emplace();
    Run(RaceModeManager::StartRoundCommand());
    Record().mutable_race_mode_state()->add_bot_ids(2);
    Record().mutable_race_mode_state()->add_bot_ids(7);
    Object watcher;
    // Overwritten at each processed command, so it ends with the race score as a listener reads it
    // at the last of these events. A score raised after the events had gone out would leave an old
    // value here.
    int seen = 0;
    Player().Events().Subscribe<game::CommandProcessedModelEvent>(&watcher,
                                                                  [&] { seen = Record().race_mode_state().score(); });
    Play(1, "hop");
    _state = EndPlayerTurns(_state).Result();
    // The race gets the turn's 10 points once, though EndPlayerTurns runs after the turn was
    // booked.
    EXPECT_EQ(Record().race_mode_state().score(), 10);
    EXPECT_EQ(seen, 10) << "by the last of the batch's events";
}

TEST_F(TurnRulesTest, ARefusedTurnEndBooksNothingAndAResolvedMatchKeepsItsLetterIndex) {
    // With logTurnEnd off the turn is in the match state but not in the record, so the booking can
    // be tried by itself below.
    _state = SubmitTurn(_state, {1, 10, "hop"}, /*logTurnEnd=*/false).Result();
    const int lettersDealt = RequireMyPlayer(_state).letter_index();

    // The letters are removed from a copy, so _state keeps its own for the second half of the
    // test.
    auto lettersless = _state;
    lettersless.clear_match_letters();
    lettersless = EndPlayerTurns(lettersless).Result();
    // Without letters the booking is refused as a whole: the simulation panics, no turn is counted
    // and the letter index stays where the submit had left it.
    EXPECT_TRUE(Simulation().IsPanicked());
    EXPECT_TRUE(TookError("null match letters"));
    EXPECT_EQ(Record().turns_completed(), 0);
    EXPECT_EQ(RequireMyPlayer(lettersless).letter_index(), lettersDealt);

    auto resolved = _state;
    resolved.mutable_players(0)->set_letter_index(21);
    // Without its entry among the record's turn states the match counts as resolved. Submitting a
    // turn then has to leave the index at the 21 set by hand.
    Record().mutable_player_turn_states()->erase(resolved.match_id());
    resolved = SubmitTurn(resolved, {0, 10, "frog"}, /*logTurnEnd=*/false).Result();
    EXPECT_EQ(RequireMyPlayer(resolved).letter_index(), 21);
}

TEST_F(TurnRulesTest, EachKindOfSquareUnderTheWordIsCountedAsItself) {
    // The words cover one d, two t, three D and four T. As the four counts differ, a square
    // counted under the wrong kind shows up in the checks.
    _state = DuelOn("dtt DDD. TTTT.", PlayerId);
    Play(0, "hop");
    Play(1, "frog");
    Play(2, "reeds");

    const game::PlayerStatistics& stats = Record().player_stats();
    EXPECT_EQ(stats.double_letter_played(), 1);
    EXPECT_EQ(stats.triple_letter_played(), 2);
    EXPECT_EQ(stats.double_word_played(), 3);
    EXPECT_EQ(stats.triple_word_played(), 4);
}

TEST_F(TurnRulesTest, TheBonusFillsTheTurnChestWithTheLastTurn) {
    const int bonus = GetZorbickBonusAmount(_state);
    // With a bonus of 0 the goal would be 30, which the turns reach by themselves, and the test
    // would prove nothing about the bonus.
    ASSERT_GT(bonus, 0);
    // The grant is made in KnownETs::Coins, which is why the balance is read with GetCoins
    // although the names here speak of gems.
    const game::Grant gems = MakeGrant(game::ResourceGrant, KnownETs::Coins, 5);
    // In the formatted entity a doubled brace stands for a literal one, and the two single pairs
    // take the goal and the grant.
    UseContent({R"({"entityTemplateId": "e_feature_turns_progress_chest", "components": {"feature": {
                    "requirements": {"unlock": []}}}})",
                fmt::format(R"({{"entityTemplateId": "e_turn_progress_chest_default", "components": {{
                    "turnProgressChest": {{"tuning": [{{"goal": {}, "grants": [{}]}}]}}}}}})",
                            30 + bonus, ToProtoJson(gems))});
    const int gemsBefore = Player().GetCoins(Now());
    // Reads the record anew at each call and returns a copy, so a check after a turn sees that
    // turn.
    const auto chest = [] { return Record().turn_progress_chest_state(); };

    Play(2, "grüne");
    Play(0, "hop");
    EXPECT_EQ(chest().current_progress(), 20);
    Play(1, "frog");
    // The last turn adds 10 and the bonus in one go, from 20 to exactly the goal, and the reward
    // is paid with it.
    EXPECT_EQ(chest().current_progress(), 30 + bonus);
    EXPECT_EQ(Lines(chest().current_rewards()), Lines(std::vector{gems}));
    EXPECT_EQ(Player().GetCoins(Now()), gemsBefore + 5);
}

// On a day of the raised bonus, the turn that fills the last slot books the gems of the look that shows them with it,
// and a second booking of the same turn, as a start after a kill makes, pays nothing.
TEST_F(TurnRulesTest, TheTurnThatFillsTheBoardOnABonusDayBooksItsGemsOnce) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_doriz_bonus_event", "components": {"feature": {"requirements": null}}})"});
    // Identifies the subscription to an event that is declared outside the test. The handler
    // writes to raised.
    const auto listener = std::make_shared<Object>();
    std::vector<std::pair<std::string, int>> raised;
    ZorbickBonusGemsBooked.Subscribe(listener.get(),
                                     [&raised](const std::string& id, int gems) { raised.emplace_back(id, gems); });
    struct Row {
        DateTime At;
        int Variant;
        int Gems;
    };
    // 4 January 2030 is a Friday, and the 2nd a Wednesday.
    const DateTime friday = DateTime::Utc(2030, 1, 4, 18, 0);
    // Only a bonus day together with variant 2 pays. The second row changes just the variant and
    // the third just the day, so each condition is shown to be needed.
    for (int match = 0; const auto [at, variant, gems] :
                        {Row{friday, 2, 5}, Row{friday, 1, 0}, Row{DateTime::Utc(2030, 1, 2, 18, 0), 2, 0}}) {
        const std::string id = fmt::format("duel {}", ++match);
        const std::string row = fmt::format("row {}, variant {}", match, variant);
        _state = DuelOn("d.. .t.D .....", PlayerId);
        // Each row is a match of its own, "duel 1" to "duel 3". With one shared id, the turns
        // booked for an earlier row could pass for those of the next.
        _state.set_match_id(id);
        Run(MatchPlayerTurnAcceptCommand::Create({.MatchId = id,
                                                  .BoardEtid = _state.board_etid(),
                                                  .MatchLetters = _state.match_letters(),
                                                  .IsClassicMatch = true}));
        SetVariant("doriz_bonus_event", variant);
        // The last row lies before the others, so the span is negative there and sets the clock
        // back by two days.
        PassTime(Seconds((at - Now()).TotalSeconds()));
        Play(2, "grüne");
        Play(0, "hop");
        // Read after the first two turns, so the difference is what the last turn alone pays.
        const int before = Player().GetCoins(Now());
        Play(1, "frog");
        EXPECT_EQ(Player().GetCoins(Now()), before + gems) << row;
        // The second booking of the same turns. Neither the balance nor the list of raised events
        // may grow by it.
        _state = EndPlayerTurns(_state).Result();
        EXPECT_EQ(Player().GetCoins(Now()), before + gems) << row << ": paid once";
        EXPECT_EQ(raised, (gems > 0 ? std::vector{std::pair{id, gems}} : decltype(raised){})) << row;
        // Emptied for the next row, whose check compares the whole list with one entry or none.
        raised.clear();
    }
}

// A turn whose booking waits past the day it was played on, as one does behind a kill or a refusal, books the bonus
// and the gems that it earned on its own day, which its score holds, not those of the day of its booking.
TEST_F(TurnRulesTest, ATurnBookedTheDayAfterItFilledTheBoardBooksTheBonusOfItsOwnDay) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_doriz_bonus_event", "components": {"feature": {"requirements": null}}})",
         R"({"entityTemplateId": "e_feature_turns_progress_chest", "components": {"feature": {
             "requirements": {"unlock": []}}}})",
         R"({"entityTemplateId": "e_turn_progress_chest_default", "components": {
             "turnProgressChest": {"tuning": [{"goal": 10000}]}}})"});
    // The goal of 10000 set above is out of reach, so no chest reward mixes with the gems counted
    // at the end.
    SetVariant("doriz_bonus_event", 2);
    // 4 January 2030 is a Friday; 16:00 UTC on the Saturday is no bonus day on either coast.
    PassTime(Seconds((DateTime::Utc(2030, 1, 4, 18, 0) - Now()).TotalSeconds()));
    Play(2, "grüne");
    Play(0, "hop");
    // The turn that fills the board is played on the Friday but not yet booked; the two before it
    // were booked by Play.
    _state = SubmitTurn(_state, {1, 10, "frog"}, /*logTurnEnd=*/false).Result();
    ASSERT_EQ(EarnedZorbickBonus(_state, PlayerId), 300);
    // Taken while the last turn is still unbooked, so the 5 gems have yet to come.
    const int gems = Player().GetCoins(Now());

    PassTime(22h);
    // Makes sure that the day's amount has changed. If it were still 300, booking by the wrong day
    // would give the same result and go unnoticed.
    ASSERT_NE(GetZorbickBonusAmount(_state), 300);
    _state = EndPlayerTurns(_state).Result();
    // The Saturday's chest holds this turn's 10 and its bonus, but not the 20 of the two turns
    // booked on the Friday.
    EXPECT_EQ(Record().turn_progress_chest_state().current_progress(), 10 + 300)
        << "the chest of the turn's booking day";
    EXPECT_EQ(Player().GetCoins(Now()), gems + 5);
    EXPECT_EQ(EarnedZorbickBonus(_state, OpponentId), 0);
}

TEST_F(TurnRulesTest, BotsEarnTheBonusTooAndBookNothing) {
    SubmitBotTurn(_state, {0, 5, "hop"});
    SubmitBotTurn(_state, {1, 5, "frog"});
    SubmitBotTurn(_state, {2, 5, "reeds"});
    // There is no turn of the player's own to book, so the record must stay as it was, although
    // the match holds three turns.
    _state = EndPlayerTurns(_state).Result();

    EXPECT_EQ(RequireOpponentPlayer(_state).score(), 15 + GetZorbickBonusAmount(_state));
    // Seven letters for each of the three turns.
    EXPECT_EQ(RequireOpponentPlayer(_state).letter_index(), 21);
    EXPECT_EQ(Record().turns_completed(), 0);
    EXPECT_EQ(LastPlayerTurn(_state), nullptr);
}

TEST_F(TurnRulesTest, APushTellsOfTheFirstNewTurnAndOfTheEndOnlyWhenThatTurnEndsTheMatch) {
    // They begin, and then the pairs go: me me, them them, me. The third slot's turns end the match.
    SubmitBotTurn(_state, {0, 4, "hop"});
    const auto beforeMyPair = _state;
    // Each turn in this match has a different score, so the score in a summary tells which turn it
    // was made from. The copies taken between the turns stand for the states a push compares.
    RecordPlayerTurn(_state, {0, 7, "hop"});
    RecordPlayerTurn(_state, {1, 9, "frog"});
    const auto afterMyPair = _state;
    SubmitBotTurn(_state, {1, 5, "frog"});
    SubmitBotTurn(_state, {2, 6, "grüne"});
    const auto beforeMyLast = _state;
    RecordPlayerTurn(_state, {2, 11, "grüne"});
    ASSERT_TRUE(IsMatchComplete(_state));

    // The first argument is the state last told of and the second the newest. The summary is of my
    // first turn that the second has and the first lacks.
    const auto push = [](const game::MatchGameState& sent, const game::MatchGameState& latest) {
        const TurnSummary turn = GetPnDataForTurn(sent, latest);
        return std::pair{turn.TurnScore, turn.IsMatchComplete};
    };
    EXPECT_EQ(push(beforeMyPair, afterMyPair), std::pair(7, false));
    // This turn also fills my last slot, yet the summary gives its own 11 without the bonus.
    EXPECT_EQ(push(beforeMyLast, _state), std::pair(11, true));
    EXPECT_EQ(push(afterMyPair, _state), std::pair(11, true)) << "the rival's turns between are not mine";
    EXPECT_EQ(push(beforeMyPair, _state), std::pair(7, false)) << "the first of three new turns did not end it";
    // With nothing new the summary is empty: score 0 and not the end of the match.
    EXPECT_EQ(push(_state, _state), std::pair(0, false));
}

TEST_F(TurnRulesTest, AMalformedStateIsRecognisedAndThrows) {
    // A skip names no slot of the board and is still well formed; the stray -4 below is not.
    EXPECT_TRUE(IsWellFormed(SkipTurn(_state).Result()));
    // The board has slots 0 to 2, so 3 is the first index out of range.
    EXPECT_THROW(RecordPlayerTurn(_state, {3, 10, "hop"}), std::out_of_range);

    auto strayTurn = _state;
    SubmitBotTurn(strayTurn, {0, 5, "hop"});
    strayTurn.mutable_turns(0)->set_word_slot_index(-4);
    EXPECT_FALSE(IsWellFormed(strayTurn));
    EXPECT_THROW(IsZorbickPossible(strayTurn, OpponentId), std::out_of_range);

    // Slot 0 has squares 0 to 2, so this booster lies one past its end. Asking for the slot's
    // modifiers throws instead of dropping it.
    AddBooster(*_state.mutable_players(1), 0, 3, SlotModifier::TripleWord);
    EXPECT_FALSE(IsWellFormed(_state));
    EXPECT_THROW(GetUsedSlotModifiers(_state, 0, _state.players(1)), std::out_of_range);

    _state.mutable_players()->RemoveLast();
    // Naming a winner needs both players; with one left it throws and does not hand that one the
    // win.
    EXPECT_THROW(GetWinningPlayer(_state), std::out_of_range);
}

} // namespace
} // namespace glimmer::test
