#pragma once

#include "engine/scene/Element.h"

#include <limits>

namespace glimmer {

/// A feature's button in the lobby's HUD that decides by itself whether it can show, for a `HUDButtonLayout`.
class BaseHUDButton : public Behaviour {
public:
    virtual bool CanShow() const { return true; }
    /// Shows the button, brought up to date.
    virtual void Render() { SetActive(true); }
    virtual void Hide() { SetActive(false); }
};

/// Several buttons that take turns in one place of the HUD: of its list `hudButtons`, the first that can show is
/// shown, and the others are hidden. It asks them again twice a second.
class HUDButtonLayout final : public Behaviour {
public:
    /// Asks the buttons now.
    void Evaluate();

private:
    void Start() override { Evaluate(); }
    void Update() override;

    Elements<BaseHUDButton> HudButtons{this, "hudButtons"};
    double _lastTick = std::numeric_limits<double>::lowest();
};

} // namespace glimmer
