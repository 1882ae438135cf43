/*
 * Keeps the guess grid as rows of cells, each pairing a tile with its letter and locked flag, and
 * a cursor made of the current row and column. Typing writes at the cursor, which then moves on
 * over locked cells; SetWord shows a judged guess, and a wrong one takes the cursor to the next
 * row. Setup has to run first, since it builds the rows that the other methods index. Input is off
 * while a guess is revealed or the whole board fades.
 */
#include "ui/quibbo/board/QuibboGameBoard.h"

#include "common/Containers.h"
#include "common/Text.h"
#include "engine/core/Waits.h"

namespace glimmer {

namespace {

QuibboGameBoardTile::TileState LetterStateToTileState(QuibboLetterState state) {
    using enum QuibboGameBoardTile::TileState;
    // Read by the letter state's number, so the order here has to follow the declaration of
    // QuibboLetterState.
    static constexpr std::array ByLetterState{NotUsed, InWord, Correct, Normal};
    return At(ByLetterState, static_cast<int>(state));
}

} // namespace

GLIMMER_SCRIPT(QuibboGameBoard);

void QuibboGameBoard::Setup(int wordLength, int guesses, const std::string& answer) {
    for (const GameObject* const holder : {&*AnimationContainer, &*TileContainer}) {
        for (const Ref<GameObject>& child : holder->Children()) {
            child->DestroyImmediate();
        }
    }
    _tileStates.clear();
    _wordLength = wordLength;
    _guesses = guesses;
    _answer = SplitLetters(answer);
    _curRowIndex = 0;
    _curColIndex = 0;
    Set("wordLength", wordLength);
    Set("guesses", guesses);
    for (int row = 0; row < guesses; ++row) {
        AddRow();
    }
    GameBoardScrollRect->SetScrollPosition(0);
    SetInputDisabled(false);
    HighlightCursor();
}

void QuibboGameBoard::AddRow() {
    auto& row = _tileStates.emplace_back();
    for (int column = 0; column < _wordLength; ++column) {
        const Ref<QuibboGameBoardTile> tile = TileTemplate.Instantiate<QuibboGameBoardTile>(*TileContainer);
        tile->Init(AnimationContainer);
        tile->SetHidden();
        row.push_back({tile});
    }
    Set("rows", RowCount());
}

void QuibboGameBoard::SetInputDisabled(bool disabled) {
    _inputDisabled = disabled;
    // Only extra rows need scrolling: with 6 guesses, 6 rows keep the view fixed, and a 7th frees
    // it while input is on.
    GameBoardScrollRect->SetInteractable(!disabled && RowCount() > _guesses);
}

ScopeGuard QuibboGameBoard::DisableInput() {
    SetInputDisabled(true);
    return ScopeGuard([this] { SetInputDisabled(false); });
}

QuibboGameBoard::GameBoardTileState& QuibboGameBoard::Cell(int column) {
    return At(At(_tileStates, _curRowIndex), column);
}

void QuibboGameBoard::SetTileLetter(int column, const std::string& letter) {
    Cell(column).letter = letter;
    Cell(column).tileInstance->SetLetter(letter);
}

void QuibboGameBoard::SetTileState(int column, TileState state) {
    const Ref<QuibboGameBoardTile> tile = Cell(column).tileInstance;
    // A tile given a state of its own is forgotten as the highlighted one, or the next
    // HighlightCursor could reset it to Normal.
    if (tile == _lastHighlighted) {
        _lastHighlighted = {};
    }
    tile->SetTileState(state);
}

void QuibboGameBoard::HighlightCursor() {
    if (!HasRowLeft() || !IsColumn(_curColIndex)) {
        return;
    }
    if (_lastHighlighted && !_lastHighlighted->IsCorrectState()) {
        _lastHighlighted->SetTileState(TileState::Normal);
    }
    SetTileState(_curColIndex, TileState::Highlighted);
    _lastHighlighted = Cell(_curColIndex).tileInstance;
}

// Moves the cursor to the nearest unlocked cell in the direction of step. Where there is none, a
// step back leaves it in place unless it stands on a locked cell; otherwise swap allows one search
// the other way, and failing that the cursor goes past the end, which CanSubmitWord takes as a
// full row. In a row of 5 with columns 0 and 1 locked, a step back from 2 stays at 2, and a step
// on from 4 gives 5.
void QuibboGameBoard::ShiftCurColIndex(int step, bool swap) {
    for (int column = _curColIndex + step; IsColumn(column); column += step) {
        if (!Cell(column).lockedIn) {
            _curColIndex = column;
            return;
        }
    }
    if (step < 0 && !(IsColumn(_curColIndex) && Cell(_curColIndex).lockedIn)) {
        return;
    }
    if (swap) {
        ShiftCurColIndex(-step, false);
    } else {
        _curColIndex = _wordLength;
    }
}

void QuibboGameBoard::SetLetter(const std::string& letter) {
    if (TakesInput() && IsColumn(_curColIndex)) {
        SetTileLetter(_curColIndex, letter);
        Cell(_curColIndex).tileInstance->PlayLetterSetAnim();
        ShiftCurColIndex(1, false);
        HighlightCursor();
    }
}

void QuibboGameBoard::RemoveLetter() {
    // In a fully locked row the step back would find nothing and leave the cursor past the end,
    // where there is no cell to empty.
    if (TakesInput() && !AreAllLettersLockedIn()) {
        ShiftCurColIndex(-1, false);
        SetTileLetter(_curColIndex, "");
        HighlightCursor();
    }
}

std::string QuibboGameBoard::GetWord() const {
    std::string word;
    if (TakesInput()) {
        for (const GameBoardTileState& cell : At(_tileStates, _curRowIndex)) {
            // Blank cells add nothing, so a partly filled row gives a shorter word.
            word += cell.letter;
        }
    }
    return word;
}

Task<> QuibboGameBoard::SetWord(std::string word, LetterStates states, bool isCorrect, bool lockInCorrectLetters,
                                bool animate) {
    if (!TakesInput()) {
        co_return;
    }
    const ScopeGuard disabled = DisableInput();
    const std::vector<std::string> letters = SplitLetters(word);
    for (int column = 0; column < _wordLength; ++column) {
        SetTileLetter(column, At(letters, column));
        if (!animate) {
            SetTileState(column, LetterStateToTileState(At(states, column)));
        }
    }
    if (animate) {
        co_await RevealRow(states);
    }
    if (IsDestroyed()) {
        co_return;
    }
    if (!isCorrect) {
        // The cursor enters the new row first, as Lock works on the current row and pushes the
        // cursor off a cell that it locks. With columns 0 and 2 correct, locking 0 moves it to 1,
        // and a letter typed there sends it to 3. After a wrong last guess no row is left, and the
        // calls below do nothing.
        _curColIndex = 0;
        ++_curRowIndex;
        if (lockInCorrectLetters) {
            LockInCorrectLetters(states);
        }
        HighlightCursor();
    } else if (animate) {
        co_await BounceRow(_curRowIndex);
    }
}

Task<> QuibboGameBoard::RevealRow(LetterStates states) {
    std::vector<AnyTask> flips;
    for (int column = 0; column < _wordLength; ++column) {
        // The delay counts only the cells that flip: with column 1 locked, columns 0 and 2 take
        // delay indexes 0 and 1.
        if (!Cell(column).lockedIn) {
            flips.push_back(Cell(column).tileInstance->PlayLetterRevealAnim(
                static_cast<int>(flips.size()), LetterStateToTileState(At(states, column))));
        }
    }
    // The flips set the tiles' states without going through SetTileState, so the highlight is
    // dropped here; otherwise HighlightCursor could turn a revealed tile back to Normal in the row
    // just played.
    _lastHighlighted = {};
    return WhenAll(std::move(flips));
}

Task<> QuibboGameBoard::BounceRow(int row) {
    std::vector<AnyTask> bounces;
    for (const GameBoardTileState& cell : At(_tileStates, row)) {
        bounces.push_back(cell.tileInstance->PlayWordCorrectAnim(static_cast<int>(bounces.size())));
    }
    return WhenAll(std::move(bounces));
}

Task<> QuibboGameBoard::PlayInvalidWordAnimation() {
    std::vector<AnyTask> shakes;
    for (int column = 0; HasRowLeft() && column < _wordLength; ++column) {
        shakes.push_back(Cell(column).tileInstance->PlayInvalidAnim());
    }
    return WhenAll(std::move(shakes));
}

void QuibboGameBoard::Lock(int column) {
    // Raised before the cursor moves: when no free cell is left, ShiftCurColIndex looks at this
    // flag to send the cursor to the end, so a fully locked row counts as full.
    Cell(column).lockedIn = true;
    if (column == _curColIndex) {
        ShiftCurColIndex(1, true);
        HighlightCursor();
    }
    SetTileLetter(column, At(_answer, column));
}

Task<> QuibboGameBoard::SetLetterLocked(int index, bool animate) {
    if (!HasRowLeft() || !IsColumn(index)) {
        co_return;
    }
    Lock(index);
    if (animate) {
        const ScopeGuard disabled = DisableInput();
        co_await Cell(index).tileInstance->PlayLetterRevealAnim(0, TileState::Correct);
    } else {
        SetTileState(index, TileState::Correct);
    }
}

void QuibboGameBoard::LockInCorrectLetters(const LetterStates& letterStates) {
    for (int column = 0; HasRowLeft() && column < _wordLength; ++column) {
        if (At(letterStates, column) == QuibboLetterState::Correct) {
            Lock(column);
            SetTileState(column, TileState::Correct);
        }
    }
}

bool QuibboGameBoard::AreAllLettersLockedIn() const {
    return HasRowLeft() && std::ranges::all_of(At(_tileStates, _curRowIndex), &GameBoardTileState::lockedIn);
}

void QuibboGameBoard::AddExtraGuess(bool animateIn) {
    AddRow();
    // The flag stays as it was; the call is for the scroll view, which may now have its first row
    // beyond the original guesses.
    SetInputDisabled(_inputDisabled);
    _curRowIndex = RowCount() - 1;
    _curColIndex = 0;
    HighlightCursor();
    const float duration = animateIn ? Setting<float>("extraGuessAnimDuration") : 0;
    for (int column = 0; animateIn && column < _wordLength; ++column) {
        Cell(column).tileInstance->FadeIn(duration, static_cast<float>(column) * Setting<float>("extraGuessAnimDelay"));
    }
    _scrollToNewRow = ScrollToNewRow(duration);
}

Task<> QuibboGameBoard::ScrollToNewRow(float duration) {
    co_await EndOfFrame(); // The row has no place before the layout has run.
    co_await ScrollToBottom(duration);
}

Task<> QuibboGameBoard::ScrollToBottom(float duration) {
    const float bottom = GameBoardScrollRect->MaxScrollPosition();
    if (RowCount() <= _guesses || GameBoardScrollRect->ScrollPosition() >= bottom - 1) {
        return CompletedTask();
    }
    return GameBoardScrollRect->ScrollTo(bottom, duration).Finished();
}

Task<> QuibboGameBoard::FadeBoard(bool fadeIn, float startDelay) {
    const ScopeGuard disabled = DisableInput();
    co_await _scrollToNewRow;
    if (IsDestroyed()) {
        co_return;
    }
    const float scale = Setting<float>("introAnimSpeedScale");
    const float duration = scale * Setting<float>("introAnimDuration");
    const float rowDelay = scale * Setting<float>("introAnimRowDelay");
    const float columnDelay = scale * Setting<float>("introAnimColDelay");
    float longestDelay = 0;
    // The wave starts at the first row in sight.
    for (auto row = static_cast<float>(_guesses - RowCount()); const auto& cells : _tileStates) {
        // With 6 guesses and 8 rows the count starts at -2, so the third row gets startDelay
        // itself and the two above it less. That may fall below zero, which the tile takes as no
        // delay.
        for (float delay = startDelay + rowDelay * row++; const GameBoardTileState& cell : cells) {
            fadeIn ? cell.tileInstance->FadeIn(duration, delay) : cell.tileInstance->FadeOut(duration, delay);
            longestDelay = std::max(longestDelay, delay);
            delay += columnDelay;
        }
    }
    // The tiles' fades are not awaited one by one; this waits out the cell that starts last.
    co_await DelaySeconds(longestDelay + duration);
}

} // namespace glimmer
