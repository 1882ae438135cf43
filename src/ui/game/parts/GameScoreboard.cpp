/*
 * Shows the two sides' scores and bonus marks, either at once through Render or by counting one
 * side up through Animate. Both go through SetScore, which keeps the rendered number in step with
 * the label, so the next count starts from what is on screen.
 */
#include "ui/game/parts/GameScoreboard.h"

#include "common/Culture.h"
#include "common/ExactMath.h"
#include "engine/animation/Tween.h"

namespace glimmer {

GLIMMER_SCRIPT(GameScoreboard);

void GameScoreboard::Render(const ScoreboardTotals& totals) {
    // A count still running would go on calling SetScore and overwrite the totals set below.
    Tweens::Kill(*this);
    SetScore(/*mine=*/true, totals.MyScore);
    SetScore(/*mine=*/false, totals.TheirScore);
    ShowBonuses(totals);
}

Task<> GameScoreboard::Animate(ScoreboardTotals totals, bool mine, float duration) {
    const auto from = static_cast<float>(mine ? _myRenderedScore : _theirRenderedScore);
    const auto to = static_cast<float>(mine ? totals.MyScore : totals.TheirScore);
    return Tweens::Value(*this, from, to, duration, [this, mine](float score) { SetScore(mine, RoundToInt(score)); })
        .SetEase(Ease::InSine)
        .OnComplete([this, totals, mine] {
            // The bonuses wait for the count to end, so a mark does not appear ahead of its score.
            ShowBonuses(totals);
            Tweens::PunchScale(mine ? MyScore : TheirScore, /*punch=*/0.25f, /*duration=*/0.3f, /*vibrato=*/1);
        })
        .Finished();
}

void GameScoreboard::SetScore(bool mine, int score) {
    (mine ? _myRenderedScore : _theirRenderedScore) = score;
    (mine ? MyScore : TheirScore)->SetText(FormatGrouped(score));
}

void GameScoreboard::ShowBonuses(const ScoreboardTotals& totals) {
    Set("myZorbick", totals.MyZorbick);
    Set("theirZorbick", totals.TheirZorbick);
}

} // namespace glimmer
