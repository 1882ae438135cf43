/*
 * Declares the settings panel that is laid over a match. Display has to run before the resign and
 * skip taps can work, since it sets the screen they call.
 */
#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace game {
// A forward declaration is enough here, because the header names the type only by reference.
class MatchGameState;
}

namespace glimmer {

class GameScreenView;
struct Match;

/// Music, sounds and haptics during a match, and the ways to give up a turn or the match.
class GameSettingsOverlay final : public Behaviour {
public:
    void Display(GameScreenView& screen);
    // Only deactivates the panel; the stored screen stays set until the next Display replaces it.
    void Hide() { SetActive(false); }

private:
    void RenderSwitches();
    void RenderDebugLabels(const Match& match, const game::MatchGameState& state);
    void OnResign();
    void OnSkipTurn();
    void OnMusicToggled();
    void OnSfxToggled();
    void OnHapticsToggled();

    Element<> MusicSwitch{this, "musicSwitch"};
    Element<> SfxSwitch{this, "sfxSwitch"};
    Element<> HapticsSwitch{this, "hapticsSwitch"};
    Element<> SkipTurnContainer{this, "skipButton"};
    Element<> ResignButton{this, "resignButton"};
    Element<TextLabel> DebugLabels{this, "debugText"};
    Tap _close{this, "closeButton", &GameSettingsOverlay::Hide};
    // Bound to the same scene name as MusicSwitch: the element shows the state and the tap changes
    // it. The other switches and the two buttons are paired in the same way.
    Tap _music{this, "musicSwitch", &GameSettingsOverlay::OnMusicToggled};
    Tap _sfx{this, "sfxSwitch", &GameSettingsOverlay::OnSfxToggled};
    Tap _haptics{this, "hapticsSwitch", &GameSettingsOverlay::OnHapticsToggled};
    Tap _skip{this, "skipButton", &GameSettingsOverlay::OnSkipTurn};
    Tap _resign{this, "resignButton", &GameSettingsOverlay::OnResign};

    Ref<GameScreenView> _screen;
};

} // namespace glimmer
