#pragma once

#include "engine/scene/LayoutState.h"
#include "engine/ui/Button.h"
#include "ui/game/board/GameboardWordSlotLetter.h"

namespace glimmer {

class GameboardController;

/// One row of one side of the board: its cells, both players' scores in the slot, and the button that submits the
/// staged word into it.
class GameboardWordSlot final : public Behaviour {
public:
    static constexpr int NoScore = -1;

    void Init(GameboardController& board, GameBoardHost& screen, int wordIndex, std::int64_t owner,
              GameObject& letterParent);
    void Render(ZorbickWordSlotData wordSlotData);

    bool IsMine() const { return Get<bool>("mine"); }
    int RenderedMyScore() const { return _renderedMyScore; }
    int RenderedTheirScore() const { return _renderedTheirScore; }
    /// The row's own word has been played.
    bool IsScoreSet() const { return _isScoreSet; }

    void SetScoreButtonInteractable(bool interactable) { PlaceScoreButton->SetInteractable(interactable); }

    Task<> PlayScoredAnimation(bool myScore);
    Task<> PlayMyPlacedScoreAnimation();
    Task<> PlayTheirPlacedScoreAnimation();
    Task<> PlayWordOverlayAnimation();

    /// As many as the longest slot has.
    Elements<GameboardWordSlotLetter> Cells{this, "cells"};

private:
    /// The layout's `myScoreState`: what stands beside my word. The empty state shows nothing.
    struct MyScore : LayoutStates<MyScore> {
        static constexpr State Score{"myScore"}, PlaceScore{"placeScore"}, ChallengePlaceScore{"challengePlaceScore"},
            ChallengeScored{"challengeScored"};
    };

    /// What stands beside the row's words, as the layout shows it.
    struct Scores {
        std::string Mine;
        std::string Theirs;
        LayoutState<MyScore> State = MyScore::State();
    };

    void RenderDuelSlot();
    /// Writes only what differs from what the row shows.
    void ShowScores(Scores scores);
    void RenderDailyChallengeSlot();
    void RenderCells(const std::function<GameboardWordSlotLetter::Content(int index)>& contentAt);
    void AddExtraBoosters(const game::MatchGamePlayer* player);
    void ApplyModifier(int letterSlotIndex, GameboardWordSlotLetter::Content& cell) const;
    void OnMyScoreTapped();

    Element<Button> PlaceScoreButton{this, "placeScoreButton"};
    Element<Animator> WordOverlayAnimation{this, "wordOverlay"};
    Element<Animator> MyPlacedScoreAnimation{this, "myScore"};
    Element<Animator> TheirPlacedScoreAnimation{this, "theirScore"};
    Tap _place{this, "placeScoreButton", &GameboardWordSlot::OnMyScoreTapped};

    Ref<GameboardController> _board;
    Ref<GameBoardHost> _gameScreenView;
    ZorbickWordSlotData _slotData;
    int _renderedMyScore = NoScore;
    int _renderedTheirScore = NoScore;
    bool _isScoreSet = false;
    Scores _shownScores;
    std::vector<game::ExtraBoosterModifierData> _extraBoosterModifiers;
};

} // namespace glimmer
