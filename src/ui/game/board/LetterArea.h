#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

class GameLetter;

/// Stands outside the stage's row and glides after one place of it, so that the tile under it slides aside instead
/// of jumping when a gap opens or closes.
class LetterStageContainerDummy final : public Behaviour {
public:
    /// Parks it on the place, not following.
    void Reset(GameObject& stageContainer);
    /// Jumps to the place, and follows it from now on.
    void AttachAndSetLetter();

private:
    void LateUpdate() override;
    void JumpToContainer();
    Vector2 ContainerPosition() const;

    Ref<GameObject> _stageContainer;
    bool _isAttachedLetterSet = false;
    Vector2 _lastStagePosition;
    Tween _positionTween;
};

/// One place on the stage. It is hidden while free; its index among its siblings is its place in the word.
class LetterStageContainer final : public Behaviour {
public:
    /// The tile that is staged on it or hovers over it.
    Ref<GameLetter> AttachedLetter() const { return _attachedLetter; }
    /// False while the tile only hovers.
    bool IsAttachedLetterSet() const { return _isAttachedLetterSet; }

    void Reset();
    void AttachAndSetLetter(GameLetter& gameLetter);
    void AttachPotentialLetter(GameLetter& gameLetter);
    void DetachPotentialLetter();

    /// What a staged tile hangs under.
    Ref<LetterStageContainerDummy> DummyParent;

private:
    Ref<GameLetter> _attachedLetter;
    bool _isAttachedLetterSet = false;
};

/// The tray with the turn's tiles, the stage on which the word is built, and the area in which a tile can be dragged.
class LetterAreaController final : public Behaviour {
public:
    /// Opens a gap for the tile at the finger's place among the staged ones, or closes it outside the stage.
    void OnGameLetterDrag(GameLetter& gameLetter, Vector2 finger);
    bool IsGameLetterAboveStage(Vector2 finger) const;

    /// Spreads the tray's places evenly, making room for the last one or not.
    void SetLetterTrayContainerPositions(bool withExtraLetter, bool animate);
    /// Says why no row takes the staged word, once the stage has stood still for a moment, so that a word still being
    /// spelt is left in peace. Another word, or an empty text, takes it away at once.
    void SetVerdict(const std::string& word, const std::string& text);

    Elements<LetterStageContainer> LetterStageContainers{this, "stageRow"};
    /// The last one is the extra letter's.
    Elements<> LetterTrayContainers{this, "tray"};
    Element<> StageArea{this, "stageArea"};
    Element<> DraggableArea{this, "draggableArea"};

private:
    void Awake() override;

    Element<> VerdictPill{this, "verdictPill"};
    Element<TextLabel> VerdictLabel{this, "verdict"};
    std::string _verdictWord;
    std::string _verdict;
    Elements<LetterStageContainerDummy> _followers{this, "followers"};
};

} // namespace glimmer
