/*
 * Shows the hint words of a turn, places a chosen one on the board and buys more. The player's
 * record is the source of the list: Refresh reads it again after a purchase and binds the rows to
 * it. A row asks its dialog for letter scores and reports a tap back to it. When a purchase yields
 * no word, a second dialog explains why.
 */
#include "ui/game/dialogs/HintDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "engine/core/Waits.h"
#include "game/HintPowerupManager.h"
#include "player/Player.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/game/GameScreenView.h"

namespace glimmer {
namespace {

constexpr float ButtonFadeSeconds = 0.5f;
constexpr float WordGrowSeconds = 1;

/// Oldest first. None once the turn is over.
std::vector<std::string> HintWordsOf(const std::string& matchId) {
    // The words are copied out of the record, so the caller's list does not change with it.
    const auto* turn = FindOrNull(GameState::Player->Record().player_turn_states(), matchId);
    return turn ? std::vector(turn->hint_words().begin(), turn->hint_words().end()) : std::vector<std::string>();
}

} // namespace

GLIMMER_SCRIPT(HintPowerupWordRowUI);
GLIMMER_SCRIPT(HintPowerupWordDisplayDialog);
GLIMMER_SCRIPT(HintPowerupNoWordsDialog);

void HintPowerupWordRowUI::Init(HintPowerupWordDisplayDialog& dialog, std::string hintWord) {
    // Must be set before InitWord, which asks the dialog for the score of each letter.
    parentDialog = &dialog;
    word = std::move(hintWord);
    InitWord();
}

void HintPowerupWordRowUI::InitWord() {
    const std::vector<std::string> spelling = SplitLetters(word);
    // Runs over all tiles because rows are reused: when a word of 5 letters gives way to one of 3,
    // tiles 3 and 4 have to be hidden. Letters beyond the last tile are not drawn.
    for (std::size_t index = 0; index < LetterContainer.size(); ++index) {
        LetterContainer[index]->SetActive(index < spelling.size());
        if (index < spelling.size()) {
            LetterContainer[index]->Render(GameLetter::NoOwner, spelling[index],
                                           parentDialog->GetLetterScore(spelling[index]));
        }
    }
    // A tween still running from the row's earlier word would go on changing the scale and alpha,
    // so both are stopped before the resting values are set.
    Tweens::Kill(*letterContainer);
    Tweens::Kill(*useButtonCanvasGroup);
    letterContainer->SetScale(1);
    useButtonCanvasGroup->SetAlpha(1);
}

void HintPowerupWordRowUI::Animate() {
    letterContainer->SetScale(0);
    useButtonCanvasGroup->SetAlpha(0);
    // The word starts to grow only when the button has faded in, so the whole reveal takes 0.5 + 1
    // seconds.
    Tweens::Fade(useButtonCanvasGroup, 1, ButtonFadeSeconds).SetEase(Ease::InQuad).OnComplete([this] {
        Tweens::Scale(letterContainer, 1, WordGrowSeconds).SetEase(Ease::OutBounce);
        ServiceLocator::Sound->PlayClip("DorizWoosh");
    });
}

void HintPowerupWordRowUI::OnUseButtonClick() {
    parentDialog->OnUseWord(word);
}

Task<> HintPowerupWordDisplayDialog::Display(std::string matchId, bool newHintPurchased) {
    return Open({"UI/HintPowerup/HintPowerupWordDisplayDialog"}, {std::move(matchId), newHintPurchased});
}

void HintPowerupWordDisplayDialog::Show() {
    // Must precede Refresh, whose rows take their scores from this screen.
    gameScreenView = GameScreenView::Active();
    costText->SetText(FormatGrouped(HintCost));
    Refresh(Parameters().newHintPurchased);
}

void HintPowerupWordDisplayDialog::Refresh(bool newHintPurchased) {
    const std::vector<std::string> hints = HintWordsOf(Parameters().matchId);
    // Rows are added but not removed. The loop below hides those beyond the number of hints.
    while (words.size() < hints.size()) {
        words.push_back(wordRowTemplate.Instantiate(scrollRect->Content())->GetComponent<HintPowerupWordRowUI>());
    }
    for (std::size_t index = 0; index < words.size(); ++index) {
        words[index]->SetActive(index < hints.size());
        if (index < hints.size()) {
            // Reverses the stored order: with 3 hints, row 0 gets hints[2] and row 2 gets
            // hints[0].
            words[index]->Init(*this, hints[hints.size() - 1 - index]);
        }
    }
    if (newHintPurchased && !hints.empty()) {
        words.front()->Animate();
    }
    Set("hasWords", !hints.empty());
    scrollRect->SetScrollPosition(0);
}

int HintPowerupWordDisplayDialog::GetLetterScore(const std::string& letter) const {
    return gameScreenView
               ? gameScreenView->GetPointsForLetter(letter, 0, gameScreenView->GetRoundNumber(), NoWordSlot).Points
               : 0;
}

void HintPowerupWordDisplayDialog::OnUseWord(const std::string& word) {
    // Once the dialog has closed, a further tap places nothing.
    if (gameScreenView && !IsClosed()) {
        gameScreenView->PlaceWord(word);
        Close();
    }
}

Task<> HintPowerupWordDisplayDialog::OnRevealDifferentWordButtonClick() {
    if (!_isRevealing) {
        // Held until the purchase and its animation are over, so taps in between do not buy again.
        // The guard lets go on every way out, early returns included.
        const ScopeGuard revealing = HoldFlag(_isRevealing);
        co_await HandleRevealDifferentWord(HintCost);
    }
}

Task<> HintPowerupWordDisplayDialog::HandleRevealDifferentWord(int cost) {
    if (const int gems = GameState::Player->GetCoins(GameTime::Now()); gems < cost) {
        // Passes the shortfall: with 15 gems and a cost of 20, that is 5.
        co_await AlertDialog::DisplayOutOfPremium(cost - gems);
        co_return;
    }
    const std::string matchId = Parameters().matchId;
    // An earlier hint may come again, and is not paid for twice.
    const std::string word = co_await ServiceLocator::HintPowerup->ActivateHintPowerup(matchId, cost);
    if (word.empty()) {
        co_await HintPowerupNoWordsDialog::Display(matchId);
        co_return;
    }
    // The player may have closed the dialog during the wait for the hint.
    if (!IsClosed()) {
        Refresh(/*newHintPurchased=*/true);
        // Lasts as long as the reveal, which keeps the button blocked until then. Another Refresh
        // in that time would stop the animation.
        co_await DelaySeconds(ButtonFadeSeconds + WordGrowSeconds);
    }
}

Task<> HintPowerupNoWordsDialog::Display(std::string matchId) {
    return Open({"UI/HintPowerup/HintPowerupNoWordsDialog"}, {std::move(matchId)});
}

void HintPowerupNoWordsDialog::Show() {
    // An empty list means that no hint was found for this turn. Otherwise the earlier hints have
    // used up the words.
    stateSwitch.Set(HintWordsOf(Parameters().matchId).empty() ? Reason::NoWords : Reason::NoMoreWords);
}

} // namespace glimmer
