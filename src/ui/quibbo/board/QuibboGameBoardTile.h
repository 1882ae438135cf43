#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// One letter of the board, with its animations. Their timings are settings of its layout.
class QuibboGameBoardTile final : public Behaviour {
public:
    enum class TileState { Normal, Highlighted, Correct, InWord, NotUsed };

    /// While it flips or bounces, the tile's face lies in `animationContainer`, above its neighbours.
    void Init(GameObject& animationContainer) { _animationContainer = &animationContainer; }

    void SetLetter(const std::string& letter);
    void SetTileState(TileState state) { Set("look", static_cast<int>(state)); }
    bool IsCorrectState() const { return Get<int>("look") == static_cast<int>(TileState::Correct); }

    void SetHidden() { SetAlpha(0); }
    void FadeIn(float duration, float delay) { Fade(0, 1, duration, delay); }
    void FadeOut(float duration, float delay) { Fade(1, 0, duration, delay); }

    void PlayLetterSetAnim();
    /// Takes the new state at the moment when it stands edge-on.
    Task<> PlayLetterRevealAnim(int delayIndex, TileState state);
    Task<> PlayWordCorrectAnim(int delayIndex);
    Task<> PlayInvalidAnim();

private:
    void Fade(float from, float to, float duration, float delay);
    void Lift();
    void PutBack();

    Element<> Container{this, "container"};
    Element<TextLabel> LetterText{this, "letterText"};
    Element<> InvalidState{this, "invalidState"};
    Ref<GameObject> _animationContainer;
};

} // namespace glimmer
