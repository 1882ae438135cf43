#include "base/GameTime.h"
#include "content/KnownETs.h"
#include "game/rules/MatchState.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"

namespace glimmer::test {
namespace {

/// Fridays and Sundays raise the bonus for filling every slot, and under the gems look pay gems with it.
class BonusDayJourney : public JourneyTest {
protected:
    BonusDayJourney() {
        KeepFeaturesOff();
        SetVariant("doriz_bonus_event", 2);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    ~BonusDayJourney() override { GameScreenView::ValidateWords = true; }

    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    struct Filled {
        std::string Id;
        /// While the bonus's banner shows.
        int GemsPaid = 0;
    };

    /// Fills every slot of a new duel to its length.
    static Filled FillEverySlot() {
        Filled filled{.Id = ShowNewBotDuel()};
        if (IsShowing("WinStreakLadderDialog/continueButton")) {
            TapOn("WinStreakLadderDialog/continueButton"); // the streak of the first duel's win
        }
        for (int slot = 0; slot < 5 && WaitForOpenTurn(); ++slot) {
            for (int tile = 0; tile < GameScreen().WordSlotLength(slot); ++tile) {
                TapOn(*GameScreen().GameLetters().at(tile));
                if (IsShowing("GameScreenView/jokerOverlay/panel/face/keys/e")) {
                    TapOn("GameScreenView/jokerOverlay/panel/face/keys/e"); // a joker plays as any letter
                }
            }
            PlaceStagedWord(slot);
        }
        // The turn's own rewards are in by then.
        WaitFor("zorbickBanner");
        const int before = Gems();
        EXPECT_TRUE(RunUntil([] { return !IsShowing("zorbickBanner"); }, 10s));
        filled.GemsPaid = Gems() - before;
        RunFor(1.5s); // the counter counts up
        return filled;
    }

    /// The points of my score that no turn scored.
    static int BonusOf(const std::string& id) {
        const game::MatchGameState state = DuelState(id);
        int turns = 0;
        for (const game::MatchGameStateTurn& turn : state.turns()) {
            turns += turn.player_id() == Player().Id() ? turn.score() : 0;
        }
        return RequireMyPlayer(state).score() - turns;
    }
};

TEST_F(BonusDayJourney, AFilledBoardEarnsThreeHundredAndFiveGemsOnAFridayAndTheBoardsOwnBonusOnAWednesday) {
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    Start();
    struct Day {
        Seconds Later;
        const char* Style;
        int Bonus;
        int Gems;
    };
    // The sandbox opens on a Wednesday; two days on it is Friday on both coasts.
    for (const auto& [later, style, bonus, gems] : {Day{0s, "default", 100, 0}, Day{48h, "golden_gems", 300, 5}}) {
        PassTime(later);
        const auto [id, paid] = FillEverySlot();
        EXPECT_EQ(Find("GameScreenView/board")->Get<std::string>("meterStyle"), style);
        EXPECT_EQ(BonusOf(id), bonus) << style;
        EXPECT_EQ(paid, gems) << style;
        EXPECT_NE(VisibleText(*Find("GameScreenView/coinWidget")).find(std::to_string(Gems())), std::string::npos)
            << "the counter shows the gems held: " << Gems() << " vs "
            << VisibleText(*Find("GameScreenView/coinWidget")) << style;
        EXPECT_FALSE(WaitForOpenTurn()) << "the duel ends";
    }
}

} // namespace
} // namespace glimmer::test
