#pragma once

#include "engine/scene/Element.h"
#include "platform/ads/AdMediationSdk.h"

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

/// Keeps its object, which holds the game's screens and dialogs, clear of the strip where the phone draws the banner
/// ad while the player is due it: the banner's height and a margin, at the banner's edge. The layout takes the strip
/// through `reserveTop` and `reserveBottom`, in its own units.
class SafeAreaLayout final : public Behaviour {
public:
    /// In screen pixels, beside the banner's own height.
    static constexpr float BannerMargin = 20;

    void UpdateNow();

private:
    void Update() override { UpdateNow(); }

    /// The ad manager whose banner position is known; each restart brings a new one.
    const void* _positionOf = nullptr;
    AdViewPosition _position = AdViewPosition::TopCenter;
    Vector2 _reserved;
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
