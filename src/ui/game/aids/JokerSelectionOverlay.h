#pragma once

#include "ui/game/board/GameLetter.h"

namespace glimmer {

/// The keyboard on which the player picks the letter that a joker stands for. It has no cancel.
class JokerSelectionOverlay final : public Behaviour {
public:
    static constexpr std::string_view EnglishKeyboard = "qwertyuiopasdfghjklzxcvbnm";

    /// Before `Show`; it may be repeated. `onChosen` is called when the keyboard has gone with a letter picked.
    void Init(GameBoardHost& screen, std::function<void()> onChosen);
    /// For a joker that lies on the stage.
    void Show(GameLetter& joker);

    /// Unless empty, the only letter that it accepts next.
    std::string ForcedLetterSelection;

private:
    void LateUpdate() override;
    void OnGameLetterTapped(const std::string& letter);
    void SetCaretPosition();
    void Hide();

    Element<> dialogCaret{this, "caret"};
    Element<> Keys{this, "keys"};
    std::vector<Ref<GameLetter>> lettersList;
    Ref<GameLetter> jokerLetter;
    Ref<GameBoardHost> gameScreenView;
    std::function<void()> _onChosen;
};

} // namespace glimmer
