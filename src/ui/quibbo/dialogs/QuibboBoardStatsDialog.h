#pragma once

#include "schema/solo_state.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/quibbo/dialogs/QuibboDialogParts.h"

namespace glimmer {

/// One bar of the graph: how many words took that many guesses.
class QuibboBoardStatsGraphItem final : public Behaviour {
public:
    /// The last item also stands for all higher numbers.
    void Setup(int guessIndex, int guessCount, int guessMaxCount, bool lastItem);
};

struct QuibboBoardStatsParams {
    int gameBoardEtid = 0;
    std::optional<QuibboActiveBoardWord> activeWord;
};

/// The answer that was just found, and the player's record on its board.
class QuibboBoardStatsDialog final : public Dialog<QuibboBoardStatsParams> {
public:
    static Task<> Display(int gameBoardEtid, std::optional<QuibboActiveBoardWord> activeWord);

private:
    void Show() override;
    void ShowWord();
    void ShowFigures(const game::QuibboBoardStats& stats);
    void ShowGraph(const game::QuibboBoardStats& stats);
    Task<> ShowCountdown();
    Task<> OnShareClicked();

    Element<> WordCompleteContainer{this, "correctWordTiles"};
    Elements<QuibboGameBoardTile> CorrectWordTiles{this, "correctWordTiles"};
    Element<> TimeStatItem{this, "time"};
    Element<> TimeBest{this, "timeBest"};
    Element<> Played{this, "played"};
    Element<> WinPerc{this, "winPerc"};
    Element<> Streak{this, "streak"};
    Element<> StreakBest{this, "streakBest"};
    Elements<QuibboBoardStatsGraphItem> BarItems{this, "barItems"};
    Element<QuibboCountdown> TimerContainer{this, "timerContainer"};
    Element<> ShareButton{this, "shareButton"};
    Tap _share{this, "shareButton", &QuibboBoardStatsDialog::OnShareClicked};
    Tap _home{this, "homeButton", &QuibboBoardStatsDialog::Close};
};

} // namespace glimmer
