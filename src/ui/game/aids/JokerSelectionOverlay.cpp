#include "ui/game/aids/JokerSelectionOverlay.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "engine/scene/PointerEvents.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "ui/game/board/GameBoardHost.h"

namespace glimmer {

GLIMMER_SCRIPT(JokerSelectionOverlay);

void JokerSelectionOverlay::Init(GameBoardHost& screen, std::function<void()> onChosen) {
    _onChosen = std::move(onChosen);
    gameScreenView = &screen;
    lettersList = Keys->GetComponentsInChildren<GameLetter>();
    for (std::size_t index = 0; index < lettersList.size(); ++index) {
        const std::string letter(1, EnglishKeyboard.at(index));
        GameLetter& key = *lettersList[index];
        key.SetName(letter);
        key.Setup(GameState::Player->Id(), letter, 0);
        key.HidePoints();
        key.Pointer().Tapped.Unsubscribe(this);
        key.Pointer().Tapped.Subscribe(this, [this, letter] { OnGameLetterTapped(letter); });
    }
}

void JokerSelectionOverlay::Show(GameLetter& joker) {
    jokerLetter = &joker;
    SetActive(true);
    SetCaretPosition();
    ServiceLocator::ViewEvents->Raise(game::JokerSelectionViewEvent());
}

void JokerSelectionOverlay::LateUpdate() {
    // A time-out or the end of the match may take the tile away.
    if (jokerLetter && jokerLetter->ActiveInHierarchy() && jokerLetter->StageContainer()) {
        SetCaretPosition();
    } else {
        Hide();
    }
}

void JokerSelectionOverlay::SetCaretPosition() {
    dialogCaret->SetWorldPosition({jokerLetter->WorldPosition().X, dialogCaret->WorldPosition().Y});
}

void JokerSelectionOverlay::OnGameLetterTapped(const std::string& letter) {
    if (!jokerLetter || (!ForcedLetterSelection.empty() && letter != ForcedLetterSelection)) {
        return;
    }
    ForcedLetterSelection.clear();
    ServiceLocator::Sound->PlayClip("KeyPress");
    jokerLetter->Render(GameState::Player->Id(), letter, 0);
    gameScreenView->OnLetterStageUpdated(/*clear=*/false, /*skipWordSlots=*/false);
    Hide();
    _onChosen();
}

void JokerSelectionOverlay::Hide() {
    jokerLetter = nullptr;
    SetActive(false);
    ServiceLocator::ViewEvents->Raise(game::JokerSelectionDoneViewEvent());
}

} // namespace glimmer
