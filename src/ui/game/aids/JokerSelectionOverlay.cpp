/*
 * Fills the tiles of a keyboard with the letters of a locale and turns a tap on one into the
 * letter of a staged joker. Init labels the keys and subscribes to them, Show remembers the joker,
 * and from then on LateUpdate either keeps the caret in line with it or closes the overlay. Both
 * ways of closing go through Hide, which clears jokerLetter, and a tap without a jokerLetter is
 * ignored.
 */
#include "ui/game/aids/JokerSelectionOverlay.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "engine/scene/PointerEvents.h"
#include "events/ViewEventBus.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "ui/game/board/GameBoardHost.h"

namespace glimmer {

namespace {

constexpr Logger Log{"JokerSelectionOverlay"};

} // namespace

GLIMMER_SCRIPT(JokerSelectionOverlay);

std::vector<std::string> JokerSelectionOverlay::KeyboardLetters(const game::ZorbickLettersComponent& letters,
                                                                std::string_view locale) {
    std::vector<std::string> keys;
    for (const char letter : EnglishKeyboard) {
        keys.emplace_back(1, letter);
    }
    const auto& locales = letters.locales();
    const auto set = locales.find(std::string(locale));
    // A locale without a letter set gets the plain 26 English keys.
    if (set == locales.end()) {
        return keys;
    }
    std::vector<std::string> others;
    for (const auto& [letter, points] : set->second.letter_points()) {
        if (!Contains(keys, letter)) {
            others.push_back(letter);
        }
    }
    // The letter set has no dependable order of its own, so the extra letters are sorted by their
    // UTF-16 code: ä (E4), ö (F6), ü (FC).
    std::ranges::sort(others, {}, [](const std::string& letter) { return ToUtf16(letter); });
    keys.insert(keys.end(), others.begin(), others.end());
    return keys;
}

void JokerSelectionOverlay::Init(GameBoardHost& screen, std::string_view locale, std::function<void()> onChosen) {
    _onChosen = std::move(onChosen);
    gameScreenView = &screen;
    const std::vector<std::string> letters = KeyboardLetters(DefaultLettersComponent(), locale);
    lettersList = Keys->GetComponentsInChildren<GameLetter>();
    // The loop below runs over the tiles, so letters beyond the last tile are logged and left out:
    // with 26 tiles and 27 letters, the 27th cannot be picked. Spare tiles are switched off
    // instead.
    if (letters.size() > lettersList.size()) {
        Log.Error("The keyboard has {} keys for the {} letters of {}", lettersList.size(), letters.size(), locale);
    }
    for (std::size_t index = 0; index < lettersList.size(); ++index) {
        GameLetter& key = *lettersList[index];
        key.SetActive(index < letters.size());
        if (index >= letters.size()) {
            continue;
        }
        const std::string& letter = letters[index];
        key.SetName(letter);
        key.Setup(GameState::Player->Id(), letter, 0);
        key.HidePoints();
        // Setup drops only the tile's own handlers. Without this line a repeated Init would leave
        // the overlay's earlier handler in place, and one tap would pick twice.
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
    // A tap on a letter other than the forced one changes nothing, and the force stays until the
    // right key is tapped.
    if (!jokerLetter || (!ForcedLetterSelection.empty() && letter != ForcedLetterSelection)) {
        return;
    }
    ForcedLetterSelection.clear();
    ServiceLocator::Sound->PlayClip("KeyPress");
    // Render leaves the tile's joker flag alone, so the tile can still go back to an unchosen
    // joker in the tray. It must run before Hide, which clears jokerLetter.
    jokerLetter->Render(GameState::Player->Id(), letter, 0);
    gameScreenView->OnLetterStageUpdated(/*clear=*/false, /*skipWordSlots=*/false);
    Hide();
    // Only a choice ends the selection: a joker that a time-out took away had none.
    ServiceLocator::ViewEvents->Raise(game::JokerSelectionDoneViewEvent());
    _onChosen();
}

void JokerSelectionOverlay::Hide() {
    jokerLetter = nullptr;
    SetActive(false);
}

} // namespace glimmer
