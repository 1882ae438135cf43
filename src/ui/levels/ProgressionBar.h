#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// Shows how far the player has come through a stage of word levels, and celebrates each finished level.
class ProgressionBar final : public Behaviour {
public:
    /// Before it slides, celebrates or is blurred.
    void Init();

    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void HideImmediate() { Hide(); }
    Task<> ShowAnimated();
    /// It slides out of sight, but stays active.
    Task<> HideAnimated();
    void CrossFadeToPlayButton();
    /// Finishes while the celebration is still settling.
    Task<> PlayLevelComplete(int levelEtid);

    // These move it into the background that a dialog blurs, and back.
    void Blur();
    void UnBlur();

    Task<> BeginLevel();

private:
    void ResetCelebration(int levelNumber);
    void Celebrate(float share);

    Element<> Container{this, "container"};
    Element<> LevelCompleteSection{this, "levelCompleteSection"};
    Element<TextLabel> LevelCompleteLabel{this, "levelCompleteLabel"};
    Element<> PlayNextLevelSection{this, "playButton"};
    Element<Slider> PreviewFillBar{this, "previewFillBar"};
    Element<Slider> FillBar{this, "fillBar"};
    Tap _play{this, "playButton", &ProgressionBar::BeginLevel};
    Vector2 LevelCompleteInitialAnchor;
    float LevelCompleteInitialScale = 1;
    Vector2 OriginalPosition;
    Ref<GameObject> OriginalParent;
    Tween _celebration;
};

} // namespace glimmer
