#pragma once

#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

/// The scores of the turns on show, each with its bonus once that is earned.
struct ScoreboardTotals {
    int MyScore = 0;
    int TheirScore = 0;
    bool MyZorbick = false;
    bool TheirZorbick = false;
};

/// Both players above the board: pictures, names, scores, and what the opponent is doing.
class GameScoreboard final : public Behaviour {
public:
    void Render(const ScoreboardTotals& totals);
    /// Counts one side's score up, and leaves the other as it is.
    Task<> Animate(ScoreboardTotals totals, bool mine, float duration);

    int GetMyRenderedScoreboard() const { return _myRenderedScore; }
    int GetTheirRenderedScoreboard() const { return _theirRenderedScore; }

    Element<PlayerProfileWidget> MyProfile{this, "myProfile"};
    /// The opponent's letters fly out of it.
    Element<PlayerProfileWidget> TheirProfile{this, "theirProfile"};

private:
    void SetScore(bool mine, int score);
    void ShowBonuses(const ScoreboardTotals& totals);

    Element<TextLabel> MyScore{this, "myTotal"};
    Element<TextLabel> TheirScore{this, "theirTotal"};
    int _myRenderedScore = 0;
    int _theirRenderedScore = 0;
};

} // namespace glimmer
