#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/ui/ScrollView.h"
#include "game/quibbo/QuibboLetters.h"
#include "ui/quibbo/board/QuibboGameBoardTile.h"

namespace glimmer {

/// The grid of guesses. It takes typed letters and shows what it is told; it knows no rules. Its layout sizes the tiles
/// so that the rows before any extra guess fit.
class QuibboGameBoard final : public Behaviour {
public:
    using LetterStates = std::vector<QuibboLetterState>;

    /// The new tiles are invisible until the intro.
    void Setup(int wordLength, int guesses, const std::string& answer);
    Task<> DoIntroAnimation(float startDelay) { return FadeBoard(true, startDelay); }
    Task<> DoOutroAnimation(float startDelay) { return FadeBoard(false, startDelay); }
    void SetInputDisabled(bool disabled);

    // Typing skips locked cells, and does nothing while the board animates or has no row left.
    void SetLetter(const std::string& letter);
    void RemoveLetter();
    bool CanSubmitWord() const { return _curColIndex == _wordLength; }
    std::string GetWord() const;

    /// Shows a guess in the current row and, unless it is correct, goes on to the next.
    Task<> SetWord(std::string word, LetterStates states, bool isCorrect, bool lockInCorrectLetters, bool animate);
    Task<> PlayInvalidWordAnimation();

    /// Fixes the answer's letter in that column of the current row.
    Task<> SetLetterLocked(int index, bool animate);
    void LockInCorrectLetters(const LetterStates& letterStates);
    bool AreAllLettersLockedIn() const;

    /// Adds a row and makes it the current one.
    void AddExtraGuess(bool animateIn);
    /// Finishes on arrival.
    Task<> ScrollToBottom(float duration);

    /// For developers: bounces the first row.
    Task<> TESTANIM() { return BounceRow(0); }

private:
    using TileState = QuibboGameBoardTile::TileState;

    struct GameBoardTileState {
        Ref<QuibboGameBoardTile> tileInstance;
        std::string letter = {};
        bool lockedIn = false;
    };

    int RowCount() const { return static_cast<int>(_tileStates.size()); }
    bool HasRowLeft() const { return _curRowIndex < RowCount(); }
    bool TakesInput() const { return !_inputDisabled && HasRowLeft(); }
    bool IsColumn(int column) const { return column >= 0 && column < _wordLength; }
    /// Of the current row.
    GameBoardTileState& Cell(int column);

    void AddRow();
    void SetTileLetter(int column, const std::string& letter);
    void SetTileState(int column, TileState state);
    void HighlightCursor();
    void ShiftCurColIndex(int step, bool swap);
    void Lock(int column);
    ScopeGuard DisableInput();
    Task<> RevealRow(LetterStates states);
    Task<> BounceRow(int row);
    Task<> ScrollToNewRow(float duration);
    Task<> FadeBoard(bool fadeIn, float startDelay);

    Element<> AnimationContainer{this, "animationContainer"};
    Element<ScrollView> GameBoardScrollRect{this, "gameBoardScrollRect"};
    Element<> TileContainer{this, "tileContainer"};
    Template TileTemplate{this, "tileTemplate"};

    int _wordLength = 0;
    int _guesses = 0;
    std::vector<std::string> _answer;
    std::vector<std::vector<GameBoardTileState>> _tileStates;
    int _curRowIndex = 0;
    /// The word's length when the row is full.
    int _curColIndex = 0;
    Ref<QuibboGameBoardTile> _lastHighlighted;
    bool _inputDisabled = false;
    Task<> _scrollToNewRow = CompletedTask();
};

} // namespace glimmer
