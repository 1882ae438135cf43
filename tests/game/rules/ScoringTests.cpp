/*
 * Checks GetWordScore, GetPointsForLetter and GetZorbickBonusAmount against numbers worked out by
 * hand. The word and letter tests pass in the fixture's own tuning, while the bonus test puts its
 * board into the content and moves the clock. DuelOn turns a string of squares into a match state,
 * which a test may then alter with boosters, a locale or a flag before it scores.
 */
#include "Boards.h"
#include "common/ProtoJson.h"
#include "game/rules/Scoring.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

class ScoringTest : public PlayerTest {
protected:
    // Plays the word on slot 0, so a state needs just one slot. With forPlayer false the same
    // state is scored without the player's boosters.
    int Score(const game::MatchGameState& state, std::string_view word, int round = 1, bool forPlayer = true) const {
        return GetWordScore(state, _board, _letters, word, round, 0, forPlayer);
    }

    // The multipliers 1.5 and 2.5 make halves out of odd letter points, which the rounding rows
    // depend on. Round 8 has no entry, and a later test relies on that.
    const game::ZorbickBoardComponent _board =
        ParseProtoJson<game::ZorbickBoardComponent>(R"({"turnLetterMultiplier": {"1": 1, "2": 1.5, "3": 2.5}})");
    const game::ZorbickLettersComponent _letters = ParseProtoJson<game::ZorbickLettersComponent>(
        R"({"locales": {"en-US": {"letterPoints": {"a": 1, "b": 3, "k": 5, "q": 10, "ü": 4}}}})");
};

TEST_F(ScoringTest, MatchesATableWorkedOutByHand) {
    struct Row {
        const char* Slot;
        const char* Word;
        int Round;
        int Expected;
    };
    // In a slot, d and t multiply the letter by 2 and 3, and D and T the whole word. Word squares
    // multiply together: ".tDT" under "abkq" gives 1 + 3*3 + 5 + 10 = 25, times 2*3 = 150.
    const Row rows[] = {
        {"...", "abk", 1, 1 + 3 + 5},
        {"..d", "aaa", 1, 1 + 1 + 2},
        {"t..", "qab", 1, 30 + 1 + 3},
        {"..D", "aaa", 1, 3 * 2},
        {"d.....T", "kabbaqa", 1, (10 + 1 + 3 + 3 + 1 + 10 + 1) * 3},
        {".tDT", "abkq", 1, (1 + 9 + 5 + 10) * 6},
        {"DD.", "bbb", 1, 9 * 4},
        {"d..D.", "bab", 1, 6 + 1 + 3},      // Stops short of the double word.
        {"..D", "aaaq", 1, 13 * 2},          // Runs past the end.
        {"..t", "üüb", 1, 4 + 4 + 9},        // Positions count letters, not bytes.
        {"d..", "*zñ", 1, 2 + 1 + 1},        // Unlisted letters are worth 1.
        {"....", "abkq", 2, 2 + 4 + 8 + 15}, // 1.5, 4.5 and 7.5 go to the even side.
        {"....", "abkq", 3, 2 + 8 + 12 + 25},
        {"t.D", "bka", 2, (12 + 8 + 2) * 2}, // Each letter is rounded before it is multiplied.
        {"..T", "", 1, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Score(DuelOn(row.Slot, PlayerId), row.Word, row.Round), row.Expected)
            << row.Word << " on " << row.Slot << " in round " << row.Round;
    }
}

TEST_F(ScoringTest, OnlyTheVeryFirstMatchIgnoresTheRound) {
    auto state = DuelOn("...", PlayerId);
    state.set_is_ftue_match(true);
    EXPECT_EQ(Score(state, "qqq", 3), 30);
    state.set_ftue_match_index(1);
    // With index 1 the round counts again: each q is 10 * 2.5 = 25, so three make 75.
    EXPECT_EQ(Score(state, "qqq", 3), 75);
}

TEST_F(ScoringTest, BoostersServeOnlyTheirOwnerAndTheLastOneWins) {
    auto state = DuelOn("d..", PlayerId);
    AddBooster(*state.mutable_players(0), 0, 0, SlotModifier::DoubleWord);
    AddBooster(*state.mutable_players(0), 0, 0, SlotModifier::TripleLetter);
    AddBooster(*state.mutable_players(1), 0, 1, SlotModifier::TripleWord);

    // The later booster replaces both the earlier one and the board's d: 10*3 + 1 + 1 = 32.
    // Without boosters the d counts, 10*2 + 1 + 1 = 22, and the rival's triple word touches
    // neither sum.
    EXPECT_EQ(Score(state, "qaa"), 32);
    EXPECT_EQ(Score(state, "qaa", 1, /*forPlayer=*/false), 22);
    // The points come back before the modifier is applied: k in round 2 is 7.5, rounded to 8, with
    // the triple letter reported beside it.
    EXPECT_EQ(GetPointsForLetter(&state, "", _board, _letters, "k", 0, 2, 0, true),
              (LetterScore{8, SlotModifier::TripleLetter}));
    EXPECT_EQ(GetPointsForLetter(nullptr, "", _board, _letters, "k", 0, 1, NoWordSlot, true), LetterScore{5});
}

TEST_F(ScoringTest, MissingTuningScoresNothing) {
    auto state = DuelOn("...", PlayerId);
    EXPECT_EQ(Score(state, "abk", 8), 0);
    EXPECT_TRUE(TookError("no multiplier for round 8"));
    state.set_locale("fr");
    EXPECT_EQ(Score(state, "abk"), 0);
    EXPECT_TRUE(TookError("missing locale fr"));
}

TEST_F(ScoringTest, TheBonusIsRaisedOnFridaysAndSundaysOfEitherCoast) {
    UseContent(
        {R"({"entityTemplateId": "e_feature_doriz_bonus_event", "components": {"feature": {"requirements": null}}})",
         R"({"entityTemplateId": "e_zorbick_board_default",
                    "components": {"zorbickBoard": {"zorbickBonus": 100, "zorbickBonusTotalScoreEvent": 500}}})"});
    auto state = DuelOn("...", PlayerId);
    auto eventState = state;
    eventState.set_total_score_event_id(1);

    // 4 January 2030 is a Friday.
    const std::array<int, 3> rows[] = {{4, 4, 100}, {4, 5, 300}, {5, 7, 300}, {5, 8, 100},
                                       {6, 4, 100}, {6, 5, 300}, {7, 7, 300}, {7, 8, 100}};
    // Hours are UTC. A bonus day starts at midnight in the east (05:00) and ends at midnight in
    // the west (08:00 the next day), so the rows sit half an hour to either side of those edges.
    for (const auto [day, hour, bonus] : rows) {
        PassTime(Seconds((DateTime::Utc(2030, 1, day, hour, 30) - Now()).TotalSeconds()));
        EXPECT_EQ(GetZorbickBonusAmount(state), bonus) << day << " at " << hour;
        // A match of a total score event has its own amount, on bonus days and others alike.
        EXPECT_EQ(GetZorbickBonusAmount(eventState), 500);
    }
}

} // namespace
} // namespace glimmer::test
