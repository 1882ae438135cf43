/*
 * Runs the two dialogs that follow a word: one tells the answer of a lost word, the other offers
 * the next board. Each Show draws what is known at once, and the second leaves the rest to a task
 * that waits for the manager. Accepting an offer closes with true through CloseWith, while leaving
 * goes through a plain Close. In the second dialog the video and coin taps share _isClicking, so
 * that one cannot start while the other waits.
 */
#include "ui/quibbo/dialogs/QuibboEndDialogs.h"

#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/quibbo/QuibboOffers.h"

namespace glimmer {

namespace {

// Names the offer for the video and for the sale of more coins. The spending itself is booked
// under its own source.
constexpr char PlayAgainSource[] = "quibbo_play_again";

} // namespace

GLIMMER_SCRIPT(QuibboGameOverDialog);
GLIMMER_SCRIPT(QuibboGameKeepPlayingDialog);

Task<bool> QuibboGameOverDialog::Display(QuibboActiveBoardWord activeWord) {
    return Open({"UI/Quibbo/QuibboGameOverDialog"}, std::move(activeWord));
}

void QuibboGameOverDialog::Show() {
    ShowAnswer(CorrectWordTiles, Parameters().word);
    TimerContainer->Setup(Parameters().period);
    // Another word can be had only on a board that has random ones.
    PlayAgainButton->SetActive(QuibboManager::GetBoard(Parameters().gameBoardEtid).has_random());
}

// Escape comes here too, so both ways out are counted as a loss with the guesses made. Playing
// again is not counted here.
void QuibboGameOverDialog::OnContinueClicked() {
    const int attempts = ServiceLocator::QuibboManager->GetNumGuessesMade(Parameters());
    Stats::Count(StatsAction::quibbo_exit,
                 {{StatsProp::result, "lose"}, {StatsProp::attempts, std::to_string(attempts)}});
    Close();
}

Task<bool> QuibboGameKeepPlayingDialog::Display(QuibboActiveBoardWord activeWord, bool completedPrevWord,
                                                int coinCost) {
    return Open({"UI/Quibbo/QuibboGameKeepPlayingDialog"}, {std::move(activeWord), completedPrevWord, coinCost});
}

void QuibboGameKeepPlayingDialog::Show() {
    const bool isLeaderboardVariant = ServiceLocator::QuibboManager->IsLeaderboardVariant();
    VariantSwitch.Set(isLeaderboardVariant ? Form::Leaderboard : Form::Plain);
    VideoButton->SetActive(ServiceLocator::Ads->IsRewardedVideoAvailable());
    // A cost of 0 means that coins are no way on, so the button goes.
    CoinsButton->SetActive(Parameters().coinCost > 0);
    CoinsButton->Set("text", FormatGrouped(Parameters().coinCost));
    WrapErrors(isLeaderboardVariant ? RenderLeaderboard() : RenderNormal());
}

// While a tap is being handled the video button keeps its state, even if the video being watched
// is used up meanwhile.
void QuibboGameKeepPlayingDialog::Update() {
    // A video that loads while the dialog shows is offered, and one that goes is offered no more.
    if (!_isClicking && _videoTicker.Tick()) {
        VideoButton->SetActive(ServiceLocator::Ads->IsRewardedVideoAvailable());
    }
}

Task<> QuibboGameKeepPlayingDialog::RenderNormal() {
    // Shared ownership keeps the manager alive over the waits below.
    const std::shared_ptr<QuibboManager> quibbo = ServiceLocator::QuibboManager.Shared();
    TimerContainer->Setup(Parameters().activeWord.period);
    const std::optional<game::QuibboExtraBoard> board = co_await quibbo->GetPlayableBoard();
    const std::optional<QuibboActiveBoardWord> word =
        co_await quibbo->GetActiveWord(board ? quibbo->GetGameBoardEtid(*board) : 0);
    // Without a valid, time-limited word there is nothing to offer, so the dialog closes itself
    // instead of showing a dead end.
    if (!word || !word->IsTimeLimited() || !word->IsValid()) {
        Close();
        co_return;
    }
    HardModeSwitch.Set(quibbo->IsHardMode(word->gameBoardEtid) ? Mode::Hard : Mode::Plain);
    RvSwitch.Set(board->require_rv() ? Price::Video : Price::Free);
}

// Asks for the boards' words one after another and marks each game. With three boards, one won,
// one lost and one open, the marks are correct, wrong and empty, completed is 2 and correct is 1.
Task<> QuibboGameKeepPlayingDialog::RenderLeaderboard() {
    const std::shared_ptr<QuibboManager> quibbo = ServiceLocator::QuibboManager.Shared();
    const std::vector<game::QuibboExtraBoard> boards = QuibboManager::BoardsOfTheDay();
    int completed = 0;
    int correct = 0;
    for (std::size_t index = 0; index < boards.size(); ++index) {
        const std::optional<QuibboActiveBoardWord> word =
            co_await quibbo->GetActiveWord(quibbo->GetGameBoardEtid(boards[index]));
        const bool finished = word && word->IsTimeLimited() && quibbo->IsFinished(*word);
        // The state is read only for a word that the manager calls finished; the order of the test
        // guards the dereference.
        const bool won = finished && quibbo->TryGetBoardWordState(*word)->finishedcorrectly();
        completed += finished;
        correct += won;
        // Boards beyond the layout's games get no mark but still count in the totals.
        if (index < LeaderboardGames.size()) {
            LeaderboardGames[index]->Set("result", won        ? GameResult::Correct
                                                   : finished ? GameResult::Wrong
                                                              : GameResult::Unfinished);
        }
    }
    RenderLeaderboardTexts(completed, correct, static_cast<int>(boards.size()));
}

void QuibboGameKeepPlayingDialog::RenderLeaderboardTexts(int completed, int correct, int total) {
    const bool won = Parameters().didWinPrevGame;
    LeaderboardPill->Set("text", Loc::Count("quibbo_keep_playing_wordcount", completed,
                                            {{"num", FormatGrouped(completed)}, {"total", FormatGrouped(total)}}));
    // Also true when the day has no boards, as 0 equals 0. In this branch the bottom label and the
    // price switch stay as they were.
    if (completed == total) {
        LeaderboardHeader->SetText(
            Loc::alize(LocalizationSheet::Embedded, won ? "congratulations" : "quibbo_lose_tryagain"));
        LeaderboardSubheader->SetText(Loc::alize("quibbo_keep_playing_numguessed", {{"num", FormatGrouped(correct)}}));
    } else {
        LeaderboardHeader->SetText(
            Loc::alize(LocalizationSheet::Embedded, won ? "quibbo_gamescene_gameover_continue" : "quibbo_lose_header"));
        LeaderboardSubheader->SetText(Loc::alize("quibboleaderboardview_bottom"));
        LeaderboardBottomLabel->SetText(Loc::alize("quibbo_keep_playing_continue"));
        // In the leaderboard form the next board is offered for a video, without asking for the
        // board's own price as RenderNormal does.
        RvSwitch.Set(Price::Video);
    }
}

Task<> QuibboGameKeepPlayingDialog::OnPlayAgainRVClicked() {
    if (!_isClicking) {
        const ScopeGuard clicking = HoldFlag(_isClicking);
        // A video gone since the button was drawn is told so, and the dialog stays for another way on.
        if (IsVideoReadyElseSaySo()) {
            // The video's outcome is the dialog's answer, so one that did not pay closes it with
            // false. The flag stays held during the whole wait.
            CloseWith(co_await WatchQuibboVideo(PlayAgainSource));
        }
    }
}

Task<> QuibboGameKeepPlayingDialog::OnPlayAgainCoinsClicked() {
    if (_isClicking) {
        co_return;
    }
    const ScopeGuard clicking = HoldFlag(_isClicking);
    if (const int cost = Parameters().coinCost; HasCoins(cost)) {
        // Spending is a grant of a negative amount: a cost of 30 grants -30. The dialog closes
        // only after the command, so an exception from it leaves the dialog unanswered.
        co_await Enqueue(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = -cost, .Source = "quibbo_extra_word"}));
        CloseWith(true);
    } else {
        // The dialog stays open and does not retry the purchase; after getting coins the player
        // taps again.
        co_await OfferMoreCoins(PlayAgainSource);
    }
}

} // namespace glimmer
