#pragma once

#include "ui/game/board/GameLetter.h"

namespace glimmer {

/// The keyboard on which the player picks the letter that a joker stands for. It has no cancel.
class JokerSelectionOverlay final : public Behaviour {
public:
    static constexpr std::string_view EnglishKeyboard = "qwertyuiopasdfghjklzxcvbnm";

    /// The letters of the keys, in the order of the keyboard's tiles: the English letters as a keyboard lays them out,
    /// then the other letters of the language's letter set, such as ñ in Spanish or ä, ö and ü in German.
    static std::vector<std::string> KeyboardLetters(const game::ZorbickLettersComponent& letters,
                                                    std::string_view locale);

    /// Before `Show`; it may be repeated. `locale` is the match's. `onChosen` is called when the keyboard has gone with
    /// a letter picked.
    void Init(GameBoardHost& screen, std::string_view locale, std::function<void()> onChosen);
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
