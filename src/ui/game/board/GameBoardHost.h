#pragma once

#include "game/rules/Scoring.h"
#include "ui/framework/ScreenView.h"

namespace glimmer {

class GameLetter;
class GameboardWordSlot;

/// What the board and the tiles need from the screen that they lie on.
class GameBoardHost : public ScreenView {
public:
    /// Null in a daily challenge.
    virtual const game::MatchGameState* BoardGameState() const = 0;
    virtual bool IsDailyChallenge() const { return BoardGameState() == nullptr; }
    /// 0 for a row that the board does not have.
    virtual int WordSlotLength(int wordIndex) const = 0;
    virtual int GetRoundNumber() const = 0;

    /// No action, such as a swap or a recap, is running.
    virtual bool IsIdle() const = 0;
    virtual bool IsAutoPlacingWord() const = 0;

    virtual const std::string& StagedWord() const = 0;
    virtual bool CanSubmitWord(int slotIndex, const std::string& word) const = 0;
    virtual int GetStagedWordScore(int wordSlotIndex) const = 0;
    virtual LetterScore GetPointsForLetter(const std::string& letter, int letterIndex, int roundNumber,
                                           int wordSlotIndex) const = 0;
    virtual void TrySubmitWord(int slotIndex, GameboardWordSlot& wordSlot) = 0;

    virtual void OnGameLetterTapped(GameLetter& letter, bool selectNewTrayContainer) = 0;
    virtual Ref<GameObject> GetClosestEmptyTrayContainer(const GameLetter& letter) const = 0;
    virtual void OnLetterStageUpdated(bool clear, bool skipWordSlots) = 0;
    virtual void OnLetterLandedOnStage(GameLetter& letter) = 0;
};

} // namespace glimmer
