#include "base/GameTime.h"
#include "game/lobby/LobbyMatches.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

class LobbyMatchesTest : public PlayerTest {
protected:
    /// A duel that the player began against another, with so many turns played, the last so many seconds ago.
    static Match Duel(std::string_view status, int turns, int64_t lastMoveSecondsAgo) {
        Match match;
        match.UniqueId = fmt::format("{}-{}-{}", status, turns, lastMoveSecondsAgo);
        match.Status = std::string(status);
        match.CreatedBy = Player().Id();
        match.ActivePlayer = Player().Id() + 1;
        match.LastMoveOn = static_cast<int64_t>(ToUnixTime(GameTime::Now())) - lastMoveSecondsAgo;
        game::MatchGameState state;
        for (int turn = 0; turn < turns; ++turn) {
            state.add_turns();
        }
        match.DeserializedGameState = state;
        return match;
    }
};

// A finished match stays among the player's turns for a day after its last move, unless its result was collected; one
// that ended before both had moved is not listed at all.
TEST_F(LobbyMatchesTest, AFinishedMatchIsThePlayersTurnForADayAfterItsLastMove) {
    struct Case {
        std::string_view Status;
        int Turns;
        int64_t SecondsAgo;
        bool IsShown;
        bool IsPlayerTurn;
        bool IsComplete;
    };
    for (const Case& each : {
             Case{Match::MatchStatus_Complete, 1, 10, false, true, false},
             Case{Match::MatchStatus_Complete, 2, 86400, true, true, false},
             Case{Match::MatchStatus_Complete, 2, 86401, true, false, true},
             Case{Match::MatchStatus_InProgress, 3, 90000, true, false, false},
             Case{Match::MatchStatus_Init, 0, 10, true, true, false},
         }) {
        const Match match = Duel(each.Status, each.Turns, each.SecondsAgo);
        SCOPED_TRACE(match.UniqueId);
        EXPECT_EQ(LobbyMatches::ShouldShow(match), each.IsShown);
        EXPECT_EQ(LobbyMatches::IsPlayerTurn(match), each.IsPlayerTurn);
        EXPECT_EQ(LobbyMatches::IsComplete(match), each.IsComplete);
    }
    const Match collected = Duel(Match::MatchStatus_Complete, 2, 10);
    Record().add_resolved_matches(collected.UniqueId);
    EXPECT_TRUE(LobbyMatches::IsComplete(collected)) << "its result collected";
    EXPECT_FALSE(LobbyMatches::IsPlayerTurn(collected));
}

// Ordinary matches come before first-time ones, accepted ones before challenges, and then the latest move first.
TEST_F(LobbyMatchesTest, MatchesAreOrderedByLessonThenAcceptanceThenLatestMove) {
    Match older = Duel(Match::MatchStatus_InProgress, 2, 500);
    Match newer = Duel(Match::MatchStatus_InProgress, 2, 100);
    Match challenge = Duel(Match::MatchStatus_InProgress, 2, 10);
    Match lesson = Duel(Match::MatchStatus_InProgress, 2, 1);
    lesson.DeserializedGameState->set_is_ftue_match(true);
    for (const Match* accepted : {&older, &newer, &lesson}) {
        (*Record().mutable_player_turn_states())[accepted->UniqueId];
    }
    std::vector<const Match*> sorted{&lesson, &challenge, &older, &newer};
    std::ranges::sort(sorted, [](const Match* x, const Match* y) { return LobbyMatches::CompareMatches(*x, *y) < 0; });
    EXPECT_EQ(sorted, (std::vector<const Match*>{&newer, &older, &challenge, &lesson}));
}

} // namespace
} // namespace glimmer::test
