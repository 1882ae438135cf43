/*
 * Takes a word from its last guess to what follows: an extra guess, or the booking, its dialogs,
 * and then another word or the way out. GameOver awaits each step, so the dialogs open one after
 * another. An accepted offer changes only the board in _args; _activeWord stays the ended word
 * until PlayNextWord runs Setup. Progression quests skip the extra guess, the chest, the
 * statistics, the next board and the streak.
 */
#include "ui/quibbo/QuibboGameScreen.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "content/KnownETs.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/dialogs/rewards/RewardSteps.h"
#include "ui/quibbo/dialogs/QuibboBoardStatsDialog.h"
#include "ui/quibbo/dialogs/QuibboEndDialogs.h"
#include "ui/quibbo/dialogs/QuibboStreakDialog.h"

#include <algorithm>

namespace glimmer {
namespace {

// Lets Celebrate leave an unseen level-up alone when the chest held no experience.
bool GrantsXp(const std::vector<game::Grant>& rewards) {
    return std::ranges::any_of(rewards,
                               [](const game::Grant& grant) { return IsResourceGrantOf(grant, KnownETs::Xp); });
}

} // namespace

Task<> QuibboGameScreen::GameOver(bool wordCorrect) {
    _updateTimer = false;
    const bool isQuest = _args.isProgressionQuest;
    // A word whose period has ended takes no more guesses, so none is sold for it.
    if (!wordCorrect && !isQuest && !WordState().finished() && Quibbo().IsCurrent(_activeWord) &&
        co_await OfferExtraGuess()) {
        // The word goes on: OfferExtraGuess has opened a new row and restarted the timer display.
        co_return;
    }
    // Stays in force until ChooseKeyboard lifts it for the next word.
    _keyboard->SetInputDisabled(true);
    // Booked before the first dialog, so that the result does not depend on the dialogs being seen
    // through.
    const std::optional<QuibboWordBooking> booking = co_await FinishWord(wordCorrect);
    std::optional<game::QuibboExtraBoard> next;
    if (!isQuest) {
        next = co_await Quibbo().GetPlayableBoard();
    }

    bool playAgain = false;
    ServiceLocator::Sound->PlayClip(wordCorrect ? "MatchOver" : "MatchOverLost");
    if (wordCorrect) {
        // Without a booking made here, or in a quest, no rewards are passed and Celebrate opens no
        // chest.
        co_await Celebrate(booking && !isQuest ? std::optional(booking->paid) : std::nullopt,
                           booking ? booking->celebrationChoice : 0);
    } else if (!next && !isQuest) {
        // Used for a loss with no further board. If there is one, the dialog of OfferNextBoard
        // takes its place.
        playAgain = co_await QuibboGameOverDialog::Display(_activeWord);
    }
    if (next && !IsDestroyed()) {
        playAgain = co_await OfferNextBoard(*next, wordCorrect);
    }
    if (IsDestroyed()) {
        co_return;
    }
    co_await OfferToKeepStreak();
    if (playAgain) {
        co_await PlayNextWord();
        co_return;
    }
    // The game-over dialog counts its own exit.
    if (wordCorrect || next || isQuest) {
        CountExit(wordCorrect ? "win" : "lose");
    }
    co_await Leave();
}

Task<bool> QuibboGameScreen::OfferExtraGuess() {
    if (!co_await PurchaseGuessPopup->Display(_activeWord)) {
        co_return false;
    }
    GameBoard->AddExtraGuess(true);
    if (GameBoardComp().rules().must_reuse_letters()) {
        // The offer follows a loss with no guesses left, so there is a last guess to read. Its
        // correct letters carry over into the added row.
        GameBoard->LockInCorrectLetters(GetLetterStates(*WordState().guesses().rbegin(), _activeWord.word));
    }
    _updateTimer = true;
    co_return true;
}

/// Books and pays a word that has just ended, and answers what it paid and which text celebrates it. One that another
/// flow has ended, or that had ended before, pays and counts nothing here: the booking itself tells.
Task<std::optional<QuibboWordBooking>> QuibboGameScreen::FinishWord(bool wordCorrect) {
    // Copied before the wait, so that the booking keeps naming this word whatever happens to
    // _activeWord.
    const QuibboActiveBoardWord word = _activeWord;
    const bool isQuest = _args.isProgressionQuest;
    // A loss has no celebration text, hence 0 choices.
    const int choices = wordCorrect ? CelebrationOverlay->ChoiceCount(WordState().guesses_size()) : 0;
    co_return co_await Quibbo().BoardFinished(word, wordCorrect, isQuest, choices);
}

Task<> QuibboGameScreen::Celebrate(std::optional<std::vector<game::Grant>> rewards, int celebrationChoice) {
    co_await CelebrationOverlay->Show(WordState().guesses_size(), celebrationChoice);
    CelebrationOverlay->Clear();
    if (rewards && !IsDestroyed()) {
        co_await ChestOverlayDialog::Display(GameState::Player->Tuning().quibbo_daily_win_rewards().chest_type(),
                                             *rewards);
        // A level that the chest's experience reached is shown, and paid, by its own dialog right after the chest,
        // as every game's end shows the level that it earned.
        if (const std::optional<int> levelConfigId = LevelUpDialog::HasUnseenLevelUp();
            levelConfigId && GrantsXp(*rewards) && !IsDestroyed()) {
            co_await LevelUpDialog::Display(*levelConfigId);
        }
    }
    if (!_args.isProgressionQuest && !IsDestroyed()) {
        co_await QuibboBoardStatsDialog::Display(_activeWord.gameBoardEtid, _activeWord);
    }
}

Task<bool> QuibboGameScreen::OfferNextBoard(game::QuibboExtraBoard next, bool wordCorrect) {
    const int boardEtid = Quibbo().GetGameBoardEtid(next);
    const std::optional<QuibboActiveBoardWord> word = co_await Quibbo().GetActiveWord(boardEtid);
    // A board that needs a video and has a coin cost of 0 is not offered while no video is ready.
    // At a cost of 50 it is offered all the same, since coins can pay.
    const bool cannotBePaid =
        next.require_rv() && next.coin_cost() < 1 && !ServiceLocator::Ads->IsRewardedVideoAvailable();
    // The dialog stands last in the condition, so it opens only for a word that exists and can be
    // paid.
    if (!word || cannotBePaid || !co_await QuibboGameKeepPlayingDialog::Display(*word, wordCorrect, next.coin_cost())) {
        co_return false;
    }
    if (next.require_rv() || next.coin_cost() > 0) {
        // A free board skips this and is simply opened by Setup.
        co_await Quibbo().StartPaidWord(boardEtid);
    }
    _args.gameBoardEtid = boardEtid;
    co_return true;
}

Task<> QuibboGameScreen::OfferToKeepStreak() {
    if (!_args.isProgressionQuest && Quibbo().HasStreakToKeep()) {
        co_await QuibboStreakDialog::Display();
    }
}

Task<> QuibboGameScreen::PlayNextWord() {
    co_await GameBoard->DoOutroAnimation(0);
    // The arguments travel as a copy inside std::any, so Setup can assign to _args while reading
    // them.
    co_await Setup(_args);
    co_await OnDisplayed();
    co_await OnPostDisplayed();
}

} // namespace glimmer
