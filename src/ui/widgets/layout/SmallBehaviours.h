#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

class Animator;

/// Moves its object up by the setting `offsetY` while the main ad banner shows.
class AdSensitiveUI final : public Behaviour {
public:
    void UpdateNow();

private:
    void Awake() override;
    void Update() override { UpdateNow(); }

    Vector2 CanonicalOffset;
    Vector2 AdOffset;
    bool AdsVisible = false;
};

/// Plays the state `animationState` of its object's animator; with `playAutomatically`, whenever it is shown.
class AnimatorPlayComponent final : public Behaviour {
public:
    void Play();
    void Stop();

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    Ref<Animator> _animator;
};

/// Switches the script `targetComponent` off for one frame, so that it starts afresh. A layout can raise "DoToggle".
class AutoToggleHack final : public Behaviour {
public:
    void DoToggle();

private:
    void Update() override;
    void OnLayoutEvent(const std::string& name) override;

    Element<Behaviour> TargetComponent{this, "targetComponent"};
    bool _doToggle = false;
};

/// Scales its object evenly to fit its parent, or with `fillParent` to cover it, as far as `expand` and `shrink` allow.
class FitParentScaler final : public Behaviour {
public:
    void DoScale();

private:
    void Update() override;

    Vector2 _lastSize;
    Vector2 _lastParentSize;
};

/// The panel that the menu button opens.
class HamburgerSettingsWindow final : public Behaviour {
public:
    void Display() { SetActive(true); }
    void Hide() { SetActive(false); }

private:
    Tap _close{this, "closeButton", &HamburgerSettingsWindow::Hide};
};

/// Holds the place of an offer's button in a group of the offers' HUD that has none.
class LTOHUDWidget : public Behaviour {
public:
    virtual bool CanShow() { return false; }
    virtual void Render() {}
};

} // namespace glimmer
