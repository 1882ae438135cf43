/*
 * Controls the hint button and puts letters on the stage for the player. The button follows the
 * turn state's hint words and is set again after words are generated and after the hint dialog
 * closes. A chosen word is split into letters, and each is played as if its tile had been tapped.
 * Each landing on the stage looks for a joker that still needs a letter and opens the picker for
 * it.
 */
#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/ServiceLocator.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "game/HintPowerupManager.h"
#include "player/Player.h"
#include "ui/game/board/ByLocale.h"
#include "ui/game/dialogs/HintDialogs.h"

namespace glimmer {
namespace {

constexpr float SecondsBetweenPlacedTiles = 0.25f;

} // namespace

// Daily challenges are left out because their hints run through the swap button instead.
bool GameScreenView::ShouldShowHintFeature() const {
    return Feature::IsUnlocked(KnownETs::FeatureHintPowerup) && !IsDailyChallenge() &&
           HintPowerupManager::SpeaksPlayersLanguage();
}

// A null turn counts as having no words but not as a failed search, so the button may still show.
// After a purchase that found no words both containers are hidden; before a purchase only the
// outer one shows; with words both do.
void GameScreenView::ToggleHintWordButton(bool active) {
    const game::PlayerTurnState* const turn = TurnState();
    const bool hasWords = turn && !turn->hint_words().empty();
    const bool foundNothing = turn && turn->hint_powerup_purchased() && !hasWords;
    const bool visible = active && !foundNothing && ShouldShowHintFeature();
    HintWordButtonContainer->SetActive(visible);
    HintActivatedButtonContainer->SetActive(visible && hasWords);
}

void GameScreenView::FindHintWord() {
    if (!ShouldShowHintFeature()) {
        return;
    }
    ServiceLocator::HintPowerup->GenerateHintWords(_lettersInBag, _wordSlotData);
    // Shown again only under the roll button's experiment, the button would never come back without it: it waits for
    // the roll, and otherwise for nothing.
    ToggleHintWordButton(_letterAreaActive && !IsWaitingForRoll());
}

void GameScreenView::OnHintPowerupOpenButtonClick() {
    if (IsIdle()) {
        Run(HandleHintPowerupDialogOpen(/*newHintPurchased=*/false));
    }
}

Task<> GameScreenView::HandleHintPowerupDialogOpen(bool newHintPurchased) {
    co_await Step(HintPowerupWordDisplayDialog::Display(_gameScreenArgs.MatchId, newHintPurchased));
    ToggleHintWordButton(_letterAreaActive);
}

void GameScreenView::PlaceWord(const std::string& word) {
    // The turn may have run out behind the dialog.
    if (IsIdle() && _letterAreaActive) {
        Run(PlaceLetters(SplitLetters(word)));
    }
}

// The letters are taken by value because the coroutine resumes after the caller's temporary vector
// is gone.
Task<> GameScreenView::PlaceLetters(std::vector<std::string> letters) {
    const ScopeGuard action = BeginAction(GameScreenActionState::AutoPlacingWord);
    // This has to come first: the search below passes over tiles that have a stage container.
    ReturnAllStagedLettersToTray();
    for (const std::string& letter : letters) {
        // Searching afresh for each letter lets a doubled letter take two different tiles. A
        // letter without a free tile is skipped, with no pause, and the rest are still placed.
        const auto tile = std::ranges::find_if(_gameLetters, [&letter](const Ref<GameLetter>& candidate) {
            return candidate->Letter() == letter && !candidate->StageContainer();
        });
        if (tile != _gameLetters.end()) {
            OnGameLetterTapped(**tile, /*selectNewTrayContainer=*/false);
            co_await Pause(SecondsBetweenPlacedTiles);
        }
    }
}

void GameScreenView::OnLetterLandedOnStage(GameLetter& /*letter*/) {
    ChooseNextJoker();
}

/// Several jokers may have landed at once, so any that is still open counts.
void GameScreenView::ChooseNextJoker() {
    const auto joker = std::ranges::find_if(_gameLetters, [](const Ref<GameLetter>& tile) {
        const bool isStaged = tile->StageContainer() && tile->StageContainer()->IsAttachedLetterSet();
        return isStaged && tile->IsJoker() && !IsLetter(ToUtf16(tile->Letter()).at(0));
    });
    // While the picker is open, a further landing changes nothing; the callback given to Init
    // leads back here for the next open joker.
    if (joker != _gameLetters.end() && _letterAreaActive && !JokerOverlay->ActiveSelf()) {
        ShowJokerSelectionOverlay(**joker);
    }
}

void GameScreenView::ShowJokerSelectionOverlay(GameLetter& jokerLetter) {
    JokerOverlay->Init(*this, Locale(), Guarded(this, &GameScreenView::ChooseNextJoker));
    JokerOverlay->Show(jokerLetter);
}

} // namespace glimmer
