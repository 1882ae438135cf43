#pragma once

#include "engine/ui/StateSwitch.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"
#include "ui/quibbo/dialogs/QuibboDialogParts.h"

namespace glimmer {

/// Tells the answer of a word that was not found. It answers whether the player wants another.
class QuibboGameOverDialog final : public Dialog<QuibboActiveBoardWord, bool> {
public:
    static Task<bool> Display(QuibboActiveBoardWord activeWord);

    void OnEscapePressed() override { OnContinueClicked(); }

private:
    void Show() override;
    void OnPlayAgainClicked() { CloseWith(true); }
    void OnContinueClicked();

    Elements<QuibboGameBoardTile> CorrectWordTiles{this, "correctWordTiles"};
    Element<QuibboCountdown> TimerContainer{this, "timerContainer"};
    Element<> PlayAgainButton{this, "playAgainButton"};
    Tap _playAgain{this, "playAgainButton", &QuibboGameOverDialog::OnPlayAgainClicked};
    Tap _continue{this, "continueButton", &QuibboGameOverDialog::OnContinueClicked};
};

struct QuibboKeepPlayingParams {
    /// The next board's word.
    QuibboActiveBoardWord activeWord;
    bool didWinPrevGame = false;
    int coinCost = 0;
};

/// Offers the next board of the day: free, for a video or for coins. It answers whether the player goes on to it.
/// Its video button follows the videos while it shows.
class QuibboGameKeepPlayingDialog final : public Dialog<QuibboKeepPlayingParams, bool> {
public:
    static Task<bool> Display(QuibboActiveBoardWord activeWord, bool completedPrevWord, int coinCost);

private:
    void Show() override;
    void Update() override;
    Task<> RenderNormal();
    Task<> RenderLeaderboard();
    void RenderLeaderboardTexts(int completed, int correct, int total);
    void OnPlayAgainClicked() { CloseWith(true); }
    Task<> OnPlayAgainRVClicked();
    Task<> OnPlayAgainCoinsClicked();

    struct Form : LayoutStates<Form> {
        static constexpr State Plain{"normal"}, Leaderboard{"leaderboard"};
    };
    struct Mode : LayoutStates<Mode> {
        static constexpr State Plain{"normal"}, Hard{"hard"};
    };
    struct Price : LayoutStates<Price> {
        static constexpr State Free{"free"}, Video{"rv"};
    };

    /// The `result` of each of the leaderboard's games.
    struct GameResult : LayoutStates<GameResult> {
        static constexpr State Unfinished{"empty"}, Correct{"correct"}, Wrong{"wrong"};
    };

    Switch<Form> VariantSwitch{this, "variantSwitch"};
    Switch<Mode> HardModeSwitch{this, "hardModeSwitch"};
    Switch<Price> RvSwitch{this, "rvSwitch"};
    Element<QuibboCountdown> TimerContainer{this, "timerContainer"};
    Element<> VideoButton{this, "videoButton"};
    Ticker _videoTicker{0.5s};
    Element<> CoinsButton{this, "coinsButton"};
    Element<TextLabel> LeaderboardHeader{this, "leaderboardHeader"};
    Element<TextLabel> LeaderboardSubheader{this, "leaderboardSubheader"};
    Element<> LeaderboardPill{this, "leaderboardPill"};
    Element<TextLabel> LeaderboardBottomLabel{this, "leaderboardBottomLabel"};
    Elements<> LeaderboardGames{this, "leaderboardGames"};
    Tap _playButton{this, "playButton", &QuibboGameKeepPlayingDialog::OnPlayAgainClicked};
    Tap _video{this, "videoButton", &QuibboGameKeepPlayingDialog::OnPlayAgainRVClicked};
    Tap _coins{this, "coinsButton", &QuibboGameKeepPlayingDialog::OnPlayAgainCoinsClicked};
    bool _isClicking = false;
};

} // namespace glimmer
