/*
 * Declares the statistics screen: named layout elements, grouped as the render methods fill them,
 * and the taps that lead away from it. OnShowing is the one entry point for drawing; the render
 * methods take the statistics by reference and store none of them.
 */
#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/ScreenView.h"
#include "ui/game/board/GameLetter.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace game {
// A forward declaration is enough, because this header uses the type by reference alone.
class PlayerStatistics;
}

namespace glimmer {

/// The player's lifetime statistics, as they stand when the screen is shown.
class PlayerStatsScreenView final : public ScreenView {
public:
    void OnShowing(bool back) override;

private:
    void RenderGames(const game::PlayerStatistics& stats);
    void RenderScores(const game::PlayerStatistics& stats);
    void RenderBonusTiles(const game::PlayerStatistics& stats);
    void RenderWinStreaks(const game::PlayerStatistics& stats);
    void RenderDailyChallenge();
    void RenderDuelJourney();
    void OnEditProfile();
    void OnBackClicked() { Back(); }

    Element<PlayerProfileWidget> Badge{this, "badge"};
    Element<ResourceWidget> CollectionLevel{this, "collectionLevel"};

    // Each figure has a `value`, and each part of a bar a `fill`.
    Element<> GamesPlayed{this, "gamesPlayed"};
    Element<> GamesWon{this, "gamesWon"};
    Element<> GamesTied{this, "gamesTied"};
    Element<> GamesLost{this, "gamesLost"};
    Element<> GameWonFill{this, "gameWonFill"};
    // Filled with wins and ties together, so it has to lie beneath the won part for both to be
    // seen.
    Element<> GameTiedFill{this, "gameTiedFill"};
    Element<> GameLostFill{this, "gameLostFill"};

    Element<> HighestScore{this, "highestScore"};
    Element<> AverageScore{this, "averageScore"};
    Element<> BestTurnScore{this, "bestTurnScore"};
    // A fixed row of slots, one letter each; those that the best word does not reach are hidden.
    Elements<GameLetter> BestTurnLetters{this, "bestTurnLetters"};
    Element<> NumZorbicks{this, "numZorbicks"};
    Element<> ZorbickRate{this, "zorbickRate"};

    // The two layouts of the streak figures, chosen by whether the streak-keeping feature is
    // unlocked.
    struct WinStreaks : LayoutStates<WinStreaks> {
        static constexpr State On{"streak_on"}, Off{"streak_off"};
    };

    Switch<WinStreaks> WinStreakSwitch{this, "winStreakSwitch"};
    Element<> CurrentWinStreak{this, "currentWinStreak"};
    Element<> HighestWinStreak{this, "highestWinStreak"};
    // Hidden until there is a best streak of at least one day and the feature is unlocked.
    Element<> DailyChallengeBestStreak{this, "dailyChallenge"};
    Element<> DuelJourneyVictories{this, "duelJourney"};

    Element<> BonusTilesPlayed{this, "bonusTilesPlayed"};
    Element<> DoubleLetterPlayed{this, "doubleLetterPlayed"};
    Element<> TripleLetterPlayed{this, "tripleLetterPlayed"};
    Element<> DoubleWordPlayed{this, "doubleWordPlayed"};
    Element<> TripleWordPlayed{this, "tripleWordPlayed"};
    Element<> DoubleLetterFill{this, "doubleLetterFill"};
    Element<> TripleLetterFill{this, "tripleLetterFill"};
    Element<> DoubleWordFill{this, "doubleWordFill"};
    // Its fill counts triple letters as well as triple words.
    Element<> TripleWordFill{this, "tripleWordFill"};

    Tap _back{this, "backButton", &PlayerStatsScreenView::OnBackClicked};
    Tap _edit{this, "editButton", &PlayerStatsScreenView::OnEditProfile};
    void OnDuelJourneyStatsClicked();
    // Bound to the same element name as the victories figure, so the figure itself is what the
    // player taps.
    Tap _duelJourneyStats{this, "duelJourney", &PlayerStatsScreenView::OnDuelJourneyStatsClicked};
};

} // namespace glimmer
