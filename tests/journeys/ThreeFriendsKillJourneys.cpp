#include "common/Containers.h"
#include "common/DeploymentSettings.h"
#include "game/rules/TurnRules.h"
#include "simulation/ISimulationManager.h"
#include "simulation/SaveFiles.h"
#include "simulation/SavePayload.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "ui/game/board/GameboardController.h"
#include "ui/game/parts/GameScoreboard.h"

#include <gmock/gmock.h>

// Friends who play a duel on one backend, one of whose games dies in the middle of a turn: a turn is in their own
// records, on the backend and on the other's screen once each, or nowhere.
namespace glimmer::test {
namespace {

using backend::Fault;
using testing::ElementsAreArray;
using testing::HasSubstr;

class ThreeFriendsKilledTurn : public JourneyTest {
protected:
    ThreeFriendsKilledTurn() {
        KeepFeaturesOff();
        _bob = PlayAs("bob");
        PlayAs("ann");
        _id = ChallengePlayer(_bob);
        PlayMyTurns(_id);
    }

    /// Past the first-time matches, with the day's chest open.
    int64_t PlayAs(std::string_view device) {
        SwitchTo(device);
        SkipFirstTimeMatches();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 1}})");
        return Player().Id();
    }

    void OpenBobsTurn() {
        PlayAs("bob");
        ShowDuel(_id);
        ASSERT_TRUE(WaitForOpenTurn());
    }

    /// Taps a good word into its slot, with the game written to the device just before its first change, as a
    /// player who thought for a while finds it.
    PlayedWord PlayWordAfterAPause() {
        const PlayedWord word = FindGoodWord(_id).value();
        StageWord(word.Word);
        WriteTheDeviceAtTheNextChange();
        PlaceStagedWord(word.WordSlotIndex);
        return word;
    }

    static void WriteTheDeviceAtTheNextChange() {
        ServiceLocator::SimulationManager->ForceSave();
        ServiceLocator::SimulationManager->ForceSave(); // With nothing left to write, the next change is written.
    }

    static int Chest() { return Record().turn_progress_chest_state().current_progress(); }
    static const game::PlayerTurnState& Turn(const std::string& id) {
        return ValueAt(Record().player_turn_states(), id);
    }

    /// What the next start will find of the turn.
    game::PlayerTurnState SavedTurn() const {
        const game::SaveState save = SaveFiles::Read(_bob).value();
        const game::Player record = SavePayload(DeploymentSettings::Current().PassPhrase).Decode(save.pay_load());
        return ValueAt(record.player_turn_states(), _id);
    }

    /// The home tab's chest meter, "points/goal".
    static std::string ChestMeter() { return VisibleText(*Find("chestView")); }

    /// Bob's words as the backend gives them to Ann, and on her screen once she has played the word that shows his
    /// second. Her next word is hers to play.
    void ExpectAnnSees(const std::vector<PlayedWord>& words) {
        PlayAs("ann");
        std::vector<std::string> played;
        const game::MatchGameState state = DuelState(_id);
        for (const auto& turn : state.turns()) {
            if (turn.player_id() == _bob) {
                played.push_back(turn.word());
            }
        }
        std::vector<std::string> expected;
        int score = 0;
        for (const PlayedWord& word : words) {
            expected.push_back(word.Word);
            score += word.TurnScore;
        }
        ASSERT_THAT(played, ElementsAreArray(expected));
        ShowDuel(_id);
        ASSERT_TRUE(WaitForOpenTurn());
        PlayTurnByTaps();
        ASSERT_TRUE(WaitForOpenTurn());
        EXPECT_EQ(FindView<GameScoreboard>()->GetTheirRenderedScoreboard(), score);
        EXPECT_EQ(FindView<GameboardController>()->GetTheirTurnsRendered(), std::ssize(words));
    }

    int64_t _bob = 0;
    std::string _id;
};

// Bob's first word stays with him for his second: the game books it and keeps the board that shows it.
TEST_F(ThreeFriendsKilledTurn, AKillAfterAWordThatKeepsTheTurnKeepsTheWordTheRackAndTheChestOnce) {
    OpenBobsTurn();
    const PlayedWord first = PlayWordAfterAPause();
    const std::string rack = RackOf(_id);
    Kill();
    const game::PlayerTurnState saved = SavedTurn();
    ASSERT_TRUE(saved.round_index() == 1 || saved.is_game_state_attached()) << "the device holds nothing of the turn";

    Start();
    EXPECT_EQ(Chest(), first.TurnScore);
    EXPECT_THAT(ChestMeter(), HasSubstr(fmt::format("{}/", first.TurnScore)));
    ShowDuel(_id);
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(RackOf(_id), rack);
    EXPECT_EQ(TilesOnScreen(), rack);
    EXPECT_EQ(FindView<GameScoreboard>()->GetMyRenderedScoreboard(), first.TurnScore);
    EXPECT_EQ(VisibleText(*Find("roundLabel")), "Round 2 of 5\n");

    const PlayedWord second = PlayWordAfterAPause();
    EXPECT_EQ(Chest(), first.TurnScore + second.TurnScore);
    EXPECT_EQ(Turn(_id).round_index(), 2);
    ExpectAnnSees({first, second});
}

// The backend takes Bob's second word after his game has died, and Ann answers before he is back: his next start books
// the word, before he opens the match.
TEST_F(ThreeFriendsKilledTurn, AWordThatReachedTheBackendAsTheGameDiedIsBookedAtTheNextStart) {
    OpenBobsTurn();
    const PlayedWord first = PlayWordAfterAPause();
    ASSERT_TRUE(WaitForOpenTurn());
    const PlayedWord second = FindGoodWord(_id).value();
    const int lettersDrawn = Turn(_id).letter_index();
    StageWord(second.Word);
    InjectFault("PassTurn", Fault::Stall);
    TapWithoutAFrame(*Find("placeScoreButton", *FindView<GameboardController>()->MyWordSlots[second.WordSlotIndex]));
    ASSERT_TRUE(PumpUntil([this] { return Backend().RequestCount("PassTurn") == 2; }));
    Kill();
    ClearFaults();

    ExpectAnnSees({first, second});
    PlayTurnByTaps();

    PlayAs("bob");
    EXPECT_EQ(Chest(), first.TurnScore + second.TurnScore);
    EXPECT_THAT(ChestMeter(), HasSubstr(fmt::format("{}/", first.TurnScore + second.TurnScore)));
    EXPECT_EQ(Turn(_id).round_index(), 2);
    ShowDuel(_id);
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(Turn(_id).letter_index() - lettersDrawn, std::ssize(RackOf(_id))) << "one rack drawn for one turn";
    EXPECT_EQ(TilesOnScreen(), RackOf(_id));
    EXPECT_EQ(FindView<GameScoreboard>()->GetMyRenderedScoreboard(), first.TurnScore + second.TurnScore);
}

} // namespace
} // namespace glimmer::test
