#pragma once

#include "ui/game/board/GameboardWordSlot.h"

namespace glimmer {

/// The board: my rows and the opponent's side by side, of which one side shows, and the Zorbick meter above them.
class GameboardController final : public Behaviour {
public:
    /// A solo board has no other side to slide to. `opponentId` owns the other side's tiles.
    void Init(bool isSolo, std::int64_t opponentId, GameBoardHost& screen);
    /// Gives the other side's tiles to an opponent who has only just come into the match.
    void SetOpponent(std::int64_t opponentId);

    /// Whether it takes drags and taps on a score button.
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable) override;

    /// Ignored while a slide runs.
    Task<> ShowGameboard(bool mine, bool immediate);
    bool IsShowingMyBoard() const { return _isShowingMyBoard; }

    void RenderZorbick(bool visible, float fillPct, bool animate, float animDur);
    void RenderZorbickBonus(const game::MatchGameState& gameState);
    float GetZorbickFillPct() const { return Get<float>("zorbickFill"); }
    void SetZorbickFillPct(float fillPct) { Set("zorbickFill", fillPct); }

    // Turns on show for each side: the scored rows, and the skips that the screen has counted.
    int GetMyTurnsRendered() const;
    int GetTheirTurnsRendered() const;
    void IncrementMyTurnsSkipped() { ++_numMyTurnsSkipped; }
    void IncrementTheirTurnsSkipped() { ++_numTheirTurnsSkipped; }
    void ResetMyTurnsSkipped() { _numMyTurnsSkipped = 0; }
    void ResetTheirTurnsSkipped() { _numTheirTurnsSkipped = 0; }

    Elements<GameboardWordSlot> MyWordSlots{this, "myRows"};
    Elements<GameboardWordSlot> TheirWordSlots{this, "theirRows"};
    Element<> Meter{this, "meter"};
    Element<> ZorbickBar{this, "meterBar"};

private:
    void Awake() override;
    void OnDrag(const PointerEvent& finger);
    void OnZorbickHelpClicked();

    Element<> MyWordSlotsContainer{this, "mySide"};
    Element<> TheirWordSlotsContainer{this, "theirSide"};
    Element<> MyGameboardLetterParent{this, "myLetterParent"};
    Element<> TheirGameboardLetterParent{this, "theirLetterParent"};
    Element<TextLabel> ZorbickPointsText{this, "bonusText"};
    Tap _meter{this, "meter", &GameboardController::OnZorbickHelpClicked};

    Ref<GameBoardHost> _gameScreenView;
    bool _isSolo = false;
    bool _isInteractable = false;
    bool _isShowingMyBoard = false;
    bool _isTransitioning = false;
    float _dragAmount = 0;
    int _numMyTurnsSkipped = 0;
    int _numTheirTurnsSkipped = 0;
    Tween _fillTween;
};

} // namespace glimmer
